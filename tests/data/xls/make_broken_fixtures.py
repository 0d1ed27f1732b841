#!/usr/bin/env python3
# Writes the deliberately broken or refused fixtures, most of them from xlwt_visibility.xls:
#   python3 tests/data/xls/make_broken_fixtures.py tests/data/xls
import io
import os
import struct
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from one_stream_file import one_stream_file  # noqa: E402

out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
SECTOR = 512
END, FREE, FATSECT = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD


def write(name, data):
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)


class Compound:
    """Just enough of a version-3 compound file to find sectors, the FAT and one stream."""

    def __init__(self, data):
        self.data = bytearray(data)
        self.fat_sectors = [s for s in struct.unpack_from('<109I', data, 76)[:struct.unpack_from('<I', data, 44)[0]]]
        self.fat = []
        for s in self.fat_sectors:
            self.fat += struct.unpack_from('<128I', data, self.offset(s))

    def offset(self, sector):
        return (sector + 1) * SECTOR

    def chain(self, start):
        sectors = [start]
        while self.fat[sectors[-1]] != END:
            sectors.append(self.fat[sectors[-1]])
        return sectors

    def stream_start(self, name):
        directory = self.chain(struct.unpack_from('<I', self.data, 48)[0])
        for s in directory:
            for i in range(SECTOR // 128):
                entry = self.offset(s) + i * 128
                length = struct.unpack_from('<H', self.data, entry + 64)[0]
                if self.data[entry:entry + length - 2].decode('utf-16-le') == name:
                    return struct.unpack_from('<I', self.data, entry + 116)[0]
        raise KeyError(name)

    def set_fat(self, index, value):
        sector = self.fat_sectors[index // 128]
        struct.pack_into('<I', self.data, self.offset(sector) + (index % 128) * 4, value)

    def patch_record(self, stream_start, record_id, size, new_id=None, new_size=None):
        """Rewrites the header of the first record with this id and size in the stream's first sector."""
        base = self.offset(stream_start)
        needle = struct.pack('<HH', record_id, size)
        at = self.data.index(needle, base, base + SECTOR)
        struct.pack_into('<HH', self.data, at, new_id if new_id is not None else record_id,
                         new_size if new_size is not None else size)


def book_stream_file():
    """A compound file whose only stream is an Excel 5.0/95 "Book" with a BIFF5 BOF."""
    stream = struct.pack('<HHHHHH', 0x0809, 8, 0x0500, 0x0005, 0x096C, 0x07C9) + struct.pack('<HH', 0x000A, 0)
    return one_stream_file('Book', stream)


def old_workbook(bof_id, bof_data):
    """A bare record stream as Excel 2.x-4.0 wrote it: BOF, one NUMBER cell (A1 = 1), EOF."""
    number_id = 0x0003 if bof_id == 0x0009 else 0x0203  # BIFF2 NUMBER has a 3-byte cell attribute
    cell = struct.pack('<HH', 0, 0) + (bytes(3) if bof_id == 0x0009 else struct.pack('<H', 15)) + struct.pack('<d', 1.0)
    return (struct.pack('<HH', bof_id, len(bof_data)) + bof_data + struct.pack('<HH', number_id, len(cell)) + cell +
            struct.pack('<HH', 0x000A, 0))


good = open(os.path.join(out, 'xlwt_visibility.xls'), 'rb').read()

write('broken_empty.xls', b'')
write('broken_text.xls', 'これはブックではありません,1,2\n'.encode('utf-8'))
write('broken_truncated.xls', good[:2048])

zipped = io.BytesIO()
with zipfile.ZipFile(zipped, 'w') as z:
    z.writestr('[Content_Types].xml', '<?xml version="1.0"?><Types/>')
    z.writestr('xl/workbook.xml', '<workbook/>')
write('broken_xlsx_renamed.xls', zipped.getvalue())

write('biff5_book.xls', book_stream_file())

cf = Compound(good)
for s in cf.fat_sectors:
    cf.data[cf.offset(s):cf.offset(s) + SECTOR] = bytes(SECTOR)
write('broken_zeroed_fat.xls', bytes(cf.data))

cf = Compound(good)
start = cf.stream_start('Workbook')
second = cf.fat[start]
cf.set_fat(second, start)  # the Workbook chain returns to its first sector
write('broken_fat_cycle.xls', bytes(cf.data))

cf = Compound(good)
cf.patch_record(cf.stream_start('Workbook'), 0x0042, 2, new_id=0x002F)  # CODEPAGE becomes FILEPASS
write('broken_filepass.xls', bytes(cf.data))

cf = Compound(good)
cf.patch_record(cf.stream_start('Workbook'), 0x003D, 18, new_size=0xFFFF)  # WINDOW1 claims 64 KiB
write('broken_record_length.xls', bytes(cf.data))

write('old_biff2.xls', old_workbook(0x0009, struct.pack('<HH', 0x0002, 0x0010)))
write('old_biff3.xls', old_workbook(0x0209, struct.pack('<HHH', 0x0000, 0x0010, 0x0000)))
write('old_biff4.xls', old_workbook(0x0409, struct.pack('<HHH', 0x0000, 0x0010, 0x0000)))
write('old_biff4_workbook.xls', old_workbook(0x0409, struct.pack('<HHH', 0x0000, 0x0100, 0x0000)))


def damage_records(source, target, damages):
    """Copies `source` with records of its Workbook stream damaged in place, the stream keeping
    its size: damages maps (record id, n-th of that id) to a function of the record's data
    returning (its new data, the bytes left over), the latter becoming an unknown record, or
    (a new record id, its data, the bytes left over)."""
    import olefile  # python3-olefile rewrites a stream of the same size in place
    path = os.path.join(out, target)
    with open(os.path.join(out, source), 'rb') as f, open(path, 'wb') as g:
        g.write(f.read())
    ole = olefile.OleFileIO(path, write_mode=True)
    stream = bytearray(ole.openstream('Workbook').read())
    seen, p = {}, 0
    while p + 4 <= len(stream):
        rid, size = struct.unpack_from('<HH', stream, p)
        nth = seen[rid] = seen.get(rid, -1) + 1
        if (rid, nth) in damages:
            damaged = damages[(rid, nth)](bytes(stream[p + 4:p + 4 + size]))
            new_id, data, rest = damaged if len(damaged) == 3 else (rid,) + damaged
            assert len(data) + (4 + len(rest) if len(data) < size else 0) == size
            piece = struct.pack('<HH', new_id, len(data)) + data
            if len(data) < size:
                piece += struct.pack('<HH', 0x0000, len(rest)) + rest
            stream[p:p + 4 + size] = piece
        p += 4 + size
    ole.write_stream('Workbook', bytes(stream))
    ole.close()


def cut_to(n):
    """The record keeps its first n bytes; the rest (but the 4 bytes of the unknown record's
    header) follows as an unknown record."""
    return lambda data: (data[:n], data[n + 4:])


def with_byte(at, value):
    return lambda data: (data[:at] + bytes([value]) + data[at + 1:], b'')


# Records the engine can do without, each undecodable: the workbook opens all the same.
damage_records('xlwt_visibility.xls', 'broken_tolerated.xls', {
    (0x0031, 0): with_byte(14, 0xFF),     # FONT 0: its name claims 255 characters
    (0x041E, 0): lambda d: (d[:2] + b'\xff\xff' + d[4:], b''),  # FORMAT: its code claims 65535
    (0x00E0, 16): cut_to(4),              # XF 16: 4 bytes of 20
    (0x003D, 0): cut_to(4),               # WINDOW1: 4 bytes of 18
    (0x023E, 0): cut_to(4),               # WINDOW2 of the first sheet: 4 bytes of 18
})
# A HEADER of two bytes (an empty text's count without its option byte) reads as empty; an
# HCENTER of one byte (in place of the first sheet's DIMENSIONS, which the engine ignores) is
# passed over.
damage_records('writeexcel_print.xls', 'broken_tolerated_page.xls', {
    (0x0014, 0): lambda d: (b'\0\0', d[6:]),             # HEADER of "Report": empty, 2 bytes
    (0x0200, 0): lambda d: (0x0083, d[:1], d[5:]),     # DIMENSIONS of "Report" becomes HCENTER, 1 byte
})
damage_records('writeexcel_print.xls', 'broken_tolerated_name.xls', {
    (0x0018, 1): cut_to(3),               # NAME Print_Titles of "Report": 3 bytes of 42
})
