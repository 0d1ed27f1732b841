#!/usr/bin/python3
# Writes openpyxl_chart.xlsx with python3-openpyxl: a column chart over A1:C5 (the data of
# make_xlsxwriter_charts.sh) whose chart part caches no values, only references, so that the
# reader must take them from the cells. Run: /usr/bin/python3 make_openpyxl_chart.py
from openpyxl import Workbook
from openpyxl.chart import BarChart, Reference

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
book.save("openpyxl_chart.xlsx")
