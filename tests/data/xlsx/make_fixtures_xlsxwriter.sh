#!/bin/sh
# Compiles make_fixtures_xlsxwriter.c against libxlsxwriter (libxlsxwriter-dev) and writes
# xlsxwriter_print.xlsx here, with a 16 x 16 red PNG made by
# tests/data/make_png.py.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$(dirname "$0")/../make_png.py" "$tmp/red.png"
cc -o "$tmp/make" "$here/make_fixtures_xlsxwriter.c" $(pkg-config --cflags --libs xlsxwriter)
"$tmp/make" "$here/xlsxwriter_print.xlsx" "$tmp/red.png"
