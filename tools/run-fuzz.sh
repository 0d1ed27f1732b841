#!/usr/bin/env bash
# Builds the workbook fuzzer with clang, libFuzzer, ASan and UBSan in build-fuzz/ and runs it
# for a bounded time over the .xls fixtures as seed corpus. Exits non-zero when the fuzzer
# finds a crash, a leak, undefined behaviour or an input that runs out of time or memory;
# the input that did it is left in build-fuzz/findings/.
#   tools/run-fuzz.sh [seconds]        (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DPAGRIN_BUILD_FUZZERS=ON -DPAGRIN_BUILD_TESTS=OFF -DPAGRIN_BUILD_BENCH=OFF >/dev/null
ninja -C build-fuzz -j2 workbook_fuzzer

corpus=build-fuzz/corpus
findings=build-fuzz/findings
mkdir -p "$corpus" "$findings"
cp tests/data/xls/*.xls "$corpus"/
build-fuzz/tests/fuzz/workbook_fuzzer "$corpus" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=131072 \
    -artifact_prefix="$findings/" -print_final_stats=1
