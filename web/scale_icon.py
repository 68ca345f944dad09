#!/usr/bin/env python3
"""Enlarges the program's 32-pixel icon by whole pixels for the web app manifest.

usage: scale_icon.py SOURCE.png SIZE TARGET.png  (SIZE a multiple of the source's size)
       scale_icon.py --maskable SOURCE.png SIZE TARGET.png
Phones want 192 and 512 pixels; the icon is pixel art, so each pixel becomes a square.
A maskable icon is cut by the phone to a circle, a squircle or a rounded square, which all
hold the centre circle of 80 % of the width (the safe zone): it is filled edge to edge with
the page's face colour, and the icon, enlarged by the largest whole factor whose square
fits in that circle, sits in its middle.
"""
import math
import os
import struct
import sys
import zlib


def read_rgba(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, chunks = 8, {}
    idat = b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IDAT":
            idat += body
        else:
            chunks[kind] = body
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    assert (depth, colour, interlace) == (8, 6, 0), "only 8-bit RGBA, not interlaced"
    raw, stride, rows, prior = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = prior[i], prior[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        prior = line
    return width, height, rows


def png_bytes(width, height, rows):
    """An 8-bit PNG of the RGBA rows: with a palette (and its transparency) where the picture
    has at most 256 colours, as pixel art has, which makes it several times smaller."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    colours = sorted({row[i:i + 4] for row in rows for i in range(0, len(row), 4)})
    if len(colours) <= 256:
        index = {colour: i for i, colour in enumerate(colours)}
        raw = b"".join(b"\x00" + bytes(index[row[i:i + 4]] for i in range(0, len(row), 4)) for row in rows)
        header = struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)
        extra = chunk(b"PLTE", b"".join(c[:3] for c in colours))
        if any(c[3] != 255 for c in colours):
            extra += chunk(b"tRNS", bytes(c[3] for c in colours))
    else:
        raw = b"".join(b"\x00" + row for row in rows)
        header, extra = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0), b""
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_png(path, width, height, rows):
    with open(path + ".part", "wb") as out:
        out.write(png_bytes(width, height, rows))
    os.replace(path + ".part", path)


FACE = bytes((0xF0, 0xF0, 0xF0, 0xFF))
SAFE_DIAMETER = 0.8


def maskable(width, rows, size):
    """The icon's drawn pixels (its clear margin left out) centred and enlarged as much as
    whole pixels allow while every corner stays inside the safe circle."""
    drawn = [(x, y) for y, row in enumerate(rows) for x in range(width) if row[x * 4 + 3]]
    left, top = min(x for x, _ in drawn), min(y for _, y in drawn)
    across, down = max(x for x, _ in drawn) - left + 1, max(y for _, y in drawn) - top + 1
    factor = int(SAFE_DIAMETER * size / math.hypot(across, down))
    assert factor >= 1, "too small for a maskable icon"
    x0, y0 = (size - factor * across) // 2, (size - factor * down) // 2
    big = [bytearray(FACE * size) for _ in range(size)]
    for x, y in drawn:
        pixel = rows[y][x * 4:x * 4 + 4]
        assert pixel[3] == 255, "the icon's pixels are opaque or clear"
        for dy in range(factor):
            line = big[y0 + (y - top) * factor + dy]
            start = (x0 + (x - left) * factor) * 4
            line[start:start + factor * 4] = pixel * factor
    return [bytes(line) for line in big]


def main():
    if sys.argv[1] == "--maskable":
        source, size, target = sys.argv[2], int(sys.argv[3]), sys.argv[4]
        width, height, rows = read_rgba(source)
        assert height == width, "a square icon"
        write_png(target, size, size, maskable(width, rows, size))
        return
    source, size, target = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    width, height, rows = read_rgba(source)
    factor = size // width
    assert factor * width == size and height == width, "size must be a multiple of a square icon"
    big = []
    for row in rows:
        line = b"".join(row[x * 4:x * 4 + 4] * factor for x in range(width))
        big.extend([line] * factor)
    write_png(target, size, size, big)


if __name__ == "__main__":
    main()
