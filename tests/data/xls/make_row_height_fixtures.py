#!/usr/bin/python3
"""Writes xlwt_row_heights.xls (python3-xlwt) here and openpyxl_row_heights.xlsx (python3-openpyxl)
in ../xlsx: rows whose height nobody set, holding a large font, wrapped text, a rotated text and
a formatted blank cell, beside rows with a height set by hand, a hidden row and merged cells.
xlwt writes a ROW record for every row with its default height and the height-set-by-hand bit
clear; openpyxl writes rows without a height.

usage: /usr/bin/python3 make_row_height_fixtures.py
"""
import os

import openpyxl
import xlwt
from openpyxl.styles import Alignment, Font

here = os.path.dirname(os.path.abspath(__file__))
LONG = "The quick brown fox jumps over the lazy dog again and again"
JAPANESE = "請求書の備考欄に書かれた長い文章は折り返して表示されます"

# Rows, 1-based: what each holds.
#  1 A1 in a 20 pt font            -> taller
#  2 B2 long text, wrapped         -> several lines
#  3 A3 20 pt, height set by hand  -> stays
#  4 A4:C4 merged, wrapped         -> stays
#  5 B5 Japanese text, wrapped     -> several lines
#  6 C6 blank in a 16 pt font      -> taller
#  7 A7 text turned 90 degrees     -> as tall as the text is long
#  8 A8 20 pt, hidden              -> stays hidden
#  9 A9 plain                      -> default


def write_xlsx(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Heights"
    big = Font(name="Calibri", size=20)
    wrap = Alignment(wrap_text=True)
    sheet["A1"] = "Title"
    sheet["A1"].font = big
    sheet["B2"] = LONG
    sheet["B2"].alignment = wrap
    sheet["A3"] = "Fixed"
    sheet["A3"].font = big
    sheet.row_dimensions[3].height = 15
    sheet["A4"] = LONG
    sheet["A4"].alignment = wrap
    sheet.merge_cells("A4:C4")
    sheet["B5"] = JAPANESE
    sheet["B5"].alignment = wrap
    sheet["C6"].font = Font(name="Calibri", size=16)
    sheet["A7"] = "Rotated heading"
    sheet["A7"].alignment = Alignment(text_rotation=90)
    sheet["A8"] = "Hidden"
    sheet["A8"].font = big
    sheet.row_dimensions[8].hidden = True
    sheet["A9"] = "Plain"
    book.save(path)


def write_xls(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Heights")
    big = xlwt.easyxf("font: height 400")
    wrap = xlwt.easyxf("alignment: wrap on")
    sheet.write(0, 0, "Title", big)
    sheet.write(1, 1, LONG, wrap)
    sheet.write(2, 0, "Fixed", big)
    sheet.row(2).height_mismatch = True
    sheet.row(2).height = 255
    sheet.write_merge(3, 3, 0, 2, LONG, wrap)
    sheet.write(4, 1, JAPANESE, wrap)
    sheet.write(5, 2, "", xlwt.easyxf("font: height 320"))
    sheet.write(6, 0, "Rotated heading", xlwt.easyxf("alignment: rotation 90"))
    sheet.write(7, 0, "Hidden", big)
    sheet.row(7).hidden = True
    sheet.write(8, 0, "Plain")
    book.save(path)


write_xlsx(os.path.join(here, "..", "xlsx", "openpyxl_row_heights.xlsx"))
write_xls(os.path.join(here, "xlwt_row_heights.xls"))
