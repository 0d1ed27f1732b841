#!/usr/bin/env bash
# Sets up, builds, and runs every test (unit, widget and engine tests, and a short fuzz run).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j2 --timeout 600
