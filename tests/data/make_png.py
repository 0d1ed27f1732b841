#!/usr/bin/python3
# Writes a small PNG of one colour with Python's standard library, for the fixture scripts:
#   python3 tests/data/make_png.py OUT.png [SIZE [RRGGBB]]     (defaults 16 and ff0000)
import struct
import sys
import zlib

out = sys.argv[1]
w = h = int(sys.argv[2]) if len(sys.argv) > 2 else 16
rgb = bytes.fromhex(sys.argv[3] if len(sys.argv) > 3 else "ff0000")
raw = b"".join(b"\0" + rgb * w for _ in range(h))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
       + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
open(out, "wb").write(png)
