#!/usr/bin/python3
"""Generates benchmark workbooks with python3-xlwt (Debian's package; run with /usr/bin/python3).

usage: make_workbooks.py OUT_DIR COUNT [TARGET_KB]       # COUNT workbooks of about TARGET_KB each
       make_workbooks.py --big OUT_FILE TARGET_MB         # one large workbook
Each workbook has a few sheets of mixed numbers and texts, one hidden sheet, and varied page
setup (landscape, a manual break, fit-to) so that the layout does real work.
"""
import os
import random
import sys

import xlwt


def fill_sheet(sheet, rows, cols, rnd, words):
    for r in range(rows):
        for c in range(cols):
            if (r + c) % 3 == 0:
                sheet.write(r, c, words[rnd.randrange(len(words))])
            else:
                sheet.write(r, c, rnd.random() * 1000)


def make_book(path, seed, target_bytes):
    rnd = random.Random(seed)
    words = ["項目%d" % i for i in range(200)] + ["item %d" % i for i in range(200)]
    book = xlwt.Workbook(encoding="utf-8")
    # About 20 bytes a cell on disk (numbers, shared strings, row records): size the sheets to reach the target.
    cells = max(target_bytes // 20, 100)
    cols = 8
    sheets = max(3, -(-cells // (cols * 65535)))  # a BIFF8 sheet holds at most 65536 rows
    rows = max(cells // (sheets * cols), 1)
    for i in range(sheets):
        sheet = book.add_sheet("Sheet%d" % (i + 1))
        fill_sheet(sheet, min(rows, 65535), cols, rnd, words)
        sheet.footer_str = b"&P / &N"
        if i == 1:
            sheet.portrait = False
            sheet.horz_page_breaks = [(rows // 2, 0, 255)]
        if i == 2:
            sheet.fit_num_pages = 1
            sheet.fit_width_to_pages = 1
            sheet.fit_height_to_pages = 0
    hidden = book.add_sheet("Hidden")
    hidden.write(0, 0, "hidden")
    hidden.visibility = 1
    book.save(path)


def main(argv):
    if len(argv) >= 4 and argv[1] == "--big":
        make_book(argv[2], 1, int(float(argv[3]) * 1024 * 1024))
        return 0
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    out, count = argv[1], int(argv[2])
    target = int(argv[3]) * 1024 if len(argv) > 3 else 100 * 1024
    os.makedirs(out, exist_ok=True)
    for n in range(count):
        make_book(os.path.join(out, "book%04d.xls" % n), n, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
