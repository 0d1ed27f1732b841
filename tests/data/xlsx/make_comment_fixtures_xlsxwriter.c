// Builds xlsxwriter_comments.xlsx with libxlsxwriter (see make_comment_fixtures_xlsxwriter.sh).
#include <xlsxwriter.h>

int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "xlsxwriter_comments.xlsx";
    lxw_workbook* wb = workbook_new(out);

    // Printed as displayed (the script adds cellComments="asDisplayed"): a shown green comment
    // at B2 whose box is placed at D4 and sized 144 x 80 pixels, and a hidden one at B20 that
    // must not print though H30 puts its place on the page.
    lxw_worksheet* shown = workbook_add_worksheet(wb, "AsDisplayed");
    worksheet_write_number(shown, 0, 0, 1, NULL);
    worksheet_write_string(shown, 29, 7, "end", NULL);
    lxw_comment_options visible = {.visible = LXW_COMMENT_DISPLAY_VISIBLE,
                                   .author = "Writer",
                                   .width = 144,
                                   .height = 80,
                                   .color = 0xCCFFCC,
                                   .start_row = 3,
                                   .start_col = 3};
    worksheet_write_comment_opt(shown, 1, 1, "Shown note\nsecond line", &visible);
    lxw_comment_options hidden = {.author = "Writer"};
    worksheet_write_comment_opt(shown, 19, 1, "Hidden note", &hidden);
    worksheet_set_paper(shown, 9);

    // Printed at the end (the script adds cellComments="atEnd").
    lxw_worksheet* end = workbook_add_worksheet(wb, "AtEnd");
    worksheet_write_number(end, 0, 0, 1, NULL);
    worksheet_set_footer(end, "&CPage &P of &N");
    worksheet_write_comment(end, 2, 2, "Two\nlines");
    worksheet_write_comment(end, 1, 0, "日本語のメモ");
    worksheet_set_paper(end, 9);

    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 1;
}
