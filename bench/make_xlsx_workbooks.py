#!/usr/bin/python3
"""Generates .xlsx benchmark workbooks with python3-openpyxl (Debian's package).

usage: make_xlsx_workbooks.py OUT_DIR COUNT [TARGET_KB]    # COUNT workbooks of about TARGET_KB each
       make_xlsx_workbooks.py --big OUT_FILE CELLS          # one sheet of CELLS cells
Each workbook has a few sheets of mixed numbers and shared texts, one hidden sheet, and varied
page setup (landscape, a manual break, fit-to) so that the layout does real work.
"""
import os
import random
import sys

from openpyxl import Workbook
from openpyxl.worksheet.pagebreak import Break


def fill(ws, rows, cols, rnd, words):
    for r in range(rows):
        ws.append([words[rnd.randrange(len(words))] if (r + c) % 3 == 0 else rnd.random() * 1000
                   for c in range(cols)])


def make_book(path, seed, target_bytes):
    rnd = random.Random(seed)
    words = ["項目%d" % i for i in range(200)] + ["item %d" % i for i in range(200)]
    book = Workbook()
    # About 12 bytes a cell once deflated: size the sheets to reach the target.
    cells = max(target_bytes // 12, 100)
    first = book.active
    first.title = "Data"
    fill(first, cells // 2 // 10, 10, rnd, words)
    first.page_setup.orientation = "landscape"
    first.oddFooter.center.text = "&P / &N"
    wide = book.create_sheet("Wide")
    fill(wide, cells // 4 // 20, 20, rnd, words)
    wide.row_breaks.append(Break(id=40))
    fit = book.create_sheet("Fit")
    fill(fit, cells // 4 // 8, 8, rnd, words)
    fit.sheet_properties.pageSetUpPr.fitToPage = True
    fit.page_setup.fitToWidth = 1
    fit.page_setup.fitToHeight = 0
    hidden = book.create_sheet("Hidden")
    hidden.append([1])
    hidden.sheet_state = "hidden"
    book.save(path)


def make_big(path, cells):
    book = Workbook(write_only=True)
    ws = book.create_sheet("Big")
    rnd = random.Random(7)
    for _ in range(cells // 10):
        ws.append([rnd.random() * 1000 for _ in range(10)])
    book.save(path)


if __name__ == "__main__":
    if sys.argv[1] == "--big":
        make_big(sys.argv[2], int(sys.argv[3]))
    else:
        out, count = sys.argv[1], int(sys.argv[2])
        target = int(sys.argv[3]) * 1024 if len(sys.argv) > 3 else 100 * 1024
        os.makedirs(out, exist_ok=True)
        for i in range(count):
            make_book(os.path.join(out, "book%04d.xlsx" % i), i, target)
