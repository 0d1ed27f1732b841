#!/usr/bin/env python3
"""Writes the ooxml fuzzer's single-part seeds into ooxml_seeds/: a selector byte (which parser)
followed by one part of a tests/data/xlsx package."""
import os
import zipfile

here = os.path.dirname(os.path.abspath(__file__))
src = os.path.join(here, "..", "data", "xlsx")
out = os.path.join(here, "ooxml_seeds")
os.makedirs(out, exist_ok=True)
picks = [("openpyxl_book.xlsx", "xl/worksheets/sheet1.xml", 0), ("xlsxwriter_print.xlsx", "xl/styles.xml", 1),
         ("xlsxwriter_print.xlsx", "xl/sharedStrings.xml", 2), ("xlsxwriter_print.xlsx", "xl/workbook.xml", 3),
         ("xlsxwriter_print.xlsx", "xl/drawings/drawing1.xml", 4), ("openpyxl_book.xlsx", "xl/comments/comment1.xml", 5),
         ("openpyxl_book.xlsx", "xl/drawings/commentsDrawing1.vml", 5), ("xlsxwriter_print.xlsx", "xl/_rels/workbook.xml.rels", 6),
         ("strict_book.xlsx", "xl/worksheets/sheet1.xml", 0)]
for i, (pkg, part, selector) in enumerate(picks):
    data = zipfile.ZipFile(os.path.join(src, pkg)).read(part)
    open(os.path.join(out, f"seed{i}_{part.split('/')[-1]}"), "wb").write(bytes([selector]) + data)
open(os.path.join(out, "refs.txt"), "wb").write(bytes([7]) + "'It''s 2'!$A$1:$C$5,Sheet1!$1:$2".encode())
