#!/usr/bin/python3
# Writes the metafile fixtures with LibreOffice, a writer independent of Pagrin:
#   lo_drawing.emf, lo_drawing.wmf  one drawing exported by LibreOffice's graphic export filter:
#       a white ground over the whole 200 x 100 mm picture (it fixes the picture's bounds), a red
#       rectangle at (10,10)-(80,45) mm, a blue ellipse at (110,10)-(190,46), a green line 3 mm
#       wide from (10,90) to (190,90), black text "Ab" near (95,55) and a 4 x 4 magenta bitmap
#       stretched over (10,55)-(40,80);
#   lo_metafiles.xls, lo_metafiles.xlsx  a Calc workbook whose sheet "Pictures" holds the EMF
#       picture over B2:E10 and the WMF picture over B14:E22 (saved by LibreOffice as .xls and
#       .xlsx);
#   broken_metafiles.xlsx  lo_metafiles.xlsx with its two pictures replaced (the package rewritten
#       by Python's zipfile, nothing else changed): the EMF by an EMF header whose frame and
#       bounds are empty (no extent to play into), the WMF by a QuickDraw PICT version 2 picture;
#       both must print as placeholders.
# Needs libreoffice-calc-nogui and python3-uno.
#   /usr/bin/python3 tests/data/metafile/make_metafile_fixtures.py [broken]   (broken: only the last)
import base64
import os
import struct
import subprocess
import sys
import tempfile
import time
import zipfile

import uno
from com.sun.star.awt import Point, Size
from com.sun.star.beans import PropertyValue

HERE = os.path.dirname(os.path.abspath(__file__))
# A 4 x 4 PNG, every pixel magenta.
MAGENTA_PNG = ('iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAEUlEQVR4nGP4z/AfjhiI4wAAPSEf4dghpuIAAAAASUVORK5CYII=')


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def connect(work):
    pipe = 'pagrin_mf_%d' % os.getpid()
    office = subprocess.Popen(['soffice', '-env:UserInstallation=file://%s/profile' % work, '--headless',
                               '--invisible', '--norestore', '--accept=pipe,name=%s;urp;' % pipe],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext('com.sun.star.bridge.UnoUrlResolver', local)
    for _ in range(120):
        try:
            return office, resolver.resolve('uno:pipe,name=%s;urp;StarOffice.ComponentContext' % pipe)
        except Exception:
            time.sleep(0.5)
    sys.exit('LibreOffice did not start')


def save_calc_workbook(desktop, build, xls, xlsx):
    """A new Calc workbook, filled by build(doc), saved as .xls at `xls` and .xlsx at `xlsx`."""
    doc = desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0, (prop('Hidden', True),))
    build(doc)
    doc.storeToURL(url(xls), (prop('FilterName', 'MS Excel 97'),))
    doc.storeToURL(url(xlsx), (prop('FilterName', 'Calc MS Excel 2007 XML'),))
    doc.close(True)


def url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


def add_shape(doc, page, kind, x, y, w, h):
    """A shape at (x, y) mm of size w x h mm."""
    shape = doc.createInstance('com.sun.star.drawing.' + kind)
    page.add(shape)
    shape.Position = Point(x * 100, y * 100)
    shape.Size = Size(w * 100, h * 100)
    return shape


def export_drawing(ctx, desktop, work):
    doc = desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0, (prop('Hidden', True),))
    page = doc.Sheets.getByIndex(0).DrawPage
    shapes = ctx.ServiceManager.createInstanceWithContext('com.sun.star.drawing.ShapeCollection', ctx)
    ground = add_shape(doc, page, 'RectangleShape', 0, 0, 200, 100)
    ground.FillColor, ground.LineStyle = 0xFFFFFF, 0
    rect = add_shape(doc, page, 'RectangleShape', 10, 10, 70, 35)
    rect.FillColor, rect.LineStyle = 0xFF0000, 0
    ellipse = add_shape(doc, page, 'EllipseShape', 110, 10, 80, 36)
    ellipse.FillColor, ellipse.LineStyle = 0x0000FF, 0
    line = add_shape(doc, page, 'LineShape', 10, 90, 180, 0)
    line.LineColor, line.LineWidth = 0x00A000, 300
    text = add_shape(doc, page, 'TextShape', 95, 55, 60, 25)
    text.String = 'Ab'
    text.CharHeight, text.CharColor, text.CharFontName = 48, 0x000000, 'Liberation Sans'
    png = os.path.join(work, 'magenta.png')
    with open(png, 'wb') as out:
        out.write(base64.b64decode(MAGENTA_PNG))
    provider = ctx.ServiceManager.createInstanceWithContext('com.sun.star.graphic.GraphicProvider', ctx)
    bitmap = add_shape(doc, page, 'GraphicObjectShape', 10, 55, 30, 25)
    bitmap.Graphic = provider.queryGraphic((prop('URL', url(png)),))
    for shape in (ground, rect, ellipse, line, text, bitmap):
        shapes.add(shape)
    exporter = ctx.ServiceManager.createInstanceWithContext('com.sun.star.drawing.GraphicExportFilter', ctx)
    exporter.setSourceDocument(shapes)
    for mime, name in (('image/x-emf', 'lo_drawing.emf'), ('image/x-wmf', 'lo_drawing.wmf')):
        exporter.filter((prop('URL', url(os.path.join(HERE, name))), prop('MediaType', mime)))
    doc.close(True)


def save_workbook(ctx, desktop):
    doc = desktop.loadComponentFromURL('private:factory/scalc', '_blank', 0, (prop('Hidden', True),))
    sheet = doc.Sheets.getByIndex(0)
    sheet.Name = 'Pictures'
    sheet.getCellByPosition(0, 0).String = 'metafile pictures'
    provider = ctx.ServiceManager.createInstanceWithContext('com.sun.star.graphic.GraphicProvider', ctx)
    for name, first, last in (('lo_drawing.emf', 'B2', 'E10'), ('lo_drawing.wmf', 'B14', 'E22')):
        start = sheet.getCellRangeByName(first).Position
        end = sheet.getCellRangeByName(last).Position
        shape = doc.createInstance('com.sun.star.drawing.GraphicObjectShape')
        sheet.DrawPage.add(shape)
        shape.Graphic = provider.queryGraphic((prop('URL', url(os.path.join(HERE, name))),))
        shape.Position = start
        shape.Size = Size(end.X - start.X, end.Y - start.Y)
        shape.Anchor = sheet.getCellRangeByName(first)
    doc.storeToURL(url(os.path.join(HERE, 'lo_metafiles.xls')), (prop('FilterName', 'MS Excel 97'),))
    doc.storeToURL(url(os.path.join(HERE, 'lo_metafiles.xlsx')), (prop('FilterName', 'Calc MS Excel 2007 XML'),))
    doc.close(True)


def broken_emf():
    """An EMF header (MS-EMF 2.2.9) whose frame is empty and whose bounds run backwards, then EOF."""
    eof = struct.pack('<IIIII', 14, 20, 0, 16, 20)
    header = struct.pack('<II4i4iIIIIHHIII2i2i', 1, 88, 0, 0, -1, -1, 0, 0, 0, 0, 0x464D4520, 0x10000,
                         88 + len(eof), 2, 1, 0, 0, 0, 0, 1024, 768, 320, 240)
    return header + eof


def pict_v2():
    """picSize, picFrame (0, 0)-(100, 200), the version 2 opcode, a HeaderOp of 24 bytes, OpEndPic."""
    return struct.pack('>H4h', 0, 0, 0, 100, 200) + bytes.fromhex('001102ff0c00') + bytes(24) + bytes.fromhex('00ff')


def write_broken():
    source = os.path.join(HERE, 'lo_metafiles.xlsx')
    target = os.path.join(HERE, 'broken_metafiles.xlsx')
    replaced = {'xl/media/image1.wmf': broken_emf(), 'xl/media/image2.wmf': pict_v2()}
    with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as zout:
        for item in zin.infolist():
            zout.writestr(item, replaced.get(item.filename, zin.read(item.filename)))


def main():
    if sys.argv[1:] == ['broken']:
        write_broken()
        return
    with tempfile.TemporaryDirectory() as work:
        office, ctx = connect(work)
        try:
            desktop = ctx.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', ctx)
            export_drawing(ctx, desktop, work)
            save_workbook(ctx, desktop)
        finally:
            office.terminate()
            office.wait()
    write_broken()


if __name__ == '__main__':
    main()
