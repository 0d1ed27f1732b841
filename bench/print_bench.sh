#!/usr/bin/env bash
# Printing benchmark, as ratios against a baseline run in the same invocation:
#  1. pages rendered to PDF per second: our engine printing COUNT generated workbooks (every
#     visible sheet, PrintOut on a "pdf:FOLDER" printer) against LibreOffice converting the
#     same workbooks to PDF; the ratio is LibreOffice's seconds per page over ours;
#  2. peak memory while printing one sheet of PAGES pages (pages are streamed to the file,
#     never all held), beside the peak of printing a one-page sheet.
# Times are CPU seconds (user + system, children included) from GNU time: the machine may be
# shared, and waiting for a processor is no cost of either program; wall seconds are shown too.
# Needs: a build in ./build with the target print-sheets, python3-xlwt, poppler-utils, GNU time
# (package time), libreoffice-calc-nogui (skipped with a note when missing).
# usage: bench/print_bench.sh [COUNT] [PAGES]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-20}
pages=${2:-10000}
printer=${PAGRIN_BUILD:-build}/tests/engine/print-sheets
data=build/bench-data/print
[ -x "$printer" ] || { echo "build first: ninja -C build print-sheets" >&2; exit 2; }

mkdir -p "$data"
if [ "$(ls "$data"/books 2>/dev/null | wc -l)" -ne "$count" ]; then
    rm -rf "$data/books"
    /usr/bin/python3 bench/make_workbooks.py "$data/books" "$count" 30
fi
[ -f "$data/long-$pages.xls" ] || /usr/bin/python3 bench/make_long_sheet.py "$data/long-$pages.xls" "$pages"
[ -f "$data/long-1.xls" ] || /usr/bin/python3 bench/make_long_sheet.py "$data/long-1.xls" 1

. bench/lib.sh  # pdf_pages; the measure below replaces its own
calc() { echo "$1" | bc -l; }
# Runs a command; sets cpu (user + system seconds), wall (seconds) and peak (KiB).
measure() {
    local stats
    stats=$(mktemp)
    /usr/bin/time -f '%e %U %S %M' -o "$stats" "$@" >/dev/null 2>&1
    read -r wall user sys peak <"$stats"
    rm -f "$stats"
    cpu=$(calc "$user + $sys")
}
[ -x /usr/bin/time ] || { echo "GNU time is needed (apt-get install time)" >&2; exit 2; }

echo "== pages rendered to PDF: $count workbooks =="
ours_dir=$(mktemp -d)
measure "$printer" --printer "pdf:$ours_dir" "$data"/books/*.xls  # one process, as LibreOffice below
ours_s=$cpu ours_peak=$peak
ours_pages=$(pdf_pages "$ours_dir")
rm -rf "$ours_dir"
ours_per_book=$(calc "$ours_s / $count")
echo "ours: $ours_pages pages in ${ours_s}s CPU (${wall}s wall), $(calc "$ours_pages / $ours_s" | xargs printf '%.1f') pages/s"

if command -v soffice >/dev/null; then
    lo_dir=$(mktemp -d)
    profile=/tmp/lo-printbench-$$
    measure soffice -env:UserInstallation=file://$profile --headless --convert-to pdf --outdir "$lo_dir" \
        "$data"/books/*.xls
    lo_s=$cpu
    lo_pages=$(pdf_pages "$lo_dir")
    rm -rf "$lo_dir" "$profile"
    lo_per_book=$(calc "$lo_s / $count")
    echo "LibreOffice: $lo_pages pages in ${lo_s}s CPU (${wall}s wall), $(calc "$lo_pages / $lo_s" | xargs printf '%.1f') pages/s"
    # Pages per second, ours over LibreOffice's: each side's own page count.
    ratio=$(calc "($ours_pages / $ours_s) / ($lo_pages / $lo_s)" | xargs printf '%.2f')
    printf 'RESULT\tprint_to_pdf\t%.4f\tlibreoffice_pdf_export\t%.4f\t%s\t%s\n' "$ours_per_book" "$lo_per_book" \
        "$ratio" "$ours_peak"
else
    echo "LibreOffice (soffice) is not installed: no baseline"
    printf 'RESULT\tprint_to_pdf\t%.4f\t-\t-\t-\t%s\n' "$ours_per_book" "$ours_peak"
fi

echo "== peak memory printing one sheet of $pages pages =="
long_dir=$(mktemp -d)
measure "$printer" --printer "pdf:$long_dir" "$data/long-$pages.xls"
long_s=$cpu long_peak=$peak
long_pages=$(pdf_pages "$long_dir")
long_size=$(du -k "$long_dir" | cut -f1)
rm -rf "$long_dir"
one_dir=$(mktemp -d)
measure "$printer" --printer "pdf:$one_dir" "$data/long-1.xls"
one_s=$cpu one_peak=$peak
rm -rf "$one_dir"
echo "$long_pages pages (${long_size} KiB of PDF) in ${long_s}s CPU, peak ${long_peak} KiB; one page: peak ${one_peak} KiB"
# Baseline: the same program printing a one-page sheet; the ratio is of peak memory.
mem_ratio=$(calc "$long_peak / $one_peak" | xargs printf '%.2f')
printf 'RESULT\tprint_%s_page_sheet\t%.4f\tone_page_sheet\t%.4f\t%s\t%s\n' "$pages" "$long_s" "$one_s" "$mem_ratio" \
    "$long_peak"
