#!/bin/sh
# Writes openpyxl_filtered.xlsx (python3-openpyxl) and lo_filtered.xls (LibreOffice's .xls of
# it): sheet "Filtered" with item/amount in A1:B7 (amounts 1, 2, 4, 8, 16, 32), an AutoFilter
# over A1:B7 showing item "a" only, so that rows 3 and 5 (amounts 2 and 8) are hidden by the
# filter; below it B9 =SUBTOTAL(9,B2:B7), B10 =SUBTOTAL(109,B2:B7), B11 =SUM(B2:B7), and
# outside the filter B12 = 100 on a row hidden by hand, B13 = 200, B14 =SUBTOTAL(9,B12:B13),
# B15 =SUBTOTAL(109,B12:B13). The application gives 53, 53, 63, 300 and 200: SUBTOTAL leaves
# out rows a filter hides whatever its number, and rows hidden by hand only as 101-111.
#   sh tests/data/formulas/make_filter_fixtures.sh
set -eu
cd "$(dirname "$0")"
/usr/bin/python3 - <<'PY'
from openpyxl import Workbook

book = Workbook()
sheet = book.active
sheet.title = 'Filtered'
sheet.append(['item', 'amount'])
for item, amount in [('a', 1), ('b', 2), ('a', 4), ('b', 8), ('a', 16), ('a', 32)]:
    sheet.append([item, amount])
sheet.auto_filter.ref = 'A1:B7'
sheet.auto_filter.add_filter_column(0, ['a'])
for row in (3, 5):
    sheet.row_dimensions[row].hidden = True
sheet['B9'] = '=SUBTOTAL(9,B2:B7)'
sheet['B10'] = '=SUBTOTAL(109,B2:B7)'
sheet['B11'] = '=SUM(B2:B7)'
sheet['B12'] = 100
sheet.row_dimensions[12].hidden = True
sheet['B13'] = 200
sheet['B14'] = '=SUBTOTAL(9,B12:B13)'
sheet['B15'] = '=SUBTOTAL(109,B12:B13)'
book.save('openpyxl_filtered.xlsx')
PY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to xls \
    --outdir "$work" openpyxl_filtered.xlsx >/dev/null 2>&1
cp "$work/openpyxl_filtered.xls" lo_filtered.xls
