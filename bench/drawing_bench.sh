#!/usr/bin/env bash
# Printing drawings: `pagrin-batch run --pdf DIR` of a generated .xlsx (one sheet of 400 rows of
# numbers under 50 charts, column, line, pie, bar and scatter, and 200 text boxes), every page
# printed to PDF, as a ratio to LibreOffice's PDF export of the same file (target: at least 10
# times faster); then the same for a workbook of twice the rows and drawings, whose peak memory
# beside the first shows whether memory grows with the pages (it should not: pages are printed
# one after the other).
# Needs: a build in ./build (tools/setup.sh), python3-xlsxwriter, poppler-utils, GNU time,
# libreoffice-calc-nogui.
# usage: bench/drawing_bench.sh [ROUNDS]     (default 3)
# Prints, besides the readable lines, one line per workbook (SCALE 1 and 2):
# RESULT<TAB>print drawings xSCALE<TAB>our s<TAB>libreoffice-pdf<TAB>its s<TAB>ratio<TAB>our peak KiB
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}
batch=${PAGRIN_BUILD:-build}/cli/pagrin-batch
data=build/bench-data
[ -x "$batch" ] || { echo "build first: tools/setup.sh" >&2; exit 2; }
mkdir -p "$data"
. bench/lib.sh

for scale in 1 2; do
    book=$data/drawings_$scale.xlsx
    [ -f "$book" ] || /usr/bin/python3 bench/make_drawing_workbook.py "$book" "$scale"
    cat "$book" >/dev/null
    times=() cpus=() peaks=()
    for _ in $(seq "$rounds"); do
        out=$(mktemp -d)
        read -r wall cpu peak < <(measure "$batch" run --pdf "$out" "$book")
        pages=$(pdf_pages "$out")
        rm -rf "$out"
        times+=("$wall") cpus+=("$cpu") peaks+=("$peak")
    done
    ours=$(printf '%s\n' "${times[@]}" | median)
    ours_cpu=$(printf '%s\n' "${cpus[@]}" | median)
    peak=$(printf '%s\n' "${peaks[@]}" | median)

    read -r lo lo_cpu lo_peak lo_pages < <(lo_convert "$book" pdf)
    ratio="-"
    [ "$lo" = "-" ] || ratio=$(echo "$ours / $lo" | bc -l)

    printf '%d charts and %d text boxes on %s pages printed to PDF: pagrin-batch %.3f s, %.3f s of CPU (medians of %d), peak %d KiB\n' \
        $((50 * scale)) $((200 * scale)) "$pages" "$ours" "$ours_cpu" "$rounds" "$peak"
    [ "$lo" = "-" ] || printf 'LibreOffice PDF export (%s pages) %.3f s, %.3f s of CPU, peak %d KiB: pagrin-batch is %.1f times faster (%.1f by CPU time; target: at least 10)\n' \
        "$lo_pages" "$lo" "$lo_cpu" "$lo_peak" "$(echo "$lo / $ours" | bc -l)" "$(echo "$lo_cpu / $ours_cpu" | bc -l)"
    printf 'RESULT\tprint drawings x%d (%s pages)\t%s\tlibreoffice-pdf\t%s\t%s\t%d\n' \
        "$scale" "$pages" "$(fmt "$ours")" "$(fmt "$lo")" "$(fmt "$ratio")" "$peak"
done
