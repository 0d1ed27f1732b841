#!/usr/bin/env bash
# Sets up, builds and starts Pagrin.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
exec build/app/pagrin
