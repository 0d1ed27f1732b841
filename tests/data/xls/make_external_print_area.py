#!/usr/bin/python3
"""Writes external_print_area.xls: writeexcel_form.xls (make_external_print_area.pl) with a
second Print_Area name of sheet "Form" (itab 1) after its own, whose reference goes through
EXTERNSHEET to another workbook: a SUPBOOK for "other.xls" (sheet "Form") is added after the
self-reference, an XTI entry for it, and the name covers A1:F40 of that workbook. A workbook
that took a sheet over from another one can carry such a name; the sheet's print area is still
its own A1:F250 (five pages), not the other book's range.

usage: /usr/bin/python3 tests/data/xls/make_external_print_area.py tests/data/xls
"""
import os
import struct
import sys

import olefile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from one_stream_file import one_stream_file  # noqa: E402

SUPBOOK, EXTERNSHEET, NAME, BOUNDSHEET = 0x01AE, 0x0017, 0x0018, 0x0085

folder = sys.argv[1]
data = olefile.OleFileIO(os.path.join(folder, "writeexcel_form.xls")).openstream("Workbook").read()

records = []
pos = 0
while pos + 4 <= len(data):
    rid, size = struct.unpack_from("<HH", data, pos)
    records.append([rid, bytearray(data[pos + 4:pos + 4 + size])])
    pos += 4 + size
tail = data[pos:]


def short_string(text):
    return struct.pack("<HB", len(text), 0) + text.encode("latin-1")


# ctab 1, then the virtual path (no count of its own: cch) "\x01other.xls", then the sheet name.
path = "\x01other.xls"
external_supbook = struct.pack("<HHB", 1, len(path), 0) + path.encode("latin-1") + short_string("Form")
own_name = next(r for r in records if r[0] == NAME and r[1][15] == 0x06)
external_name = bytearray(own_name[1])
# ptgArea3d: ixti 1 (the other workbook), rows 0..39, columns 0..5.
formula_at = len(external_name) - 11
external_name[formula_at:] = struct.pack("<BHHHHH", 0x3B, 1, 0, 39, 0, 5)

out = []
for rid, body in records:
    if rid == EXTERNSHEET:
        body = struct.pack("<H", 2) + struct.pack("<Hhh", 0, 0, 0) + struct.pack("<Hhh", 1, 0, 0)
    out.append([rid, body])
    if rid == SUPBOOK:
        out.append([SUPBOOK, bytearray(external_supbook)])
    if body is own_name[1]:
        out.append([NAME, external_name])

grown = sum(4 + len(b) for _, b in out) - sum(4 + len(b) for _, b in records)
for rid, body in out:
    if rid == BOUNDSHEET:
        struct.pack_into("<I", body, 0, struct.unpack_from("<I", body, 0)[0] + grown)
stream = b"".join(struct.pack("<HH", rid, len(body)) + bytes(body) for rid, body in out) + tail
with open(os.path.join(folder, "external_print_area.xls"), "wb") as f:
    f.write(one_stream_file("Workbook", stream))
