#!/usr/bin/python3
# Writes xml_no_row_format.xlsx by hand (tests/data/minimal_xlsx.py), as generators that write the
# least ECMA-376 allows do: no sheetFormatPr (§18.3.1.81), so no default row height, and a Normal
# style font of ＭＳ Ｐゴシック 11. Sheet "Rows": A1, A5 and A40 hold text.
#   python3 tests/data/xlsx/make_no_row_format.py
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
import minimal_xlsx  # noqa: E402

STYLES = (minimal_xlsx.HEAD + '<styleSheet xmlns="%s"><fonts count="1"><font><sz val="11"/>'
          '<name val="ＭＳ Ｐゴシック"/><family val="3"/><charset val="128"/></font></fonts><fills count="2"><fill>'
          '<patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>'
          '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
          '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
          '<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>'
          '<cellStyles count="1"><cellStyle name="標準" xfId="0" builtinId="0"/></cellStyles></styleSheet>'
          % minimal_xlsx.MAIN)

minimal_xlsx.write(os.path.join(HERE, 'xml_no_row_format.xlsx'), 'Rows',
                   [('A1', '見出し'), ('A5', '本文'), ('A40', '終わり')], '', [], {'xl/styles.xml': STYLES}, {})
