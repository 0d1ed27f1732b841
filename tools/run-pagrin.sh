#!/usr/bin/env bash
# Sets up, builds and starts Pagrin. Only the program is built, in its own folder build-app/
# (no tests, benchmarks or fuzzers): tools/setup.sh installs the packages.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh --packages-only
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-app -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPAGRIN_BUILD_TESTS=OFF -DPAGRIN_BUILD_BENCH=OFF -DPAGRIN_BUILD_FUZZERS=OFF "${launcher[@]}" >/dev/null
ninja -C build-app pagrin
exec build-app/app/pagrin "$@"
