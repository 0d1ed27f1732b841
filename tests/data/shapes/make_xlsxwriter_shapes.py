#!/usr/bin/python3
# Writes xw_textbox.xlsx with Python XlsxWriter (python3-xlsxwriter, a writer independent of
# Pagrin). Sheet "Boxes":
#   B2, 192 x 96 px   a text box filled pale green (#CCFFCC) with a red 3 pt line, "中央 Middle"
#                     in bold blue 16 pt, centred across and down
#   B10, 192 x 96 px  a text box with no fill and no line, turned 30 degrees, "Turned" 20 pt
#   F2, 128 x 64 px   a red text box that does not print
#   F10, 128 x 64 px  a red text box that is hidden
# XlsxWriter has no option for a text box's turn, print flag or hidden flag: the script sets
# them in the drawing part afterwards with Python's zipfile (a:xfrm rot on the second box,
# clientData fPrintsWithSheet="0" on the third, cNvPr hidden="1" on the fourth).
#   /usr/bin/python3 tests/data/shapes/make_xlsxwriter_shapes.py
import os
import re
import zipfile

import xlsxwriter

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    path = os.path.join(HERE, 'xw_textbox.xlsx')
    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet('Boxes')
    sheet.write('A1', 'テキストボックス')
    sheet.write('J20', 'end')
    sheet.insert_textbox('B2', '中央 Middle', {
        'width': 192, 'height': 96,
        'fill': {'color': '#CCFFCC'},
        'line': {'color': 'red', 'width': 3},
        'font': {'bold': True, 'color': 'blue', 'size': 16},
        'align': {'vertical': 'middle', 'horizontal': 'center'},
    })
    sheet.insert_textbox('B10', 'Turned', {
        'width': 192, 'height': 96, 'fill': {'none': True}, 'line': {'none': True},
        'font': {'size': 20}, 'align': {'vertical': 'middle', 'horizontal': 'center'},
    })
    sheet.insert_textbox('F2', 'No print', {'width': 128, 'height': 64, 'fill': {'color': '#FF0000'}})
    sheet.insert_textbox('F10', 'Hidden', {'width': 128, 'height': 64, 'fill': {'color': '#FF0000'}})
    book.close()

    with zipfile.ZipFile(path) as zin:
        items = [(item, zin.read(item.filename)) for item in zin.infolist()]
    with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as zout:
        for item, data in items:
            if item.filename == 'xl/drawings/drawing1.xml':
                xml = data.decode('utf-8')
                anchors = xml.split('</xdr:twoCellAnchor>')
                anchors[1] = anchors[1].replace('<a:xfrm>', '<a:xfrm rot="1800000">', 1)
                anchors[2] = anchors[2].replace('<xdr:clientData/>', '<xdr:clientData fPrintsWithSheet="0"/>', 1)
                anchors[3] = re.sub(r'(<xdr:cNvPr [^>]*?)/>', r'\1 hidden="1"/>', anchors[3], count=1)
                data = '</xdr:twoCellAnchor>'.join(anchors).encode('utf-8')
            zout.writestr(item, data)


if __name__ == '__main__':
    main()
