#!/usr/bin/env bash
# Speed of `pagrin-batch text` on one generated workbook of formatted cells (dates, yen,
# percentages, Japanese era dates), as a ratio to LibreOffice's "as shown" CSV export of the
# same file in the same run (target: at most 1/50, i.e. at least 50 times faster), and the
# peak memory of our run.
# Needs: a build in ./build (tools/setup.sh), python3-xlwt, libreoffice-calc-nogui.
# usage: bench/text_bench.sh [CELLS] [ROUNDS]     (defaults 100000 and 3)
# Prints, besides the readable lines, one line:
# RESULT<TAB>text<TAB>our s<TAB>libreoffice-csv<TAB>its s<TAB>our s / its s<TAB>our peak KiB
set -euo pipefail
cd "$(dirname "$0")/.."
cells=${1:-100000}
rounds=${2:-3}
batch=${PAGRIN_BUILD:-build}/cli/pagrin-batch
data=build/bench-data
book=$data/text_$cells.xls
[ -x "$batch" ] || { echo "build first: tools/setup.sh" >&2; exit 2; }
mkdir -p "$data"
[ -f "$book" ] || /usr/bin/python3 bench/make_text_workbook.py "$book" "$cells"

. bench/lib.sh

cat "$book" >/dev/null
times=() cpus=()
for _ in $(seq "$rounds"); do
    read -r wall cpu peak < <(measure "$batch" text "$book")
    times+=("$wall") cpus+=("$cpu")
done
ours=$(printf '%s\n' "${times[@]}" | median)
ours_cpu=$(printf '%s\n' "${cpus[@]}" | median)

read -r lo lo_cpu < <(lo_csv "$book" '44,34,76,1,,0,false,true,true,false,false,-1')
ratio="-"
[ "$lo" = "-" ] || ratio=$(echo "$ours / $lo" | bc -l)

printf 'text of %d formatted cells: pagrin-batch %.3f s, %.3f s of CPU (medians of %d), peak %d KiB\n' \
    "$cells" "$ours" "$ours_cpu" "$rounds" "$peak"
[ "$lo" = "-" ] || printf 'LibreOffice CSV export %.3f s, %.3f s of CPU: pagrin-batch is %.1f times faster (%.1f by CPU time; target: at least 50)\n' \
    "$lo" "$lo_cpu" "$(echo "$lo / $ours" | bc -l)" "$(echo "$lo_cpu / $ours_cpu" | bc -l)"
printf 'RESULT\ttext\t%s\tlibreoffice-csv\t%s\t%s\t%d\n' "$(fmt "$ours")" "$(fmt "$lo")" "$(fmt "$ratio")" "$peak"
