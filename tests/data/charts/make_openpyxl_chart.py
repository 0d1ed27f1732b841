#!/usr/bin/python3
# Writes openpyxl_chart.xlsx with python3-openpyxl: a column chart over A1:C5 (the data of
# make_xlsxwriter_charts.sh) whose chart part caches no values, only references, so that the
# reader must take them from the cells; on sheet "Combo" the same columns of Alpha with a line
# of Beta on a secondary value axis. Run: /usr/bin/python3 make_openpyxl_chart.py
from openpyxl import Workbook
from openpyxl.chart import BarChart, LineChart, Reference

book = Workbook()
sheet = book.active
sheet.title = "Data"
for row in [["", "Alpha", "Beta"], ["A", 10, 30], ["B", 40, 20], ["C", 20, 50], ["D", 30, 10]]:
    sheet.append(row)
chart = BarChart()
chart.title = "Uncached"
chart.add_data(Reference(sheet, min_col=2, max_col=3, min_row=1, max_row=5), titles_from_data=True)
chart.set_categories(Reference(sheet, min_col=1, min_row=2, max_row=5))
sheet.add_chart(chart, "E2")
combo = book.create_sheet("Combo")
for row in sheet.iter_rows(values_only=True):
    combo.append(list(row))
bars = BarChart()
bars.add_data(Reference(combo, min_col=2, min_row=1, max_row=5), titles_from_data=True)
bars.set_categories(Reference(combo, min_col=1, min_row=2, max_row=5))
line = LineChart()
line.add_data(Reference(combo, min_col=3, min_row=1, max_row=5), titles_from_data=True)
line.y_axis.axId = 200
line.y_axis.crosses = "max"
bars += line
combo.add_chart(bars, "E2")
book.save("openpyxl_chart.xlsx")
