#!/usr/bin/python3
# Writes lo_shapes.xls and lo_shapes.xlsx with LibreOffice (a writer independent of Pagrin, in
# a fresh profile set to the ja-JP locale). Sheet "Shapes", each shape over a block of cells:
#   B2:C5   a red rectangle without a line
#   E2:F5   a blue ellipse with a black line 0.5 mm wide
#   B8..F8  a green line 1 mm wide with an arrowhead at its end
#   B10:F13 a group: a yellow rectangle over its left half, a magenta one over its right half
#   B15:D18 a text box, "あいう ABC" in black 14 pt, centred
#   C24:F25 a cyan rectangle turned 90 degrees (it stands upright about its centre)
#   H10:I12 a red rectangle that is hidden (LibreOffice keeps the flag in .xls, not in .xlsx)
#   E15:G19 a rectangular callout filled orange, its tail pointing down-left
# Needs libreoffice-calc-nogui and python3-uno.   /usr/bin/python3 tests/data/shapes/make_lo_shapes.py
import os
import sys
import tempfile

import uno
from com.sun.star.awt import Point, Size

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'metafile'))
from make_metafile_fixtures import connect as start_office, prop, save_calc_workbook, url  # noqa: E402

LOCALE = '''<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>ja-JP</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>ja-JP</value></prop></item>
</oor:items>
'''


def connect(work):
    """LibreOffice in a fresh profile under `work`, its locale ja-JP."""
    os.makedirs(os.path.join(work, 'profile', 'user'))
    with open(os.path.join(work, 'profile', 'user', 'registrymodifications.xcu'), 'w') as out:
        out.write(LOCALE)
    return start_office(work)


def block(sheet, first, last):
    """The rectangle from the top-left corner of `first` to the bottom-right corner of `last`."""
    a = sheet.getCellRangeByName(first)
    b = sheet.getCellRangeByName(last)
    end = Point(b.Position.X + b.Size.Width, b.Position.Y + b.Size.Height)
    return a.Position, Size(end.X - a.Position.X, end.Y - a.Position.Y)


def add(doc, sheet, kind, first, last, page=None):
    shape = doc.createInstance('com.sun.star.drawing.' + kind)
    (page or sheet.DrawPage).add(shape)
    position, size = block(sheet, first, last)
    shape.Position, shape.Size = position, size
    return shape


def build(doc):
    sheet = doc.Sheets.getByIndex(0)
    sheet.Name = 'Shapes'
    sheet.getCellByPosition(0, 0).String = '図形'
    sheet.getCellByPosition(9, 35).String = 'end'
    page = sheet.DrawPage

    rect = add(doc, sheet, 'RectangleShape', 'B2', 'C5')
    rect.FillColor, rect.LineStyle = 0xFF0000, 0

    ellipse = add(doc, sheet, 'EllipseShape', 'E2', 'F5')
    ellipse.FillColor, ellipse.LineColor, ellipse.LineWidth = 0x0000FF, 0x000000, 50

    line = doc.createInstance('com.sun.star.drawing.LineShape')
    page.add(line)
    start, _ = block(sheet, 'B8', 'B8')
    end, size = block(sheet, 'F8', 'F8')
    line.Position = Point(start.X, start.Y + size.Height // 2)
    line.Size = Size(end.X + size.Width - start.X, 0)
    line.LineColor, line.LineWidth = 0x00A000, 100
    line.LineEndName = 'Arrow'
    line.LineEndWidth = 400

    left = add(doc, sheet, 'RectangleShape', 'B10', 'C13')
    left.FillColor, left.LineStyle = 0xFFFF00, 0
    right = add(doc, sheet, 'RectangleShape', 'E10', 'F13')
    right.FillColor, right.LineStyle = 0xFF00FF, 0
    collection = uno.getComponentContext().ServiceManager.createInstanceWithContext(
        'com.sun.star.drawing.ShapeCollection', uno.getComponentContext())
    collection.add(left)
    collection.add(right)
    page.group(collection)

    text = add(doc, sheet, 'TextShape', 'B15', 'D18')
    text.String = 'あいう ABC'
    text.CharHeight, text.CharColor = 14, 0x000000
    text.ParaAdjust = 3  # centre
    text.TextHorizontalAdjust = uno.Enum('com.sun.star.drawing.TextHorizontalAdjust', 'CENTER')

    turned = add(doc, sheet, 'RectangleShape', 'C24', 'F25')
    turned.FillColor, turned.LineStyle = 0x00FFFF, 0
    turned.RotateAngle = 9000

    hidden = add(doc, sheet, 'RectangleShape', 'H10', 'I12')
    hidden.FillColor, hidden.LineStyle = 0xFF0000, 0
    hidden.Visible = False

    callout = add(doc, sheet, 'CustomShape', 'E15', 'G19')
    callout.CustomShapeGeometry = (prop('Type', 'rectangular-callout'),)
    callout.FillColor, callout.LineColor = 0xFFA500, 0x000000


def main():
    with tempfile.TemporaryDirectory() as work:
        office, ctx = connect(work)
        try:
            desktop = ctx.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', ctx)
            save_calc_workbook(desktop, build, os.path.join(HERE, 'lo_shapes.xls'), os.path.join(HERE, 'lo_shapes.xlsx'))
        finally:
            office.terminate()
            office.wait()


if __name__ == '__main__':
    main()
