# The picture of the effect fixtures: 40 x 40 pixels in four squares, red top left, green top
# right, blue bottom left, yellow bottom right, as an RGB PNG (Python's standard library only).
import struct
import zlib

QUADRANTS = ((0xFF0000, 0x00FF00), (0x0000FF, 0xFFFF00))


def quadrant_png_bytes(size=40):
    """The four-square picture as an RGB PNG's bytes."""
    half = size // 2
    rows = b''
    for y in range(size):
        row = b'\0'
        for x in range(size):
            row += QUADRANTS[y // half][x // half].to_bytes(3, 'big')
        rows += row

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))


def quadrant_png(path):
    with open(path, 'wb') as out:
        out.write(quadrant_png_bytes())
