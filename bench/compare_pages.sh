#!/usr/bin/env bash
# Prints, per workbook, the total page count of its visible sheets by pagrin-batch and the page
# count of the PDF that LibreOffice exports from it. Differences are listed, not hidden; see
# docs/formats/page-layout.md for why the two lay pages out differently.
# usage: bench/compare_pages.sh FILE.xls...
set -uo pipefail
cd "$(dirname "$0")/.."
batch=${PAGRIN_BUILD:-build}/cli/pagrin-batch
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%-40s %8s %12s %s\n' workbook pagrin libreoffice note
for f in "$@"; do
    ours=$("$batch" count "$f" 2>/dev/null | awk '/^total/ {print $2}')
    soffice --headless --convert-to pdf --outdir "$out" "$f" >/dev/null 2>&1
    pdf="$out/$(basename "${f%.*}").pdf"
    theirs=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
    note=""
    [ -z "$ours" ] && note="pagrin-batch refused the file"
    [ -z "$theirs" ] && note="${note:+$note; }no PDF from LibreOffice"
    [ -n "$ours" ] && [ -n "$theirs" ] && [ "$ours" != "$theirs" ] && note="differs"
    printf '%-40s %8s %12s %s\n' "$(basename "$f")" "${ours:--}" "${theirs:--}" "$note"
done
