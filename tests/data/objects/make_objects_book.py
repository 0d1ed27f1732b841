#!/usr/bin/python3
# Writes objects_book.xls with python3-xlwt (Debian's package): the worksheets that the
# engine's automation objects are tested on. Run: /usr/bin/python3 make_objects_book.py
import datetime
import xlwt

book = xlwt.Workbook(encoding="utf-8")


def set_header_footer(sheet, header, footer):
    # xlwt's own setters fail on Python 3 strings; the attributes they set take them as they are.
    sheet._Worksheet__header_str = header
    sheet._Worksheet__footer_str = footer


def with_application_margins(sheet):
    # xlwt writes its own margins unless told; use the application's defaults.
    sheet.left_margin = 0.75
    sheet.right_margin = 0.75
    sheet.top_margin = 1.0
    sheet.bottom_margin = 1.0


# 1 "Values": one value of each kind down column A; header sections and a stored first page.
values = book.add_sheet("Values")
with_application_margins(values)
values.write(0, 0, "見出し")
values.write(1, 0, 42.5)
values.write(2, 0, datetime.date(2024, 4, 1), xlwt.easyxf(num_format_str="yyyy/mm/dd"))
values.write(3, 0, True)
set_header_footer(values, "&L左&C&P / &N&R右", "&C- &P -")
values.start_page_number = 5

# 2 "Empty": no cell at all.
empty = book.add_sheet("Empty")
with_application_margins(empty)
set_header_footer(empty, "", "")

# 3 "Used": B2:D10 filled.
used = book.add_sheet("Used")
with_application_margins(used)
for row in range(1, 10):
    for col in range(1, 4):
        used.write(row, col, row * 10 + col)

# 4 "Hidden" and 5 "VeryHidden".
hidden = book.add_sheet("Hidden")
hidden.write(0, 0, 1)
hidden.visibility = 1
very_hidden = book.add_sheet("VeryHidden")
very_hidden.write(0, 0, 1)
very_hidden.visibility = 2

# 6 "Manual": A1:L60 with manual breaks before rows 21 and 41 and before column H, and one
# directly below the used area (before row 61), which opens no page.
manual = book.add_sheet("Manual")
with_application_margins(manual)
for row in range(60):
    for col in range(12):
        manual.write(row, col, row)
manual.horz_page_breaks = [(20, 0, 255), (40, 0, 255), (60, 0, 255)]
manual.vert_page_breaks = [(7, 0, 65535)]

# 7 "Automatic": A1:N120, laid out by the engine on A4 portrait.
automatic = book.add_sheet("Automatic")
with_application_margins(automatic)
for row in range(120):
    for col in range(14):
        automatic.write(row, col, row * 100 + col)

# 8 "BlankA1": a formatted blank cell at A1 only: the used range is A1 and its value empty.
blank = book.add_sheet("BlankA1")
blank.write(0, 0, None, xlwt.easyxf("font: bold on"))

book.save("objects_book.xls")
