#!/bin/sh
# Writes the LibreOffice-made fixtures from the .fods beside this script:
#   sh tests/data/xls/make_fixtures_lo.sh
# lo_japanese.xls, lo_printareas.xls, lo_condfmt.xls: BIFF8 by LibreOffice's own writer.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="-env:UserInstallation=file://$work/profile"
for name in lo_japanese lo_printareas lo_condfmt; do
    soffice "$profile" --headless --convert-to xls --outdir "$work" "$name.fods" >/dev/null
    mv "$work/$name.xls" "$name.xls"
done
