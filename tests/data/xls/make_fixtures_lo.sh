#!/bin/sh
# Writes the LibreOffice-made fixtures from the .fods beside this script:
#   sh tests/data/xls/make_fixtures_lo.sh
# lo_japanese.xls: BIFF8 by LibreOffice's own writer.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
profile="-env:UserInstallation=file://$work/profile"
soffice "$profile" --headless --convert-to xls --outdir "$work" lo_japanese.fods >/dev/null
mv "$work/lo_japanese.xls" lo_japanese.xls
