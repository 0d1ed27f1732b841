#!/usr/bin/python3
"""Writes enc_xor95.xls: gnumeric95_japanese.xls (an Excel 5.0/95 "Book" stream) obfuscated with
the default password "VelvetSweatshop" as Excel 5.0/95 does it: a FILEPASS record after the
globals' BOF holding only the XOR key and the password verifier (no encryption type, 4 bytes),
then every record's data after it XOR-obfuscated as in make_fixtures_encrypted.py (BOF, FILEPASS
and BOUNDSHEET's substream position stay plain). BOUNDSHEET and INDEX positions move by the
inserted record. LibreOffice and Gnumeric read it back with the cells of the plain file.

usage: /usr/bin/python3 tests/data/xls/make_enc_biff5.py tests/data/xls
"""
import os
import struct
import sys

import olefile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fixtures_encrypted import PASSWORD, records, xor_encrypt, xor_key, xor_verifier  # noqa: E402
from one_stream_file import one_stream_file  # noqa: E402

BOUNDSHEET, INDEX = 0x0085, 0x020B

folder = sys.argv[1]
plain = olefile.OleFileIO(os.path.join(folder, "gnumeric95_japanese.xls")).openstream("Book").read()
pw = PASSWORD.encode("ascii")
filepass = struct.pack("<HHHH", 0x002F, 4, xor_key(pw), xor_verifier(pw))
at = 4 + struct.unpack_from("<H", plain, 2)[0]
stream = bytearray(plain[:at] + filepass + plain[at:])
for p, rid, size in records(bytes(stream)):
    # BIFF5 INDEX: 4 reserved, first row, last row + 1, DEFCOLWIDTH position, DBCELL positions.
    fields = [p + 4] if rid == BOUNDSHEET else list(range(p + 4 + 8, p + 4 + size, 4)) if rid == INDEX else []
    for q in fields:
        pos, = struct.unpack_from("<I", stream, q)
        if pos >= at:
            struct.pack_into("<I", stream, q, pos + len(filepass))
with open(os.path.join(folder, "enc_xor95.xls"), "wb") as f:
    f.write(one_stream_file("Book", xor_encrypt(bytes(stream), at + len(filepass))))
