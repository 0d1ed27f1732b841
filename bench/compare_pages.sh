#!/usr/bin/env bash
# Prints, per workbook, the total page count of its visible sheets by pagrin-batch beside the
# page count of the PDF that LibreOffice exports from it. A difference is printed with its
# explanation from bench/page_count_notes.tsv; one without an explanation is marked UNEXPLAINED.
# Files that pagrin-batch refuses are listed with its message and not converted.
# usage: bench/compare_pages.sh FILE.xls...
set -uo pipefail
cd "$(dirname "$0")/.."
batch=${PAGRIN_BUILD:-build}/cli/pagrin-batch
notes=bench/page_count_notes.tsv
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%-28s %7s %12s  %s\n' workbook pagrin libreoffice note
for f in "$@"; do
    name=$(basename "$f")
    if ! ours=$("$batch" count "$f" 2>"$out/err" | awk '$1 == "total:" {print $2}'); then
        printf '%-28s %7s %12s  refused: %s\n' "$name" - - "$(head -n 1 "$out/err" | sed "s|: $f\$||")"
        continue
    fi
    soffice --headless --convert-to pdf --outdir "$out" "$f" >/dev/null 2>&1
    theirs=$(pdfinfo "$out/${name%.*}.pdf" 2>/dev/null | awk '/^Pages:/ {print $2}')
    note=""
    if [ -z "$theirs" ]; then
        note="no PDF from LibreOffice"
    elif [ "$ours" != "$theirs" ]; then
        note=$(awk -F '\t' -v n="$name" '$1 == n {print $2}' "$notes")
        note=${note:-UNEXPLAINED}
    fi
    printf '%-28s %7s %12s  %s\n' "$name" "$ours" "${theirs:--}" "$note"
done
