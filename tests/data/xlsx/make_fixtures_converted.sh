#!/bin/sh
# Converts the .xls fixtures that LibreOffice opens cleanly to .xlsx with LibreOffice (a fresh
# profile with a Japanese locale), writing lo_<name>.xlsx here (a name that starts with lo_
# keeps one), and a few with Gnumeric's ssconvert, writing gnumeric_<name>.xlsx. README.md says
# why each .xls left out is left out.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
xls="$here/../xls"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/profile/user" "$tmp/out"
cat > "$tmp/profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>ja-JP</value></prop></item>
</oor:items>
XCU
lo_names="customview external_print_area gnumeric95_pagesetup gnumeric_book lo_condfmt lo_japanese
lo_printareas nosetup_sheet print_book_a print_book_b writeexcel_blank_pages writeexcel_comments
writeexcel_drawing_only writeexcel_form writeexcel_formats writeexcel_pictures writeexcel_print
writeexcel_printed xlwt_dates1904 xlwt_formats xlwt_pagesetup xlwt_ranges xlwt_render xlwt_visibility"
# One LibreOffice run converts them all.
set --
for name in $lo_names; do set -- "$@" "$xls/$name.xls"; done
libreoffice -env:UserInstallation="file://$tmp/profile" --headless --convert-to xlsx --outdir "$tmp/out" "$@" \
    >/dev/null 2>&1
for name in $lo_names; do
    cp "$tmp/out/$name.xlsx" "$here/lo_${name#lo_}.xlsx"
done
for name in gnumeric_book lo_printareas lo_japanese xlwt_pagesetup xlwt_ranges; do
    ssconvert --export-type=Gnumeric_Excel:xlsx2 "$xls/$name.xls" "$here/gnumeric_${name#gnumeric_}.xlsx" >/dev/null 2>&1
done
