#!/bin/sh
# Converts some .xls fixtures to .xlsx with LibreOffice (a fresh profile with a Japanese locale)
# and Gnumeric's ssconvert, writing lo_*.xlsx and gnumeric_*.xlsx here.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
xls="$here/../xls"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/profile/user"
cat > "$tmp/profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>ja-JP</value></prop></item>
</oor:items>
XCU
for name in xlwt_pagesetup lo_printareas writeexcel_comments; do
    libreoffice -env:UserInstallation="file://$tmp/profile" --headless --convert-to xlsx --outdir "$tmp" "$xls/$name.xls" >/dev/null 2>&1
    cp "$tmp/$name.xlsx" "$here/lo_${name#lo_}.xlsx"
done
ssconvert --export-type=Gnumeric_Excel:xlsx2 "$xls/gnumeric_book.xls" "$here/gnumeric_book.xlsx" >/dev/null 2>&1
