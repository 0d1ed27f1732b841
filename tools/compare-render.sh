#!/usr/bin/env bash
# Renders workbooks both ways, for a person to compare: our printout (PrintOut on a "pdf:"
# printer, every visible sheet) and LibreOffice's PDF export of the same file; page N of each
# goes side by side into OUT_DIR/<workbook>-pN.png (ours on the left).
# Needs: a build in ./build (targets pagrin-batch or print-sheets), libreoffice-calc-nogui,
# poppler-utils, python3.
# PAGRIN_COMPARE_DPI sets the pictures' resolution (default 60 dots per inch).
# usage: tools/compare-render.sh OUT_DIR [PAGES] FILE.xls|FILE.xlsx...
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { sed -n 's/^# usage: //p' "$0" >&2; exit 2; }
out=$1; shift
pages=2
if [[ $1 =~ ^[0-9]+$ ]]; then pages=$1; shift; fi
build=${PAGRIN_BUILD:-build}
dpi=${PAGRIN_COMPARE_DPI:-60}
command -v soffice >/dev/null || { echo "LibreOffice (soffice) is not installed" >&2; exit 2; }
command -v pdftoppm >/dev/null || { echo "pdftoppm (poppler-utils) is not installed" >&2; exit 2; }

mkdir -p "$out"
work=$(mktemp -d /tmp/pagrin-compare.XXXXXX)
trap 'rm -rf "$work"' EXIT
profile=$work/lo-profile
mkdir -p "$profile/user"
# A fresh LibreOffice profile of our own, with the Japanese locale for shown text.
cat >"$profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/L10N"><prop oor:name="ooSetupSystemLocale" oor:op="fuse"><value>ja-JP</value></prop></item>
</oor:items>
XCU

# Ours: one merged PDF of the workbook's printouts, pages in print order.
print_ours() {
    local book=$1 pdf=$2
    # Not a pipe into grep -q: under pipefail the usage's exit status, or grep closing the
    # pipe early, would send every workbook to the fallback.
    if [ -x "$build/cli/pagrin-batch" ] && "$build/cli/pagrin-batch" --help 2>&1 | grep -c -- '--merged-pdf' >/dev/null; then
        "$build/cli/pagrin-batch" run --pattern print --merged-pdf "$pdf" "$book" >/dev/null
    else
        "$build/tests/engine/print-sheets" --printer "merged-pdf:$pdf" "$book"
    fi
}

for book in "$@"; do
    # An .xls keeps its stem in the picture's name, other workbooks their extension too (a
    # fixture often comes in both formats); LibreOffice names its PDF after the stem.
    name=$(basename "$book" .xls)
    stem=${name%.*}
    [ "$name" = "$(basename "$book")" ] || stem=$name
    print_ours "$book" "$work/$name-ours.pdf"
    soffice -env:UserInstallation=file://$profile --headless --convert-to pdf --outdir "$work/lo" "$book" >/dev/null 2>&1
    for p in $(seq "$pages"); do
        pdftoppm -r "$dpi" -f "$p" -l "$p" -singlefile "$work/$name-ours.pdf" "$work/ours" 2>/dev/null || continue
        pdftoppm -r "$dpi" -f "$p" -l "$p" -singlefile "$work/lo/$stem.pdf" "$work/lo-page" 2>/dev/null || continue
        /usr/bin/python3 tools/montage.py "$work/ours.ppm" "$work/lo-page.ppm" "$out/$name-p$p.png"
        echo "$out/$name-p$p.png"
    done
done
