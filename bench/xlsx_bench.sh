#!/usr/bin/env bash
# .xlsx benchmark: the page count of COUNT generated workbooks of about SIZE_KB each
# (pagrin-batch count) against `unzip -p` of the same files (the floor for reading a package)
# and against LibreOffice's PDF export of a few of them; their save (footer and first page
# number of every visible sheet, bench/save_driver.cpp) against cp; and the peak memory of
# counting one sheet of BIG_CELLS cells as a ratio to its sheet part's uncompressed size.
# Needs: a build in ./build, python3-openpyxl, unzip, GNU time; LibreOffice optional.
# usage: bench/xlsx_bench.sh [COUNT] [SIZE_KB] [BIG_CELLS]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000}
size_kb=${2:-100}
big_cells=${3:-1000000}
build=${PAGRIN_BUILD:-build}
batch=$build/cli/pagrin-batch
driver=$build/bench/pagrin_save_bench
data=$build/bench-xlsx
mkdir -p "$data"
if [ "$(ls "$data"/books 2>/dev/null | wc -l)" -ne "$count" ] || [ ! -f "$data/size-$size_kb" ]; then
    rm -rf "$data/books" "$data"/size-*
    /usr/bin/python3 bench/make_xlsx_workbooks.py "$data/books" "$count" "$size_kb"
    touch "$data/size-$size_kb"
fi
[ -f "$data/big-$big_cells.xlsx" ] || /usr/bin/python3 bench/make_xlsx_workbooks.py --big "$data/big-$big_cells.xlsx" "$big_cells"

now() { date +%s.%N; }
per() { echo "($2 - $1) / $count" | bc -l; }

t0=$(now); for f in "$data"/books/*.xlsx; do unzip -p "$f" >/dev/null; done; t1=$(now)
unzip_per=$(per "$t0" "$t1")
t0=$(now); rss=$(/usr/bin/time -f '%M' "$batch" count --quiet "$data"/books/*.xlsx 2>&1 >/dev/null | tail -n 1); t1=$(now)
count_per=$(per "$t0" "$t1")
printf 'count per workbook: %.6f s, unzip -p %.6f s, ratio %.2f (target: within 3)\n' "$count_per" "$unzip_per" \
    "$(echo "$count_per / $unzip_per" | bc -l)"
printf 'RESULT\txlsx_count (read floor)\t%.6f\tunzip -p\t%.6f\t%.3f\t%d\n' "$count_per" "$unzip_per" \
    "$(echo "$count_per / $unzip_per" | bc -l)" "$rss"

if command -v soffice >/dev/null; then
    sample=$(ls "$data"/books/*.xlsx | head -n 3)
    out=$(mktemp -d)
    t0=$(now); soffice --headless --convert-to pdf --outdir "$out" $sample >/dev/null 2>&1; t1=$(now)
    lo_per=$(echo "($t1 - $t0) / 3" | bc -l)
    rm -rf "$out"
    printf 'RESULT\txlsx_count\t%.6f\tLibreOffice\t%.6f\t%.6f\t%d\n' "$count_per" "$lo_per" \
        "$(echo "$count_per / $lo_per" | bc -l)" "$rss"
fi

if [ -x "$driver" ]; then
    rm -rf "$data/work"
    t0=$(now); cp -r "$data/books" "$data/work"; t1=$(now)
    cp_per=$(per "$t0" "$t1")
    t0=$(now); save_rss=$(/usr/bin/time -f '%M' "$driver" "$data"/work/*.xlsx 2>&1 >/dev/null | tail -n 1); t1=$(now)
    save_per=$(per "$t0" "$t1")
    printf 'RESULT\txlsx_save_footer_first_page\t%.6f\tcp\t%.6f\t%.2f\t%d\n' "$save_per" "$cp_per" \
        "$(echo "$save_per / $cp_per" | bc -l)" "$save_rss"
    rm -rf "$data/work"
fi

big=$data/big-$big_cells.xlsx
part=$(unzip -p "$big" xl/worksheets/sheet1.xml | wc -c)
t0=$(now); big_rss=$(/usr/bin/time -f '%M' "$batch" count --quiet "$big" 2>&1 >/dev/null | tail -n 1); t1=$(now)
idle_rss=$(/usr/bin/time -f '%M' "$batch" --help 2>&1 >/dev/null | tail -n 1)
t2=$(now); unzip -p "$big" >/dev/null; t3=$(now)
printf 'one sheet of %d cells (%d KB of XML): count %.3f s, unzip -p %.3f s; peak RSS %d KB (program alone %d KB), above the program alone %.2f x the part (target: under 3)\n' \
    "$big_cells" $((part / 1024)) "$(echo "$t1 - $t0" | bc -l)" "$(echo "$t3 - $t2" | bc -l)" "$big_rss" "$idle_rss" \
    "$(echo "($big_rss - $idle_rss) * 1024 / $part" | bc -l)"
printf 'RESULT\txlsx_count_big_sheet\t%.6f\tunzip -p\t%.6f\t%.2f\t%d\n' "$(echo "$t1 - $t0" | bc -l)" \
    "$(echo "$t3 - $t2" | bc -l)" "$(echo "($t1 - $t0) / ($t3 - $t2)" | bc -l)" "$big_rss"
