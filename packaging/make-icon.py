#!/usr/bin/env python3
"""Writes packaging/kav3.ico, the icon of kav3.exe and kav3-results.exe: a bar
chart of the seven rays in their colours, at 16, 24, 32 and 48 pixels (bitmaps)
and 256 pixels (PNG). Standard library only; run it again after a change:

    python3 packaging/make-icon.py
"""
import pathlib
import struct
import zlib

RAYS = [(0xFF, 0x00, 0x00), (0x19, 0x19, 0x70), (0x00, 0x80, 0x00), (0xC0, 0xC0, 0x00),
        (0xFF, 0xA5, 0x00), (0xFF, 0x3E, 0xDF), (0x99, 0x00, 0xCC)]
HEIGHTS = [0.92, 0.62, 0.78, 0.5, 0.86, 0.68, 0.8]  # of the height, from the bottom


def pixels(size):
    """Rows from the top, each a list of (r, g, b, a)."""
    bar = size // 7
    gap = bar // 4  # between the bars, from 32 pixels on
    left = (size - 7 * bar + gap) // 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            ray = (x - left) // bar if x >= left else 7
            inside = ray < 7 and (x - left) % bar < bar - gap and y >= size - round(HEIGHTS[ray] * size)
            row.append(RAYS[ray] + (255,) if inside else (0, 0, 0, 0))
        rows.append(row)
    return rows


def bitmap(size):
    rows = pixels(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b''.join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask = bytes(((size + 31) // 32) * 4 * size)  # the alpha channel decides
    return header + colour + mask


def png(size):
    raw = b''.join(b'\0' + bytes(c for p in row for c in p) for row in pixels(size))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


images = [(s, bitmap(s)) for s in (16, 24, 32, 48)] + [(256, png(256))]
offset = 6 + 16 * len(images)
out = struct.pack('<HHH', 0, 1, len(images))
for size, data in images:
    out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
out += b''.join(data for _, data in images)
pathlib.Path(__file__).with_name('kav3.ico').write_bytes(out)
