#!/usr/bin/env bash
# Calculating formulas: `pagrin-batch text` of a generated .xlsx of FORMULAS formulas written
# without results (SUM over ranges, VLOOKUP, IF chains, a running total), which shows every
# value and so calculates every formula, as a ratio to LibreOffice's CSV export of the same file
# (which must calculate them too; target: at least 20 times faster); and `pagrin-batch count` of
# the same file, which must not calculate anything (it costs what counting any sheet of that
# size costs).
# Needs: a build in ./build (tools/setup.sh), python3-openpyxl, libreoffice-calc-nogui.
# usage: bench/formula_bench.sh [FORMULAS] [ROUNDS]     (defaults 100000 and 3)
# Prints, besides the readable lines, two lines:
# RESULT<TAB>formulas<TAB>our s<TAB>libreoffice-csv<TAB>its s<TAB>ratio<TAB>our peak KiB
# RESULT<TAB>count (formula sheet)<TAB>our s<TAB>-<TAB>-<TAB>-<TAB>our peak KiB
set -euo pipefail
cd "$(dirname "$0")/.."
formulas=${1:-100000}
rounds=${2:-3}
batch=${PAGRIN_BUILD:-build}/cli/pagrin-batch
data=build/bench-data
book=$data/formulas_$formulas.xlsx
[ -x "$batch" ] || { echo "build first: tools/setup.sh" >&2; exit 2; }
mkdir -p "$data"
[ -f "$book" ] || /usr/bin/python3 bench/make_formula_workbook.py "$book" "$formulas"
. bench/lib.sh

cat "$book" >/dev/null
times=() cpus=() counts=()
for _ in $(seq "$rounds"); do
    read -r wall cpu peak < <(measure "$batch" text --sheet Calc "$book")
    times+=("$wall") cpus+=("$cpu")
    read -r wall _ count_peak < <(measure "$batch" count --quiet "$book")
    counts+=("$wall")
done
ours=$(printf '%s\n' "${times[@]}" | median)
ours_cpu=$(printf '%s\n' "${cpus[@]}" | median)
count=$(printf '%s\n' "${counts[@]}" | median)

read -r lo lo_cpu < <(lo_csv "$book" '44,34,76,1,,0,false,true,false,false,false,2')
ratio="-"
[ "$lo" = "-" ] || ratio=$(echo "$ours / $lo" | bc -l)

printf '%d formulas calculated and shown: pagrin-batch %.3f s, %.3f s of CPU (medians of %d), peak %d KiB\n' \
    "$formulas" "$ours" "$ours_cpu" "$rounds" "$peak"
printf 'counting the pages of the same workbook: %.3f s, peak %d KiB\n' "$count" "$count_peak"
[ "$lo" = "-" ] || printf 'LibreOffice CSV export %.3f s, %.3f s of CPU: pagrin-batch is %.1f times faster (%.1f by CPU time; target: at least 20)\n' \
    "$lo" "$lo_cpu" "$(echo "$lo / $ours" | bc -l)" "$(echo "$lo_cpu / $ours_cpu" | bc -l)"
printf 'RESULT\tformulas\t%s\tlibreoffice-csv\t%s\t%s\t%d\n' "$(fmt "$ours")" "$(fmt "$lo")" "$(fmt "$ratio")" "$peak"
printf 'RESULT\tcount (formula sheet)\t%s\t-\t-\t-\t%d\n' "$(fmt "$count")" "$count_peak"
