#!/usr/bin/env bash
# Saving benchmark: set a centre footer and the first page number of every visible sheet in
# COUNT generated workbooks of about SIZE_KB each and save them (bench/save_driver.cpp, the
# engine's automation objects, every save flushed to disk and renamed into place), against cp
# of the same files in the same run; then the peak memory of saving one BIG_MB workbook as a
# ratio to its size.
# Needs: a build in ./build with the target pagrin_save_bench, python3-xlwt, GNU time.
# usage: bench/save_bench.sh [COUNT] [SIZE_KB] [BIG_MB]
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000}
size_kb=${2:-100}
big_mb=${3:-20}
driver=${PAGRIN_BUILD:-build}/bench/pagrin_save_bench
[ -x "$driver" ] || { echo "build first: ninja -C build pagrin_save_bench" >&2; exit 2; }
data=build/bench-save
mkdir -p "$data"
if [ "$(ls "$data"/books 2>/dev/null | wc -l)" -ne "$count" ] || [ ! -f "$data/size-$size_kb" ]; then
    rm -rf "$data/books" "$data"/size-*
    /usr/bin/python3 bench/make_workbooks.py "$data/books" "$count" "$size_kb"
    touch "$data/size-$size_kb"
fi
[ -f "$data/big-$big_mb.xls" ] || /usr/bin/python3 bench/make_workbooks.py --big "$data/big-$big_mb.xls" "$big_mb"

now() { date +%s.%N; }
median() { sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# Each round saves fresh copies, so every save changes its file; the copy itself is the cp baseline.
# Every save is flushed to disk (fsync) before it is renamed into place, cp flushes nothing:
# the wall-clock ratio mostly measures the disk's flush time. The processor time (user +
# system) of both is reported beside it.
rounds=3
cp_times=() ours_times=() ours_rss=() cp_cpu=() ours_cpu=()
for _ in $(seq "$rounds"); do
    rm -rf "$data/work"
    t0=$(now); cpu=$(/usr/bin/time -f '%U %S' cp -r "$data/books" "$data/work" 2>&1 | tail -n 1); t1=$(now)
    cp_times+=("$(echo "$t1 - $t0" | bc -l)")
    cp_cpu+=("$(echo "$cpu" | awk '{print $1 + $2}')")
    t0=$(now)
    stats=$(/usr/bin/time -f '%M %U %S' "$driver" "$data"/work/*.xls 2>&1 >/dev/null | tail -n 1)
    t1=$(now)
    ours_times+=("$(echo "$t1 - $t0" | bc -l)")
    ours_rss+=("$(echo "$stats" | awk '{print $1}')")
    ours_cpu+=("$(echo "$stats" | awk '{print $2 + $3}')")
done
per() { echo "$(printf '%s\n' "$@" | median) / $count" | bc -l; }
cp_per=$(per "${cp_times[@]}")
ours_per=$(per "${ours_times[@]}")
cp_cpu_per=$(per "${cp_cpu[@]}")
ours_cpu_per=$(per "${ours_cpu[@]}")
rss=$(printf '%s\n' "${ours_rss[@]}" | median)
ratio=$(echo "$ours_per / $cp_per" | bc -l)
cpu_ratio=$(echo "$ours_cpu_per / ($cp_cpu_per + 0.0000001)" | bc -l)
printf 'per workbook (median of %d rounds): save %.6f s, cp %.6f s, ratio %.2f (target: at most 3)\n' \
    "$rounds" "$ours_per" "$cp_per" "$ratio"
printf 'processor time per workbook: save %.6f s, cp %.6f s, ratio %.2f\n' "$ours_cpu_per" "$cp_cpu_per" "$cpu_ratio"
printf 'RESULT\tsave_footer_first_page\t%.6f\tcp\t%.6f\t%.2f\t%d\n' "$ours_per" "$cp_per" "$ratio" "$rss"
printf 'RESULT\tsave_footer_first_page_cpu\t%.6f\tcp\t%.6f\t%.2f\t%d\n' "$ours_cpu_per" "$cp_cpu_per" "$cpu_ratio" "$rss"

# The check before a file is replaced (read back, compared with the workbook) alone, on the
# same workbooks: its share of a save's processor time.
check_cpu=()
for _ in $(seq "$rounds"); do
    stats=$(/usr/bin/time -f '%U %S' "$driver" --read-back-only "$data"/books/*.xls 2>&1 >/dev/null | tail -n 1)
    check_cpu+=("$(echo "$stats" | awk '{print $1 + $2}')")
done
check_cpu_per=$(per "${check_cpu[@]}")
printf 'read-back check per workbook: %.6f s of processor time, %.0f%% of a save'"'"'s\n' "$check_cpu_per" \
    "$(echo "100 * $check_cpu_per / $ours_cpu_per" | bc -l)"
printf 'RESULT\tsave_read_back_check_cpu\t%.6f\tsave\t%.6f\t%.2f\t%d\n' "$check_cpu_per" "$ours_cpu_per" \
    "$(echo "$check_cpu_per / $ours_cpu_per" | bc -l)" "$rss"

# Peak memory for one large workbook; the driver's footprint with no workbook is shown beside it.
cp "$data/big-$big_mb.xls" "$data/big-work.xls"
big=$(stat -c %s "$data/big-work.xls")
t0=$(now)
big_rss=$(/usr/bin/time -f '%M' "$driver" "$data/big-work.xls" 2>&1 >/dev/null | tail -n 1)
t1=$(now)
idle_rss=$(/usr/bin/time -f '%M' "$driver" 2>&1 >/dev/null | tail -n 1)
t2=$(now); cp "$data/big-$big_mb.xls" "$data/big-copy.xls"; t3=$(now)
printf 'one %d KB workbook: peak RSS %d KB (driver alone %d KB), ratio to the file %.2f, above the driver alone %.2f (target: under 3)\n' \
    $((big / 1024)) "$big_rss" "$idle_rss" "$(echo "$big_rss * 1024 / $big" | bc -l)" \
    "$(echo "($big_rss - $idle_rss) * 1024 / $big" | bc -l)"
big_s=$(echo "$t1 - $t0" | bc -l)
big_cp=$(echo "$t3 - $t2" | bc -l)
printf 'RESULT\tsave_large_workbook\t%.6f\tcp\t%.6f\t%.2f\t%d\n' "$big_s" "$big_cp" "$(echo "$big_s / $big_cp" | bc -l)" "$big_rss"
rm -f "$data/big-work.xls" "$data/big-copy.xls"
