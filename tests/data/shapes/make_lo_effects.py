#!/usr/bin/python3
# Writes lo_effects.xls and lo_effects.xlsx with LibreOffice (a writer independent of Pagrin, in
# a fresh profile set to the ja-JP locale). Sheet "Effects"; the picture is 40 x 40 pixels in
# four squares: red top left, green top right, blue bottom left, yellow bottom right.
#   B2:C5   the picture cropped to its left half (red over blue, stretched over the block)
#   E2:F5   the picture 50 % transparent
#   B8:C11  a red rectangle with a black shadow 3 mm right and down
#   E8:F11  the picture with a black shadow 3 mm right and down
#   B14:E17 fontwork (WordArt) "ABC" in plain text, filled blue
#   B20:D24 a line callout with its leader line from the box towards the bottom left
#   B27:E35 tests/data/metafile/lo_drawing.emf (make_metafile_fixtures.py) cropped to its left half
# Needs libreoffice-calc-nogui and python3-uno.   /usr/bin/python3 tests/data/shapes/make_lo_effects.py
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', 'metafile'))
from make_lo_shapes import add, connect  # noqa: E402
from quadrants import quadrant_png  # noqa: E402
from make_metafile_fixtures import prop, save_calc_workbook, url  # noqa: E402
from com.sun.star.text import GraphicCrop  # noqa: E402  (a UNO struct)


def picture(doc, sheet, graphic, first, last):
    shape = add(doc, sheet, 'GraphicObjectShape', first, last)
    shape.Graphic = graphic
    return shape


def shadowed(shape):
    shape.Shadow = True
    shape.ShadowColor = 0x000000
    shape.ShadowXDistance = shape.ShadowYDistance = 300  # 1/100 mm
    shape.ShadowTransparence = 0
    return shape


def builder(ctx, png):
    def build(doc):
        sheet = doc.Sheets.getByIndex(0)
        sheet.Name = 'Effects'
        sheet.getCellByPosition(0, 0).String = '効果'
        sheet.getCellByPosition(9, 35).String = 'end'
        provider = ctx.ServiceManager.createInstanceWithContext('com.sun.star.graphic.GraphicProvider', ctx)
        graphic = provider.queryGraphic((prop('URL', url(png)),))

        cropped = picture(doc, sheet, graphic, 'B2', 'C5')
        # The crop counts 1/100 mm of the picture's own size; a PNG without a resolution is
        # taken at 96 dpi.
        width = graphic.Size100thMM.Width or graphic.SizePixel.Width * 2540 // 96
        crop = GraphicCrop()
        crop.Right = width // 2
        cropped.GraphicCrop = crop

        emf = provider.queryGraphic((prop('URL', url(os.path.join(HERE, '..', 'metafile', 'lo_drawing.emf'))),))
        metafile = picture(doc, sheet, emf, 'B27', 'E35')
        half = GraphicCrop()
        half.Right = emf.Size100thMM.Width // 2
        metafile.GraphicCrop = half

        clear = picture(doc, sheet, graphic, 'E2', 'F5')
        clear.Transparency = 50

        rect = shadowed(add(doc, sheet, 'RectangleShape', 'B8', 'C11'))
        rect.FillColor, rect.LineStyle = 0xFF0000, 0
        shadowed(picture(doc, sheet, graphic, 'E8', 'F11'))

        word = add(doc, sheet, 'CustomShape', 'B14', 'E17')
        word.CustomShapeGeometry = (prop('Type', 'fontwork-plain-text'),
                                    prop('TextPath', (prop('TextPath', True), prop('ScaleX', False))))
        word.String = 'ABC'
        word.FillColor, word.LineStyle = 0x0000FF, 0

        callout = add(doc, sheet, 'CustomShape', 'B20', 'D24')
        callout.CustomShapeGeometry = (prop('Type', 'mso-spt41'),)
        callout.FillColor, callout.LineColor = 0xFFA500, 0x000000
    return build


def main():
    with tempfile.TemporaryDirectory() as work:
        png = os.path.join(work, 'quadrants.png')
        quadrant_png(png)
        office, ctx = connect(work)
        try:
            desktop = ctx.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', ctx)
            save_calc_workbook(desktop, builder(ctx, png), os.path.join(HERE, 'lo_effects.xls'),
                               os.path.join(HERE, 'lo_effects.xlsx'))
        finally:
            office.terminate()
            office.wait()


if __name__ == '__main__':
    main()
