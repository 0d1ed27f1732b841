#!/bin/sh
# Writes the formula fixtures and what LibreOffice computes for them:
#   sh tests/data/formulas/make_formula_fixtures.sh
# xlwt_formulas.xls (python3-xlwt), writeexcel_formulas.xls (Spreadsheet::WriteExcel) and
# openpyxl_formulas.xlsx (python3-openpyxl) hold formulas without results. LibreOffice (headless, a fresh profile in the ja-JP locale)
# calculates them; its results go to expected.tsv:
#   file <TAB> sheet <TAB> row <TAB> col <TAB> type <TAB> value
# (type: n number, s text, b Boolean, e error code).
set -eu
cd "$(dirname "$0")"
/usr/bin/python3 make_xlwt_formulas.py
perl make_writeexcel_formulas.pl
/usr/bin/python3 make_openpyxl_formulas.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/profile/user"
cat > "$work/profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>ja-JP</value></prop></item>
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooLocale" oor:op="fuse"><value>ja</value></prop></item>
</oor:items>
XCU
# LibreOffice's own .xls export writes 0 for every text result of a formula, so the results
# are read from its CSV export of every sheet, with full-precision values (not as shown).
csv='csv:Text - txt - csv (StarCalc):44,34,76,1,,1041,false,true,false,false,false,-1'
for file in xlwt_formulas.xls writeexcel_formulas.xls openpyxl_formulas.xlsx; do
    mkdir -p "$work/${file%.*}"
    soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to "$csv" \
        --outdir "$work/${file%.*}" "$file" >/dev/null 2>&1
done
# The same workbook saved by LibreOffice: its repeated formulas become shared formulas.
soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to xls \
    --outdir "$work/lo" xlwt_formulas.xls >/dev/null 2>&1
cp "$work/lo/xlwt_formulas.xls" lo_xlwt_formulas.xls
# And as .xlsx: formula texts as LibreOffice writes them, each with the result it calculated.
soffice "-env:UserInstallation=file://$work/profile" --headless --convert-to xlsx \
    --outdir "$work/lo" xlwt_formulas.xls >/dev/null 2>&1
cp "$work/lo/xlwt_formulas.xlsx" lo_xlwt_formulas.xlsx
/usr/bin/python3 - "$work" > expected.tsv <<'PY'
import csv, sys, openpyxl, xlrd
work = sys.argv[1]
errors = {'#NULL!': 0, '#DIV/0!': 7, '#VALUE!': 15, '#REF!': 23, '#NAME?': 29, '#NUM!': 36, '#N/A': 42}
# Sheet order and names from each fixture itself, through python3-xlrd and python3-openpyxl.
books = [('xlwt_formulas.xls', xlrd.open_workbook('xlwt_formulas.xls').sheet_names()),
         ('writeexcel_formulas.xls', xlrd.open_workbook('writeexcel_formulas.xls').sheet_names()),
         ('openpyxl_formulas.xlsx', openpyxl.load_workbook('openpyxl_formulas.xlsx').sheetnames)]
for file, sheets in books:
    name = file.rsplit('.', 1)[0]
    for sheet in sheets:
        if sheet == 'Clock':
            continue  # volatile: the tests hold the clock instead
        with open('%s/%s/%s-%s.csv' % (work, name, name, sheet), encoding='utf-8') as f:
            for r, row in enumerate(csv.reader(f)):
                for c, text in enumerate(row):
                    if text == '':
                        continue
                    if text in ('TRUE', 'FALSE'):
                        kind, value = 'b', str(int(text == 'TRUE'))
                    elif text in errors:
                        kind, value = 'e', str(errors[text])
                    else:
                        try:
                            kind, value = 'n', repr(float(text))
                        except ValueError:
                            kind, value = 's', text
                    print('%s\t%s\t%d\t%d\t%s\t%s' % (file, sheet, r, c, kind, value))
PY
