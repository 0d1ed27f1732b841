#!/usr/bin/python3
# A minimal .xlsx package for the fixture scripts that write by hand what only the spreadsheet
# application writes (ECMA-376 Part 1 §12.2, §18.2, §18.3; Part 2 for the package): one
# worksheet "name" with a few inline strings, and the parts it relates to. Python 3 only.
import zipfile

MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'
REL = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
PKG = 'http://schemas.openxmlformats.org/package/2006/relationships'
HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
OOXML = 'application/vnd.openxmlformats-officedocument.'


def relationships(rels):
    """A relationships part: (id, type as the last part of its URI, target) each."""
    return HEAD + '<Relationships xmlns="%s">%s</Relationships>' % (PKG, ''.join(
        '<Relationship Id="%s" Type="%s/%s" Target="%s"/>' % (i, REL, t, target) for i, t, target in rels))


def write(path, name, cells, sheet_tail, sheet_rels, parts, overrides, defaults=()):
    """Writes the package: `cells` (reference, text) pairs as inline strings, `sheet_tail` the
    worksheet's XML after sheetData (with the mc and x14 namespaces declared), `sheet_rels` the
    worksheet's relationships, `parts` {name: bytes or text}, `overrides` {part name: content
    type}, `defaults` (extension, content type) pairs besides rels and xml."""
    rows = {}
    for ref, text in cells:
        rows.setdefault(int(''.join(c for c in ref if c.isdigit())), []).append(
            '<c r="%s" t="inlineStr"><is><t>%s</t></is></c>' % (ref, text))
    sheet_data = ''.join('<row r="%d">%s</row>' % (r, ''.join(cs)) for r, cs in sorted(rows.items()))
    overrides = dict(overrides)
    overrides['/xl/workbook.xml'] = OOXML + 'spreadsheetml.sheet.main+xml'
    overrides['/xl/worksheets/sheet1.xml'] = OOXML + 'spreadsheetml.worksheet+xml'
    overrides['/xl/styles.xml'] = OOXML + 'spreadsheetml.styles+xml'
    defaults = [('rels', 'application/vnd.openxmlformats-package.relationships+xml'),
                ('xml', 'application/xml')] + list(defaults)
    files = {
        '[Content_Types].xml': HEAD + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
        + ''.join('<Default Extension="%s" ContentType="%s"/>' % d for d in defaults)
        + ''.join('<Override PartName="%s" ContentType="%s"/>' % o for o in overrides.items()) + '</Types>',
        '_rels/.rels': relationships([('rId1', 'officeDocument', 'xl/workbook.xml')]),
        'xl/workbook.xml': HEAD + '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="%s" sheetId="1" '
        'r:id="rId1"/></sheets></workbook>' % (MAIN, REL, name),
        'xl/_rels/workbook.xml.rels': relationships([('rId1', 'worksheet', 'worksheets/sheet1.xml'),
                                                     ('rId2', 'styles', 'styles.xml')]),
        'xl/styles.xml': HEAD + '<styleSheet xmlns="%s"><fonts count="1"><font><sz val="11"/><name val="Calibri"/>'
        '</font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill '
        'patternType="gray125"/></fill></fills><borders count="1"><border><left/><right/><top/><bottom/><diagonal/>'
        '</border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>'
        '</cellStyleXfs><cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>'
        '</cellXfs></styleSheet>' % MAIN,
        'xl/worksheets/sheet1.xml': HEAD + '<worksheet xmlns="%s" xmlns:r="%s" '
        'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" '
        'xmlns:x14="http://schemas.microsoft.com/office/spreadsheetml/2009/9/main" '
        'xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing" mc:Ignorable="x14">'
        '<sheetData>%s</sheetData>%s</worksheet>' % (MAIN, REL, sheet_data, sheet_tail),
        'xl/worksheets/_rels/sheet1.xml.rels': relationships(sheet_rels),
    }
    files.update(parts)
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
        for part, data in files.items():
            info = zipfile.ZipInfo(part, (2024, 1, 1, 0, 0, 0))  # a fixed time: the same bytes every run
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
