#!/usr/bin/python3
"""Writes openpyxl_comments.xlsx (python3-openpyxl): comments printed at the end of the sheet.

openpyxl writes every comment hidden (style visibility:hidden, no x:Visible) and its VML with
prefixes of its own (ns0, ns1, ... bound anew on each element).
    /usr/bin/python3 tests/data/xlsx/make_comment_fixtures_openpyxl.py
"""
import os

from openpyxl import Workbook
from openpyxl.comments import Comment

here = os.path.dirname(os.path.abspath(__file__))
wb = Workbook()
ws = wb.active
ws.title = "AtEnd"
ws["A1"] = 1
ws["B3"].comment = Comment("first line\nsecond line\nthird line", "Reviewer")
ws["A5"].comment = Comment("日本語のコメント", "著者")
ws.page_setup.cellComments = "atEnd"
ws.oddFooter.center.text = "Page &P of &N"
wb.save(os.path.join(here, "openpyxl_comments.xlsx"))
