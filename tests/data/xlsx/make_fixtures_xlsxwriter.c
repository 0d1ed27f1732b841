// Builds xlsxwriter_print.xlsx with libxlsxwriter (see make_fixtures_xlsxwriter.sh).
#include <xlsxwriter.h>

int main(int argc, char** argv) {
    const char* out = argc > 1 ? argv[1] : "xlsxwriter_print.xlsx";
    const char* png = argc > 2 ? argv[2] : "red.png";
    lxw_workbook* wb = workbook_new(out);

    lxw_worksheet* report = workbook_add_worksheet(wb, "Report");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* red = workbook_add_format(wb);
    format_set_font_color(red, LXW_COLOR_RED);
    lxw_format* merged = workbook_add_format(wb);
    format_set_align(merged, LXW_ALIGN_CENTER);
    format_set_bg_color(merged, 0xFFFF00);
    format_set_border(merged, LXW_BORDER_THIN);
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 6; ++c) worksheet_write_number(report, r, c, r * 10 + c, NULL);
    worksheet_write_string(report, 0, 0, "日本語の見出し", bold);
    lxw_rich_string_tuple plain = {.format = NULL, .string = "plain "};
    lxw_rich_string_tuple strong = {.format = bold, .string = "bold "};
    lxw_rich_string_tuple colored = {.format = red, .string = "赤"};
    lxw_rich_string_tuple* rich[] = {&plain, &strong, &colored, NULL};
    worksheet_write_rich_string(report, 31, 0, rich, NULL);
    worksheet_merge_range(report, 32, 1, 32, 3, "Merged B33:D33", merged);
    worksheet_set_header(report, "&L左&C&\"Arial,Bold\"Title && More&R&D");
    worksheet_set_footer(report, "&CPage &P of &N");
    worksheet_set_start_page(report, 3);
    worksheet_set_landscape(report);
    worksheet_set_paper(report, 9);
    worksheet_print_area(report, 1, 1, 29, 5);
    worksheet_repeat_rows(report, 0, 1);
    worksheet_repeat_columns(report, 0, 0);
    lxw_row_t rowBreaks[] = {10, 20, 0};
    lxw_col_t colBreaks[] = {3, 0};
    worksheet_set_h_pagebreaks(report, rowBreaks);
    worksheet_set_v_pagebreaks(report, colBreaks);
    worksheet_insert_image(report, 2, 7, png);
    worksheet_set_column(report, 1, 1, 20, NULL);
    worksheet_set_row(report, 3, 30, NULL);
    worksheet_activate(report);

    lxw_worksheet* fit = workbook_add_worksheet(wb, "FitTo");
    worksheet_write_string(fit, 0, 0, "fit", NULL);
    worksheet_fit_to_pages(fit, 1, 0);
    worksheet_gridlines(fit, LXW_SHOW_PRINT_GRIDLINES);
    worksheet_center_horizontally(fit);

    lxw_worksheet* scaled = workbook_add_worksheet(wb, "Scaled");
    worksheet_write_number(scaled, 4, 2, 42, NULL);
    worksheet_set_print_scale(scaled, 60);
    worksheet_set_margins(scaled, 0.5, 0.4, 1.2, 0.9);

    lxw_worksheet* hidden = workbook_add_worksheet(wb, "Hidden");
    worksheet_write_string(hidden, 0, 0, "hidden", NULL);
    worksheet_hide(hidden);

    lxw_worksheet* quoted = workbook_add_worksheet(wb, "It's 2");
    worksheet_write_string(quoted, 0, 0, "quoted", NULL);
    worksheet_print_area(quoted, 0, 0, 4, 2);

    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 1;
}
