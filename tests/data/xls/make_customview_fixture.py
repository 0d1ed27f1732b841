#!/usr/bin/python3
"""Writes customview.xls: an xlwt workbook whose sheets carry custom views, which the
application stores inside the sheet's substream (USERSVIEWBEGIN ... USERSVIEWEND) with a
SELECTION, HEADER, FOOTER and SETUP of their own. xlwt writes no custom views, so they are
added to its stream here and the BOUNDSHEET positions moved to match.

"Report": 120 rows x 12 columns of numbers; its own header "&CSheet header", footer
"&CSheet footer", first page 3, scale 100, selection C3 behind a record this engine does not
know (0x08C8, as real workbooks have between WINDOW2 and SELECTION); its custom view says header
"&CView header", footer "&CView footer", first page 99, scale 10, fit to 1 x 1, selection B5.
"NoHeader": A1 = 1, no HEADER or FOOTER of its own; its custom view has header "&CView only".

usage: /usr/bin/python3 tests/data/xls/make_customview_fixture.py tests/data/xls
"""
import os
import struct
import sys

import xlwt
from xlwt.CompoundDoc import XlsDoc

folder = sys.argv[1]

book = xlwt.Workbook()
report = book.add_sheet("Report")
for r in range(120):
    for c in range(12):
        report.write(r, c, r * 100 + c)
report.header_str = b"&CSheet header"
report.footer_str = b"&CSheet footer"
report.start_page_number = 3
plain = book.add_sheet("NoHeader")
plain.write(0, 0, 1)
stream = book.get_biff_data()


def record(rid, data=b""):
    return struct.pack("<HH", rid, len(data)) + data


def text_record(rid, text):
    chars = text.encode("latin-1")
    return record(rid, struct.pack("<HB", len(chars), 0) + chars)


def selection(row, col):
    return record(0x001D, struct.pack("<BHHHHHHBB", 3, row, col, 0, 1, row, row, col, col))


def setup(scale, first_page, fit):
    # iPaperSize 9 (A4), iScale, iPageStart, iFitWidth, iFitHeight, flags (fUsePage 0x80,
    # portrait 0x02), iRes, iVRes, header and footer margins, copies
    return record(0x00A1, struct.pack("<HHhHHHHHddH", 9, scale, first_page, fit, fit, 0x82, 600, 600, 0.5, 0.5, 1))


def custom_view(guid, body):
    # guid, iTabid, dwScale, icv, pnnSel, flags, ref8TopLeft, operNumX, operNumY, colRPane, rwBPane
    begin = guid + struct.pack("<IIIII", 1, 100, 64, 3, 0) + bytes(8) + bytes(8) + bytes(8) + struct.pack("<HH", 0, 0)
    return record(0x01AA, begin) + body + record(0x01AB, struct.pack("<H", 1))


def split(data):
    """The stream as a list of substreams, each a list of (id, whole record bytes)."""
    subs, pos = [], 0
    while pos + 4 <= len(data):
        rid, size = struct.unpack_from("<HH", data, pos)
        if rid == 0x0809:
            subs.append([])
        subs[-1].append((rid, data[pos:pos + 4 + size]))
        pos += 4 + size
    return subs


globals_, report_recs, plain_recs = split(stream)


def with_view(records, view, own_selection=None, drop=()):
    out = []
    for rid, raw in records:
        if rid in drop:
            continue
        if rid == 0x000A:  # the view block stands before the sheet's EOF
            out.append((0x01AA, view))
        out.append((rid, raw))
        if rid == 0x023E and own_selection:
            out.append((0x08C8, record(0x08C8, struct.pack("<HH", 0x08C8, 0) + bytes(8))))
            out.append((0x001D, own_selection))
    return out


report_recs = with_view(
    report_recs,
    custom_view(b"\x11" * 16, selection(4, 1) + text_record(0x0014, "&CView header") +
                text_record(0x0015, "&CView footer") + setup(10, 99, 1)),
    own_selection=selection(2, 2))
plain_recs = with_view(plain_recs, custom_view(b"\x22" * 16, text_record(0x0014, "&CView only")),
                       drop=(0x0014, 0x0015))

sheets = [report_recs, plain_recs]
head = b"".join(raw for _, raw in globals_)
positions, at = [], len(head)
for s in sheets:
    positions.append(at)
    at += sum(len(raw) for _, raw in s)
fixed, k = bytearray(), 0
for rid, raw in globals_:
    raw = bytearray(raw)
    if rid == 0x0085:
        struct.pack_into("<I", raw, 4, positions[k])
        k += 1
    fixed += raw
out = bytes(fixed) + b"".join(raw for s in sheets for _, raw in s)
XlsDoc().save(os.path.join(folder, "customview.xls"), out)
