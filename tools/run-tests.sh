#!/usr/bin/env bash
# Sets up, builds, and runs every test: unit, widget and engine tests, then a short bounded
# fuzz run of the workbook reader.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2 --timeout 600
tools/run-fuzz.sh 30
