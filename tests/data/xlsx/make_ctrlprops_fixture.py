#!/usr/bin/python3
# Writes xml_ctrlprops.xlsx by hand, for what only the spreadsheet application writes: form
# controls whose state lives in their properties parts (xl/ctrlProps/ctrlPropN.xml,
# formControlPr of [MS-XLSX]), reached from the sheet's controls list (inside
# mc:AlternateContent, the list itself in one too, as the application writes it) through the
# sheet's relationships, each paired with its legacy VML shape by o:spid (ECMA-376 Part 4 VML,
# ClientData §19.4.2). Sheet "Form", one control over each block:
#   B2:D3   check box "Ticked": checked="Checked", the VML says nothing
#   B5:D6   check box "Mixed": checked="Mixed"
#   B8:D9   check box "Cleared": no checked attribute (Unchecked) while the VML says x:Checked 1
#   B11:D12 option button "Chosen": checked="Checked"
# The controls list names them in the reverse order of the VML, so that only their shape ids
# pair them.   Python 3 only.   python3 tests/data/xlsx/make_ctrlprops_fixture.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import minimal_xlsx  # noqa: E402

# Caption, VML ObjectType, properties part's objectType, its checked attribute, the VML's own
# x:Checked, first row (0-based).
CONTROLS = [('Ticked', 'Checkbox', 'CheckBox', 'Checked', None, 1),
            ('Mixed', 'Checkbox', 'CheckBox', 'Mixed', None, 4),
            ('Cleared', 'Checkbox', 'CheckBox', None, '1', 7),
            ('Chosen', 'Radio', 'Radio', 'Checked', None, 10)]
FIRST_ID = 1025


def vml():
    shapes = ''
    for i, (caption, vml_type, _, _, vml_checked, row) in enumerate(CONTROLS):
        checked = '<x:Checked>%s</x:Checked>' % vml_checked if vml_checked else ''
        # The application's own habits: the control's name as id, unquoted values, <br>-free text.
        shapes += ('<v:shape id="Control_x0020_%d" o:spid="_x0000_s%d" type="#_x0000_t201" filled="f" stroked="f" '
                   'style=\'position:absolute;z-index:%d\' o:insetmode="auto"><v:textbox style=\'mso-direction-alt:auto\' '
                   'o:singleclick="f"><div style=\'text-align:left\'><font face="Calibri" size="220" color="#000000">'
                   '%s</font></div></v:textbox><x:ClientData ObjectType="%s"><x:MoveWithCells/><x:SizeWithCells/>'
                   '<x:Anchor>1, 0, %d, 0, 4, 0, %d, 0</x:Anchor><x:AutoFill>False</x:AutoFill>'
                   '<x:AutoLine>False</x:AutoLine><x:TextVAlign>Center</x:TextVAlign>%s<x:NoThreeD/>'
                   '</x:ClientData></v:shape>' % (i + 1, FIRST_ID + i, i + 1, caption, vml_type, row, row + 2, checked))
    return ('<xml xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office" '
            'xmlns:x="urn:schemas-microsoft-com:office:excel"><o:shapelayout v:ext="edit"><o:idmap v:ext="edit" '
            'data="1"/></o:shapelayout><v:shapetype id="_x0000_t201" coordsize="21600,21600" o:spt="201" '
            'path="m,l,21600r21600,l21600,xe"><v:stroke joinstyle="miter"/><v:path shadowok="f" o:extrusionok="f" '
            'strokeok="f" fillok="f" o:connecttype="rect"/><o:lock v:ext="edit" shapetype="t"/></v:shapetype>'
            '%s</xml>' % shapes)


def control_list():
    items = ''
    for i in reversed(range(len(CONTROLS))):
        caption, _, _, _, _, row = CONTROLS[i]
        anchor = ('<anchor moveWithCells="1"><from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>%d</xdr:row>'
                  '<xdr:rowOff>0</xdr:rowOff></from><to><xdr:col>4</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>%d'
                  '</xdr:row><xdr:rowOff>0</xdr:rowOff></to></anchor>' % (row, row + 2))
        items += ('<mc:AlternateContent><mc:Choice Requires="x14"><control shapeId="%d" r:id="rId%d" name="%s">'
                  '<controlPr defaultSize="0" autoFill="0" autoLine="0" autoPict="0">%s</controlPr></control>'
                  '</mc:Choice><mc:Fallback><control shapeId="%d" r:id="rId%d" name="%s"/></mc:Fallback>'
                  '</mc:AlternateContent>' % (FIRST_ID + i, i + 2, caption, anchor, FIRST_ID + i, i + 2, caption))
    return ('<legacyDrawing r:id="rId1"/><mc:AlternateContent><mc:Choice Requires="x14"><controls>%s</controls>'
            '</mc:Choice></mc:AlternateContent>' % items)


def control_props(object_type, checked):
    state = ' checked="%s"' % checked if checked else ''
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<formControlPr '
            'xmlns="http://schemas.microsoft.com/office/spreadsheetml/2009/9/main" objectType="%s"%s lockText="1" '
            'noThreeD="1"/>' % (object_type, state))


def main():
    rels = [('rId1', 'vmlDrawing', '../drawings/vmlDrawing1.vml')]
    parts = {'xl/drawings/vmlDrawing1.vml': vml()}
    overrides = {}
    for i, (_, _, object_type, checked, _, _) in enumerate(CONTROLS):
        name = 'xl/ctrlProps/ctrlProp%d.xml' % (i + 1)
        rels.append(('rId%d' % (i + 2), 'ctrlProp', '../ctrlProps/ctrlProp%d.xml' % (i + 1)))
        parts[name] = control_props(object_type, checked)
        overrides['/' + name] = 'application/vnd.ms-excel.controlproperties+xml'
    minimal_xlsx.write(os.path.join(HERE, 'xml_ctrlprops.xlsx'), 'Form', [('A1', 'form'), ('F14', 'end')],
                       control_list(), rels, parts, overrides,
                       [('vml', 'application/vnd.openxmlformats-officedocument.vmlDrawing')])


if __name__ == '__main__':
    main()
