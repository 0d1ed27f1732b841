#!/usr/bin/env python3
"""Hand-made packages (Python's standard library only), written into the folder given:
strict_book.xlsx      a workbook in the strict namespaces (ISO/IEC 29500 strict), x: prefix
zip64_descriptor.xlsx entries with data descriptors and ZIP64 fields, a ZIP64 end record
broken_truncated.xlsx xlsxwriter_print.xlsx cut to 60 % (no end of central directory)
broken_crc.xlsx       a stored entry whose data no longer matches its CRC-32
broken_escape.xlsx    a sheet relationship whose target climbs out of the package (../../)
broken_bomb.xlsx      a worksheet entry of 2 MB of spaces deflated over 1000 times
Run after make_fixtures_xlsxwriter.sh."""
import io
import os
import struct
import sys
import zipfile
import zlib

out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))

S = "http://purl.oclc.org/ooxml/spreadsheetml/main"
R = "http://purl.oclc.org/ooxml/officeDocument/relationships"
T = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
TR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
CT = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
</Types>"""


def package_rels(rel_ns):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="{rel_ns}/officeDocument" Target="xl/workbook.xml"/></Relationships>"""


def workbook_rels(rel_ns, target):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="{rel_ns}/worksheet" Target="{target}"/></Relationships>"""


def write_zip(name, parts, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(os.path.join(out, name), "w", method) as z:
        for part, data in parts:
            z.writestr(part, data)


# Strict: every namespace from purl.oclc.org, the main one under the prefix x:.
strict_sheet = f"""<?xml version="1.0" encoding="UTF-8"?>
<x:worksheet xmlns:x="{S}" xmlns:r="{R}"><x:sheetViews><x:sheetView tabSelected="1" workbookViewId="0"/></x:sheetViews>
<x:sheetData><x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:t>strict</x:t></x:is></x:c><x:c><x:v>2</x:v></x:c></x:row>
<x:row><x:c r="C2" t="b"><x:v>1</x:v></x:c></x:row></x:sheetData>
<x:pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/></x:worksheet>"""
strict_book = f"""<?xml version="1.0" encoding="UTF-8"?>
<x:workbook xmlns:x="{S}" xmlns:r="{R}" conformance="strict"><x:workbookPr date1904="1"/>
<x:sheets><x:sheet name="Strict" sheetId="1" r:id="rId1"/></x:sheets></x:workbook>"""
write_zip("strict_book.xlsx", [("[Content_Types].xml", CT), ("_rels/.rels", package_rels(R)),
                               ("xl/_rels/workbook.xml.rels", workbook_rels(R, "worksheets/sheet1.xml")),
                               ("xl/workbook.xml", strict_book), ("xl/worksheets/sheet1.xml", strict_sheet)])

plain_sheet = f"""<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="{T}"><sheetData><row r="1"><c r="A1"><v>1</v></c></row></sheetData></worksheet>"""
plain_book = f"""<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="{T}" xmlns:r="{TR}"><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>"""


class Unseekable(io.RawIOBase):
    """Makes zipfile write data descriptors, as a writer streaming to a socket would."""
    def __init__(self):
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, b):
        self.data += b
        return len(b)


stream = Unseekable()
with zipfile.ZipFile(stream, "w", zipfile.ZIP_DEFLATED) as z:
    for part, data in [("[Content_Types].xml", CT), ("_rels/.rels", package_rels(TR)),
                       ("xl/_rels/workbook.xml.rels", workbook_rels(TR, "/xl/worksheets/sheet1.xml")),
                       ("xl/workbook.xml", plain_book), ("xl/worksheets/sheet1.xml", plain_sheet)]:
        with z.open(zipfile.ZipInfo(part, (2024, 3, 31, 12, 0, 0)), "w", force_zip64=True) as f:
            f.write(data.encode())
data = bytes(stream.data)
# Put a ZIP64 end record and locator in front of the end record, which then defers to them.
eocd = data.rindex(b"PK\x05\x06")
_, _, _, n, _, cd_size, cd_offset, clen = struct.unpack("<IHHHHIIH", data[eocd:eocd + 22])
z64 = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, n, n, cd_size, cd_offset)
locator = struct.pack("<IIQI", 0x07064B50, 0, eocd, 1)
end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
open(os.path.join(out, "zip64_descriptor.xlsx"), "wb").write(data[:eocd] + z64 + locator + end)

whole = open(os.path.join(out, "xlsxwriter_print.xlsx"), "rb").read()
open(os.path.join(out, "broken_truncated.xlsx"), "wb").write(whole[:len(whole) * 6 // 10])

buf = io.BytesIO()
with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED) as z:
    for part, data in [("[Content_Types].xml", CT), ("_rels/.rels", package_rels(TR)),
                       ("xl/_rels/workbook.xml.rels", workbook_rels(TR, "worksheets/sheet1.xml")),
                       ("xl/workbook.xml", plain_book), ("xl/worksheets/sheet1.xml", plain_sheet)]:
        z.writestr(part, data)
damaged = bytearray(buf.getvalue())
at = damaged.index(b"<v>1</v>")
damaged[at + 3] = ord("7")
open(os.path.join(out, "broken_crc.xlsx"), "wb").write(bytes(damaged))

write_zip("broken_escape.xlsx", [("[Content_Types].xml", CT), ("_rels/.rels", package_rels(TR)),
                                 ("xl/_rels/workbook.xml.rels", workbook_rels(TR, "../../outside.xml")),
                                 ("xl/workbook.xml", plain_book), ("xl/worksheets/sheet1.xml", plain_sheet)])

bomb = b" " * (2 * 1024 * 1024)
compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
packed = compressor.compress(bomb) + compressor.flush()
assert len(bomb) > 1000 * len(packed), len(packed)
with zipfile.ZipFile(os.path.join(out, "broken_bomb.xlsx"), "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    for part, data in [("[Content_Types].xml", CT), ("_rels/.rels", package_rels(TR)),
                       ("xl/_rels/workbook.xml.rels", workbook_rels(TR, "worksheets/sheet1.xml")),
                       ("xl/workbook.xml", plain_book)]:
        z.writestr(part, data)
    z.writestr("xl/worksheets/sheet1.xml", bomb)

# Containers the reader recognises only to name them: an OpenDocument spreadsheet and a binary
# workbook (.xlsb), both reduced to what tells them apart.
with zipfile.ZipFile(os.path.join(out, "probe_book.ods"), "w") as z:
    z.writestr("mimetype", "application/vnd.oasis.opendocument.spreadsheet")
    z.writestr("content.xml", '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"/>')
XLSB_CT = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="bin" ContentType="application/vnd.ms-excel.sheet.binary.macroEnabled.main"/>
</Types>"""
XLSB_RELS = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="{TR}/officeDocument" Target="xl/workbook.bin"/></Relationships>"""
write_zip("probe_book.xlsb", [("[Content_Types].xml", XLSB_CT), ("_rels/.rels", XLSB_RELS), ("xl/workbook.bin", b"\x83\x01\x00")])
