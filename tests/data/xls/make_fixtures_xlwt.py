#!/usr/bin/python3
# Writes the xlwt-made fixtures. Run with Debian's interpreter (python3-xlwt):
#   /usr/bin/python3 tests/data/xls/make_fixtures_xlwt.py tests/data/xls
import datetime
import os
import sys

import xlwt

out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))


def set_header(ws, text):
    # xlwt's own setter fails on Python 3 text; the attribute takes it as is.
    ws._Worksheet__header_str = text


def set_footer(ws, text):
    ws._Worksheet__footer_str = text


def no_header(ws):
    # xlwt puts "&P" / "&F" in every sheet unless told otherwise.
    set_header(ws, '')
    set_footer(ws, '')


def visibility():
    wb = xlwt.Workbook(encoding='utf-8')
    shown = wb.add_sheet('Shown')
    shown.write(0, 0, 1)
    hidden = wb.add_sheet('Hidden')
    hidden.write(0, 0, 'hidden text')
    hidden.visibility = 1
    very = wb.add_sheet('VeryHidden')
    very.write(0, 0, 'very hidden text')
    very.visibility = 2
    wb.add_sheet('Empty')  # keeps xlwt's default "&P" header and "&F" footer
    for ws in (shown, hidden, very):
        no_header(ws)
    wb.save(os.path.join(out, 'xlwt_visibility.xls'))


def ranges():
    wb = xlwt.Workbook(encoding='utf-8')
    ws = wb.add_sheet('A1Text')
    ws.write(0, 0, 'abc')
    ws = wb.add_sheet('A1Number')
    ws.write(0, 0, 42.5)
    ws = wb.add_sheet('A1Date')
    ws.write(0, 0, datetime.date(2024, 3, 31), xlwt.easyxf(num_format_str='yyyy-mm-dd'))
    ws = wb.add_sheet('B2D10')
    ws.write(1, 1, 'top left')
    ws.write(5, 2, 7)
    ws.write(9, 3, 'bottom right')
    ws = wb.add_sheet('FormattedBlank')
    ws.write(4, 2, None, xlwt.easyxf('pattern: pattern solid, fore_colour yellow'))
    ws = wb.add_sheet('Values')
    ws.write(0, 0, True)
    ws.write(0, 1, xlwt.Formula('1/0'))
    ws.write(0, 2, -123456.75)
    ws.write(0, 3, 100)  # xlwt writes integers as RK numbers
    ws.write(0, 4, '日本語のテキスト')
    for w in wb._Workbook__worksheets:
        no_header(w)
    wb.save(os.path.join(out, 'xlwt_ranges.xls'))


def page_setup():
    wb = xlwt.Workbook(encoding='utf-8')
    ws = wb.add_sheet('Landscape')
    ws.write(0, 0, 'landscape')
    ws.portrait = 0
    ws.paper_size_code = 8  # A3
    ws.left_margin = 0.5
    ws.right_margin = 0.4
    ws.top_margin = 1.2
    ws.bottom_margin = 0.9
    ws.header_margin = 0.3
    ws.footer_margin = 0.2
    ws.print_centered_horz = 1
    ws.print_centered_vert = 1
    ws.print_scaling = 75
    ws.start_page_number = 5
    set_header(ws, '&L左&R右')
    set_footer(ws, '&P / &N')
    ws.normal_magn = 150
    ws.scl_magn = 150

    ws = wb.add_sheet('FitTo')
    ws.write(0, 0, 'fit')
    ws.fit_num_pages = 1
    ws.fit_width_to_pages = 1
    ws.fit_height_to_pages = 0
    set_header(ws, 'Before&CCentre&&Co&R&"Arial,Bold"R')
    set_footer(ws, '')

    ws = wb.add_sheet('Breaks')
    for r in range(55):
        for c in range(12):
            ws.write(r, c, r * 100 + c)
    ws.horz_page_breaks = [(20, 0, 255), (40, 0, 255)]
    ws.vert_page_breaks = [(7, 0, 65535)]
    no_header(ws)

    ws = wb.add_sheet('Sizes')
    ws.write(0, 0, 'sizes')
    ws.write(5, 5, 'end')
    ws.col(1).width = 5000
    ws.col(2).hidden = 1
    ws.row(3).height_mismatch = 1
    ws.row(3).height = 600
    ws.row(4).hidden = 1
    no_header(ws)
    wb.save(os.path.join(out, 'xlwt_pagesetup.xls'))


visibility()
ranges()
page_setup()
