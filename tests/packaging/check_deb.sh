#!/bin/sh
# Builds the Debian package from the build folder into a temporary folder and checks that it
# declares its dependencies and holds the installed files.
# Usage: check_deb.sh BUILD_DIR. Exit 77 (skipped) when a packaging tool is missing.
set -eu
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup.sh installs dpkg-dev)"; exit 77; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1) ||
    { cat "$out/cpack.log"; fail "cpack -G DEB"; }
set -- "$out"/pagrin_*.deb
[ -f "$1" ] || fail "no pagrin_*.deb in $out"
deb=$1

info=$(dpkg-deb --info "$deb")
echo "$info"
depends=$(echo "$info" | sed -n 's/^ Depends: //p')
[ -n "$depends" ] || fail "the package declares no dependencies"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 \
    fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea \
    fonts-urw-base35 fonts-arphic-uming qt6-translations-l10n; do
    echo "$depends" | grep -q "$needed" || fail "Depends lacks $needed"
done
echo "$info" | grep -q '^ Package: pagrin$' || fail "package name"
echo "$info" | grep -q '^ Section: office$' || fail "section"

contents=$(dpkg-deb --contents "$deb")
for f in ./usr/bin/pagrin ./usr/bin/pagrin-batch ./usr/share/applications/pagrin.desktop \
    ./usr/share/icons/hicolor/scalable/apps/pagrin.svg ./usr/share/man/man1/pagrin-batch.1; do
    echo "$contents" | grep -q " $f\$" || fail "the package lacks $f"
done
echo "$(basename "$deb") checks out"
