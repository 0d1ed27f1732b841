#!/usr/bin/python3
# Writes xlwt_render.xls, the workbook the page renderer's tests draw. Run with Debian's
# interpreter (python3-xlwt):
#   /usr/bin/python3 tests/data/xls/make_render_fixtures_xlwt.py tests/data/xls
# Every sheet: Arial 10, columns A:F 2560/256 wide (70 px = 52.5 pt), rows 1-8 400 twips (20 pt).
import os
import sys

import xlwt

out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))

LONG = 'a text that runs over several columns'


def sheet(wb, name, grid=False, headings=False):
    ws = wb.add_sheet(name)
    ws._Worksheet__header_str = ''
    ws._Worksheet__footer_str = ''
    ws.print_grid = 1 if grid else 0
    ws.print_headers = 1 if headings else 0
    for c in range(6):
        ws.col(c).width = 2560
    for r in range(8):
        ws.row(r).height_mismatch = True
        ws.row(r).height = 400
    return ws


def render():
    wb = xlwt.Workbook(encoding='utf-8')

    ws = sheet(wb, 'Grid', grid=True)
    ws.write(0, 0, 'abc')
    ws.write(0, 1, 12.5)
    ws.write(2, 2, 'c3')
    ws.col(1).hidden = True  # B takes no room
    ws.row(1).hidden = True  # row 2 too

    ws = sheet(wb, 'Overflow')
    ws.write(0, 0, LONG)                        # A1 spills right over empty B1, C1
    ws.write(1, 0, LONG)                        # A2 stops at B2
    ws.write(1, 1, 'x')
    ws.write(2, 3, LONG, xlwt.easyxf('align: horiz right'))   # D3 spills left
    ws.write(3, 2, LONG, xlwt.easyxf('align: horiz center'))  # C4 spills both ways
    ws.write(4, 0, LONG, xlwt.easyxf('align: wrap on'))       # wrapped: stays in A5
    ws.write(5, 5, LONG)                        # F6: the page ends at F, nothing past it
    # B8, 60 pt high: one word wider than its cell, wrapped and centred, breaks inside the word.
    ws.row(7).height = 1200
    ws.write(7, 1, 'Supercalifragilistic', xlwt.easyxf('align: wrap on, horiz center, vert top'))

    ws = sheet(wb, 'Align')
    ws.write(0, 0, 'L', xlwt.easyxf('align: horiz left'))
    ws.write(1, 0, 'C', xlwt.easyxf('align: horiz center'))
    ws.write(2, 0, 'R', xlwt.easyxf('align: horiz right'))
    ws.write(3, 0, 'G')      # General text: left
    ws.write(4, 0, 7)        # General number: right
    ws.write(5, 0, False)    # General Boolean: centre
    ws.write(6, 0, 'T', xlwt.easyxf('align: vert top'))
    ws.write(7, 0, 'B', xlwt.easyxf('align: vert bottom'))
    across = xlwt.easyxf('align: horiz centre_across_selection')
    ws.write(0, 2, 'X', across)   # C1 centred over C1:E1
    ws.write(0, 3, None, across)
    ws.write(0, 4, None, across)
    ws.write(1, 5, 'end')         # the page reaches column F

    ws = sheet(wb, 'Borders')
    ws.write(1, 1, None, xlwt.easyxf('borders: left thin, right thin, top thin, bottom thin'))
    # B4's right edge is thin, C4's left edge thick: the shared edge prints thick.
    ws.write(3, 1, None, xlwt.easyxf('borders: right thin'))
    ws.write(3, 2, None, xlwt.easyxf('borders: left thick'))
    ws.write(5, 1, None, xlwt.easyxf('borders: bottom double'))
    ws.write(5, 3, None, xlwt.easyxf('borders: left medium, left_colour red'))
    ws.write(7, 1, None, xlwt.easyxf('borders: bottom dashed'))
    ws.write(7, 3, None, xlwt.easyxf('borders: diag thin, need_diag1 on'))

    ws = sheet(wb, 'Fills')
    ws.write(1, 1, None, xlwt.easyxf('pattern: pattern solid, fore_colour red'))
    ws.write(3, 1, None, xlwt.easyxf('pattern: pattern thick_horz_bands, fore_colour blue, back_colour yellow'))
    ws.write(5, 1, 'on green', xlwt.easyxf('pattern: pattern solid, fore_colour green'))

    ws = sheet(wb, 'Merged', grid=True)
    ws.write_merge(1, 2, 1, 3, 'merged', xlwt.easyxf('align: horiz center, vert center; borders: left thin, right thin, top thin, bottom thin'))
    ws.write(5, 0, LONG)   # A6 spills until the merged area B6:C6
    ws.write_merge(5, 5, 1, 2, '')

    ws = sheet(wb, 'Narrow')
    ws.col(0).width = 768
    ws.write(0, 0, 123456789)   # too wide: "#"
    ws.write(1, 0, 'abcdefgh')  # text spills instead
    ws.write(2, 0, 1)           # fits
    ws.write(2, 2, 'end')       # the page reaches column C

    ws = sheet(wb, 'Short')
    ws.row(0).height = 100   # 5 pt: row 1 is lower than its 20 pt text
    ws.write(0, 0, 'Tall', xlwt.easyxf('font: height 400; align: vert top'))  # runs down
    ws.write(2, 1, 'end')    # the page reaches B3

    ws = sheet(wb, 'Headings', headings=True)
    ws.write(0, 0, 'x')
    ws.write(11, 1, 'y')   # row 12: two-digit row numbers

    # Words with "fi", "ti", "ff", "ffl" in Calibri (drawn in Carlito, whose ligatures would
    # join those letters), in a cell, a wrapped cell and the header.
    ws = sheet(wb, 'Ligatures')
    ws.col(0).width = 256 * 40
    ws._Worksheet__header_str = '&C&"Calibri,Regular"office fifty'
    calibri = 'font: name Calibri, height 220'
    ws.write(0, 0, 'repeating the final offer', xlwt.easyxf(calibri))
    ws.write(1, 0, 'affluent efficient waffle', xlwt.easyxf(calibri + '; align: wrap on'))

    wb.save(os.path.join(out, 'xlwt_render.xls'))


render()
