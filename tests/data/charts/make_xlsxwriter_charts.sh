#!/bin/bash
# Writes xlsxwriter_charts.xlsx with libxlsxwriter (C, libxlsxwriter-dev): one sheet per chart
# type, each with the same data (categories A2:A5 "A".."D", series "Alpha" B2:B5 = 10 40 20 30
# and "Beta" C2:C5 = 30 20 50 10) and one chart over E2:L17; tick marks on the Bar chart's axes
# and data label positions on the Stacked and Pie charts. Then asks LibreOffice to save the
# workbook as lo_charts.xls, so that the .xls chart substreams are LibreOffice's writing.
# Run: bash make_xlsxwriter_charts.sh (needs gcc, libxlsxwriter-dev, libreoffice).
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/charts.c" <<'C'
#include <xlsxwriter.h>

static lxw_workbook *book;
static lxw_chart_series *ser[2]; /* the series of the last sheet's chart */

/* A sheet with the data and a chart of `type` over E2:L17 (8 columns of 64 px, 16 rows of 20 px). */
static lxw_chart *sheet(const char *name, uint8_t type, int two) {
    char ref[64];
    lxw_worksheet *ws = workbook_add_worksheet(book, name);
    const char *cats[] = {"A", "B", "C", "D"};
    double alpha[] = {10, 40, 20, 30}, beta[] = {30, 20, 50, 10};
    worksheet_write_string(ws, 0, 1, "Alpha", NULL);
    worksheet_write_string(ws, 0, 2, "Beta", NULL);
    for (int i = 0; i < 4; i++) {
        worksheet_write_string(ws, i + 1, 0, cats[i], NULL);
        worksheet_write_number(ws, i + 1, 1, alpha[i], NULL);
        worksheet_write_number(ws, i + 1, 2, beta[i], NULL);
    }
    lxw_chart *chart = workbook_add_chart(book, type);
    for (int s = 0; s < (two ? 2 : 1); s++) {
        char cat[64], val[64];
        snprintf(cat, sizeof cat, "='%s'!$A$2:$A$5", name);
        snprintf(val, sizeof val, "='%s'!$%c$2:$%c$5", name, 'B' + s, 'B' + s);
        lxw_chart_series *series = ser[s] = chart_add_series(chart, cat, val);
        snprintf(ref, sizeof ref, "='%s'!$%c$1", name, 'B' + s);
        chart_series_set_name(series, ref);
    }
    lxw_chart_options opt = {.x_offset = 0, .y_offset = 0, .x_scale = 512.0 / 480, .y_scale = 320.0 / 288};
    worksheet_insert_chart_opt(ws, 1, 4, chart, &opt);
    return chart;
}

int main(void) {
    book = workbook_new("xlsxwriter_charts.xlsx");

    /* Clustered columns in automatic colours, a title, gridlines, the legend below. */
    lxw_chart *c = sheet("Column", LXW_CHART_COLUMN, 1);
    chart_title_set_name(c, "Sales");
    chart_legend_set_position(c, LXW_CHART_LEGEND_BOTTOM);

    /* Horizontal bars with colours of their own and a fixed value axis. */
    c = sheet("Bar", LXW_CHART_BAR, 1);
    lxw_chart_fill red = {.color = 0xFF0000}, blue = {.color = 0x0000FF};
    chart_series_set_fill(ser[0], &red);
    chart_series_set_fill(ser[1], &blue);
    chart_axis_set_min(c->x_axis, 0); /* a bar chart's value axis */
    chart_axis_set_max(c->x_axis, 100);
    chart_axis_set_major_unit(c->x_axis, 25);
    /* Tick marks of every kind: inside and outside on the value axis, crossing on the categories. */
    chart_axis_set_major_tick_mark(c->x_axis, LXW_CHART_AXIS_TICK_MARK_INSIDE);
    chart_axis_set_minor_tick_mark(c->x_axis, LXW_CHART_AXIS_TICK_MARK_OUTSIDE);
    chart_axis_set_major_tick_mark(c->y_axis, LXW_CHART_AXIS_TICK_MARK_CROSSING);

    /* Stacked and 100% stacked columns; the stacked ones labelled inside their base. */
    sheet("Stacked", LXW_CHART_COLUMN_STACKED, 1);
    chart_series_set_labels(ser[0]);
    chart_series_set_labels_position(ser[0], LXW_CHART_LABEL_POSITION_INSIDE_BASE);
    c = sheet("Percent", LXW_CHART_COLUMN_STACKED_PERCENT, 1);
    chart_axis_set_num_format(c->y_axis, "0%");

    /* Lines with markers, a number format on the axis, data labels on the first series. */
    c = sheet("Line", LXW_CHART_LINE, 1);
    chart_axis_set_num_format(c->y_axis, "0.0");
    chart_series_set_labels(ser[0]);
    chart_series_set_marker_type(ser[0], LXW_CHART_MARKER_SQUARE);
    chart_series_set_marker_size(ser[0], 8);

    /* A pie with its first slice at 90 degrees and percentages; a doughnut of two series. */
    c = sheet("Pie", LXW_CHART_PIE, 0);
    chart_set_rotation(c, 90);
    chart_series_set_labels_percentage(ser[0]);
    chart_series_set_labels_position(ser[0], LXW_CHART_LABEL_POSITION_OUTSIDE_END);
    c = sheet("Doughnut", LXW_CHART_DOUGHNUT, 1);
    chart_set_hole_size(c, 50);

    sheet("Area", LXW_CHART_AREA_STACKED, 1);

    /* Scatter with straight lines and markers: x from column B, y from column C. */
    lxw_worksheet *ws = workbook_add_worksheet(book, "Scatter");
    double xs[] = {1, 2, 4, 8}, ys[] = {5, 15, 10, 40};
    for (int i = 0; i < 4; i++) {
        worksheet_write_number(ws, i + 1, 1, xs[i], NULL);
        worksheet_write_number(ws, i + 1, 2, ys[i], NULL);
    }
    c = workbook_add_chart(book, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
    chart_add_series(c, "=Scatter!$B$2:$B$5", "=Scatter!$C$2:$C$5");
    chart_axis_major_gridlines_set_visible(c->x_axis, LXW_TRUE);
    chart_legend_set_position(c, LXW_CHART_LEGEND_NONE);
    lxw_chart_options opt = {.x_scale = 512.0 / 480, .y_scale = 320.0 / 288};
    worksheet_insert_chart_opt(ws, 1, 4, c, &opt);

    return workbook_close(book);
}
C
gcc -o "$work/charts" "$work/charts.c" -lxlsxwriter
(cd "$work" && ./charts)
cp "$work/xlsxwriter_charts.xlsx" "$here/"
# A fresh LibreOffice profile with the Japanese locale (lo_profile, as the benchmarks make it).
. "$here/../../../bench/lib.sh"
lo_profile "$work/profile"
cd "$work" && soffice -env:UserInstallation="file://$work/profile" --headless --convert-to xls:"MS Excel 97" \
    --outdir "$work/lo" xlsxwriter_charts.xlsx >/dev/null 2>&1
cp "$work/lo/xlsxwriter_charts.xls" "$here/lo_charts.xls"
