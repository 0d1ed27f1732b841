#!/usr/bin/env bash
# Installs what building, running and testing Pagrin need on Debian 12 (idempotent), then
# configures and builds everything into ./build with Ninja; further arguments go to cmake.
#   tools/setup.sh --packages-only   only the installation (tools/run-pagrin.sh builds its own)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-qpa-plugins libqt6printsupport6
    zlib1g-dev libexpat1-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    fonts-ipafont fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
    fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea fonts-urw-base35 fonts-arphic-uming
    cups cups-client printer-driver-cups-pdf poppler-utils
    xvfb xauth
    python3-xlrd python3-olefile python3-openpyxl python3-xlsxwriter libspreadsheet-parseexcel-perl libreoffice-calc-nogui gnumeric
    libxlsxwriter-dev
    desktop-file-utils dpkg-dev file groff-base python3
    libwmf-bin qt6-svg-dev
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq || true
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

[ "${1:-}" = "--packages-only" ] && exit 0

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
ninja -C build
