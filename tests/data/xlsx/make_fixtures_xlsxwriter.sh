#!/bin/sh
# Compiles make_fixtures_xlsxwriter.c against libxlsxwriter (libxlsxwriter-dev) and writes
# xlsxwriter_print.xlsx here, with a 16 x 16 red PNG made by Python's standard library.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 - "$tmp/red.png" <<'PY'
import struct, sys, zlib
w = h = 16
raw = b"".join(b"\0" + b"\xff\x00\x00" * w for _ in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
cc -o "$tmp/make" "$here/make_fixtures_xlsxwriter.c" $(pkg-config --cflags --libs xlsxwriter)
"$tmp/make" "$here/xlsxwriter_print.xlsx" "$tmp/red.png"
