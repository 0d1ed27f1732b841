#!/bin/sh
# Compiles make_comment_fixtures_xlsxwriter.c against libxlsxwriter (libxlsxwriter-dev) and
# writes xlsxwriter_comments.xlsx here. libxlsxwriter has no call for how comments print, so
# the pageSetup of each sheet then gets its cellComments attribute (ECMA-376 §18.3.1.63):
# "AsDisplayed" asDisplayed, "AtEnd" atEnd. Needs python3 (standard library only).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cc -o "$tmp/make" "$here/make_comment_fixtures_xlsxwriter.c" $(pkg-config --cflags --libs xlsxwriter)
"$tmp/make" "$tmp/raw.xlsx"
python3 - "$tmp/raw.xlsx" "$here/xlsxwriter_comments.xlsx" <<'PY'
import sys, zipfile
modes = {"xl/worksheets/sheet1.xml": "asDisplayed", "xl/worksheets/sheet2.xml": "atEnd"}
with zipfile.ZipFile(sys.argv[1]) as src, zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as dst:
    for item in src.infolist():
        data = src.read(item.filename)
        if item.filename in modes:
            text = data.decode("utf-8")
            assert "<pageSetup " in text
            text = text.replace("<pageSetup ", '<pageSetup cellComments="%s" ' % modes[item.filename], 1)
            data = text.encode("utf-8")
        dst.writestr(item, data)
PY
