#!/usr/bin/env python3
"""Writes openpyxl_book.xlsx (python3-openpyxl) into the folder given (default: this one)."""
import datetime
import os
import sys

from openpyxl import Workbook
from openpyxl.comments import Comment
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side

out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
wb = Workbook()
wb.iso_dates = True  # dates as t="d" cells
ws = wb.active
ws.title = "Data"
ws["A1"] = "見出し"
ws["A1"].font = Font(name="ＭＳ Ｐゴシック", size=14, bold=True, italic=True, underline="double", color="FF0000FF")
ws["B1"] = 1.5
ws["B1"].fill = PatternFill("solid", fgColor="FFFFFF00")
ws["B1"].border = Border(left=Side("thin", color="FF00FF00"), bottom=Side("double"))
ws["C1"] = True
ws["D1"] = datetime.datetime(2024, 3, 31, 12, 0)
ws["E1"] = "=B1*2"
ws["A2"] = "wrapped text"
ws["A2"].alignment = Alignment(horizontal="center", vertical="top", wrap_text=True, indent=1, text_rotation=45)
ws["B2"] = "a_x000D_b"  # a literal that looks like an escape
ws.merge_cells("A4:C5")
ws["A4"] = "merged"
ws.column_dimensions["B"].width = 25
ws.column_dimensions["C"].hidden = True
ws.row_dimensions[3].height = 30
ws.row_dimensions[6].hidden = True
ws["D3"].comment = Comment("note text", "Author")
ws.oddHeader.left.text = "Left & <Head>"
ws.oddFooter.center.text = "&P / &N"
ws.page_setup.firstPageNumber = 7
ws.page_setup.useFirstPageNumber = True
ws.page_setup.orientation = "landscape"
ws.page_setup.paperSize = 9
ws.print_options.gridLines = True
ws.sheet_view.zoomScale = 85
ws.freeze_panes = "B2"
ws.sheet_view.selection[0].activeCell = "C3"
ws.sheet_view.selection[0].sqref = "C3"

other = wb.create_sheet("Other")
other["A1"] = 42
other.sheet_state = "veryHidden"
wb.save(os.path.join(out, "openpyxl_book.xlsx"))
