#!/usr/bin/python3
# Writes xml_effects.xlsx by hand, with Python's zipfile, following ECMA-376 Part 1 (§20.1.8
# blip effects and srcRect, §20.1.8.49 outerShdw, §21.1.2.1.28 prstTxWarp), for what only the
# spreadsheet application itself writes. Sheet "Effects"; the picture is make_lo_effects.py's
# four squares (red, green over blue, yellow), stretched over each block:
#   B2:C5   its green made transparent (a:clrChange from 00FF00 to a colour of no opacity)
#   E2:F5   in grey (a:grayscl)
#   B8:C11  with srcRect l="-50000": half its width of empty room on its left
#   E8:F11  a red rectangle with a blue shadow of half opacity, 8.5 pt right and down
#   B14:F17 WordArt "WordArt", bold 40 pt red, warped as plain text (a:prstTxWarp textPlain)
#   B20:D21 a yellow rectangle whose shadow is 2^31 EMU away (off every page)
#   H2:J5   a text box "Shrunk", 40 pt, that the application shrank to 62.5 % to fit
#           (a:normAutofit fontScale="62500")
#   Python 3 only (tests/data/minimal_xlsx.py writes the package around the drawing).   python3 tests/data/shapes/make_xml_effects.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..'))
import minimal_xlsx  # noqa: E402
from quadrants import quadrant_png_bytes  # noqa: E402

REL = minimal_xlsx.REL
XDR = 'http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing'
A = 'http://schemas.openxmlformats.org/drawingml/2006/main'


def anchor(first, last, body):
    """A two-cell anchor from the top-left of cell (col, row) `first` to the bottom-right of `last`."""
    return ('<xdr:twoCellAnchor><xdr:from><xdr:col>%d</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>%d</xdr:row>'
            '<xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>%d</xdr:col><xdr:colOff>0</xdr:colOff>'
            '<xdr:row>%d</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to>%s<xdr:clientData/></xdr:twoCellAnchor>'
            % (first[0], first[1], last[0] + 1, last[1] + 1, body))


def picture(pid, blip_effects='', src_rect=''):
    return ('<xdr:pic><xdr:nvPicPr><xdr:cNvPr id="%d" name="Picture %d"/><xdr:cNvPicPr/></xdr:nvPicPr>'
            '<xdr:blipFill><a:blip r:embed="rId1">%s</a:blip>%s<a:stretch><a:fillRect/></a:stretch></xdr:blipFill>'
            '<xdr:spPr><a:prstGeom prst="rect"><a:avLst/></a:prstGeom></xdr:spPr></xdr:pic>'
            % (pid, pid, blip_effects, src_rect))


def rectangle(pid, fill, shadow):
    return ('<xdr:sp><xdr:nvSpPr><xdr:cNvPr id="%d" name="Rectangle %d"/><xdr:cNvSpPr/></xdr:nvSpPr><xdr:spPr>'
            '<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:solidFill><a:srgbClr val="%s"/></a:solidFill>'
            '<a:ln><a:noFill/></a:ln><a:effectLst>%s</a:effectLst></xdr:spPr></xdr:sp>' % (pid, pid, fill, shadow))


WORDART = ('<xdr:sp><xdr:nvSpPr><xdr:cNvPr id="9" name="WordArt 9"/><xdr:cNvSpPr txBox="1"/></xdr:nvSpPr>'
           '<xdr:spPr><a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:noFill/></xdr:spPr>'
           '<xdr:txBody><a:bodyPr wrap="none" fromWordArt="1" anchor="ctr"><a:prstTxWarp prst="textPlain">'
           '<a:avLst><a:gd name="adj" fmla="val 50000"/></a:avLst></a:prstTxWarp><a:spAutoFit/></a:bodyPr>'
           '<a:lstStyle/><a:p><a:pPr algn="ctr"/><a:r><a:rPr lang="en-US" sz="4000" b="1"><a:ln w="9525">'
           '<a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:ln><a:solidFill><a:srgbClr val="FF0000"/>'
           '</a:solidFill></a:rPr><a:t>WordArt</a:t></a:r></a:p></xdr:txBody></xdr:sp>')


SHRUNK = ('<xdr:sp><xdr:nvSpPr><xdr:cNvPr id="10" name="TextBox 10"/><xdr:cNvSpPr txBox="1"/></xdr:nvSpPr>'
          '<xdr:spPr><a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:noFill/></xdr:spPr>'
          '<xdr:txBody><a:bodyPr><a:normAutofit fontScale="62500" lnSpcReduction="20000"/></a:bodyPr><a:lstStyle/>'
          '<a:p><a:r><a:rPr lang="en-US" sz="4000"/><a:t>Shrunk</a:t></a:r></a:p></xdr:txBody></xdr:sp>')


def drawing():
    green_clear = ('<a:clrChange><a:clrFrom><a:srgbClr val="00FF00"/></a:clrFrom><a:clrTo><a:srgbClr val="00FF00">'
                   '<a:alpha val="0"/></a:srgbClr></a:clrTo></a:clrChange>')
    blue_shadow = ('<a:outerShdw dist="107950" dir="2700000" algn="tl" rotWithShape="0"><a:srgbClr val="0000FF">'
                   '<a:alpha val="50000"/></a:srgbClr></a:outerShdw>')
    far_shadow = '<a:outerShdw dist="2147483647" dir="2700000"><a:srgbClr val="000000"/></a:outerShdw>'
    anchors = [
        anchor((1, 1), (2, 4), picture(2, green_clear)),
        anchor((4, 1), (5, 4), picture(3, '<a:grayscl/>')),
        anchor((1, 7), (2, 10), picture(4, '', '<a:srcRect l="-50000"/>')),
        anchor((4, 7), (5, 10), rectangle(5, 'FF0000', blue_shadow)),
        anchor((1, 13), (5, 16), WORDART),
        anchor((1, 19), (3, 20), rectangle(6, 'FFFF00', far_shadow)),
        anchor((7, 1), (9, 4), SHRUNK),
    ]
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<xdr:wsDr xmlns:xdr="%s" xmlns:a="%s" '
            'xmlns:r="%s">%s</xdr:wsDr>' % (XDR, A, REL, ''.join(anchors)))


def main():
    minimal_xlsx.write(os.path.join(HERE, 'xml_effects.xlsx'), 'Effects', [('A1', 'effects'), ('J36', 'end')],
                       '<drawing r:id="rId1"/>', [('rId1', 'drawing', '../drawings/drawing1.xml')],
                       {'xl/drawings/drawing1.xml': drawing(),
                        'xl/drawings/_rels/drawing1.xml.rels': minimal_xlsx.relationships(
                            [('rId1', 'image', '../media/image1.png')]),
                        'xl/media/image1.png': quadrant_png_bytes()},
                       {'/xl/drawings/drawing1.xml': minimal_xlsx.OOXML + 'drawing+xml'}, [('png', 'image/png')])


if __name__ == '__main__':
    main()
