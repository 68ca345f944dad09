#!/usr/bin/env python3
"""Draws the window's shape pictures and the program icon; standard library only.

Rerun after changing a drawing:  python3 tools/draw_pictures.py res
It writes O.bmp, OBRO.bmp, S.bmp, OBRS.bmp (87 x 63, 8 bits with a 256-entry palette),
MAINICON.ico (32 x 32, 16 colours) and branky.png (the same icon for the desktop entry),
and for desktop menus the same icon larger, icons/NxN/branky.png, and as a scalable
drawing, icons/scalable/branky.svg. For the web page it writes the four shape pictures as
one SVG of symbols, shapes.svg, pixel for pixel the same as the bitmaps, which the page
holds inline (no picture to fetch before the form is whole).
The output is committed, so building the program never runs this.
"""
import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 87, 63
WHITE, BLACK, BLUE, RED = 0, 1, 2, 3
PALETTE = [(255, 255, 255), (0, 0, 0), (0, 0, 255), (255, 0, 0)]

BAR_LEFTS = [12 + 5 * i for i in range(13)]  # left edges; each bar is 2 pixels wide
BOTTOM = 53                                   # last row of every bar
CROSSBAR_ROWS = (31, 32, 39, 40)

# 5 x 7 glyphs of the dimension letters, one string per row.
GLYPHS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
}


class Canvas:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def hline(self, x0, x1, y, colour):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            self.set(x, y, colour)

    def vline(self, x, y0, y1, colour):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            self.set(x, y, colour)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, colour)

    def letter(self, char, left, top, colour, sideways=False):
        """Draws a glyph upright, or turned a quarter to the left (read from bottom to top)."""
        glyph = GLYPHS[char]
        for gy, row in enumerate(glyph):
            for gx, cell in enumerate(row):
                if cell != "#":
                    continue
                if sideways:
                    self.set(left + gy, top + 4 - gx, colour)
                else:
                    self.set(left + gx, top + gy, colour)


def bar_tops(end_row, centre_row, shape):
    """Top row of each of the 13 bars for an arc or a straight roof through the given rows."""
    centre = BAR_LEFTS[6] + 0.5
    half = centre - (BAR_LEFTS[0] + 0.5)
    sag = end_row - centre_row  # positive: the centre stands higher
    tops = []
    for left in BAR_LEFTS:
        dx = abs(left + 0.5 - centre)
        if shape == "arc":
            radius = (half * half + sag * sag) / (2 * abs(sag))
            drop = radius - math.sqrt(radius * radius - dx * dx)
            row = centre_row + math.copysign(drop, sag)
        else:
            row = centre_row + sag * dx / half
        tops.append(int(round(row)))
    return tops


def shape_picture(shape, end_row, centre_row, c_rows):
    canvas = Canvas(WIDTH, HEIGHT, WHITE)
    tops = bar_tops(end_row, centre_row, shape)
    for left, top in zip(BAR_LEFTS, tops):
        canvas.rect(left, top, left + 1, BOTTOM, BLACK)
    for row in CROSSBAR_ROWS:
        canvas.hline(BAR_LEFTS[0], BAR_LEFTS[-1] + 1, row, BLACK)

    # A: overall width, below the bars.
    canvas.hline(12, 73, 60, BLUE)
    canvas.vline(12, 56, 62, BLUE)
    canvas.vline(73, 56, 62, BLUE)
    canvas.rect(39, 56, 46, 62, WHITE)
    canvas.letter("A", 40, 56, RED)

    # B: height of an end bar, at the left.
    canvas.vline(6, tops[0], BOTTOM, BLUE)
    canvas.hline(3, 10, tops[0], BLUE)
    canvas.hline(3, 10, BOTTOM, BLUE)
    middle = (tops[0] + BOTTOM) // 2
    canvas.rect(3, middle - 3, 10, middle + 3, WHITE)
    canvas.letter("B", 3, middle - 2, RED, sideways=True)

    # C: between the end bar's top and the centre bar's top, at the right.
    end_ext, centre_ext = c_rows
    canvas.hline(BAR_LEFTS[-1] + 3, 82, end_ext, BLUE)
    canvas.hline(BAR_LEFTS[6] + 3, 82, centre_ext, BLUE)
    upper, lower = min(c_rows), max(c_rows)
    canvas.vline(79, upper, lower, BLUE)
    canvas.letter("C", 80, (upper + lower) // 2 - 2, RED, sideways=True)
    return canvas


def write_bmp8(path, canvas, palette):
    row_size = (canvas.width + 3) & ~3
    colours = palette + [(0, 0, 0)] * (256 - len(palette))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    pixels = b"".join(
        bytes(canvas.pixels[y]) + b"\0" * (row_size - canvas.width)
        for y in range(canvas.height - 1, -1, -1))
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 0, len(pixels),
                       3780, 3780, 256, 0)
    with open(path, "wb") as out:
        out.write(header + info + table + pixels)


def picture_rects(canvas):
    """The picture's coloured pixels as rectangles: runs of one colour in a row, joined with
    the same run in the rows below. White is left out; it is the page behind the picture."""
    open_runs, rects = {}, []
    for y in range(canvas.height + 1):
        line = canvas.pixels[y] if y < canvas.height else [WHITE] * canvas.width
        runs, x = set(), 0
        while x < canvas.width:
            end = x
            while end + 1 < canvas.width and line[end + 1] == line[x]:
                end += 1
            if line[x] != WHITE:
                runs.add((x, end, line[x]))
            x = end + 1
        for run in list(open_runs):
            if run not in runs:
                x0, x1, colour = run
                top = open_runs.pop(run)
                rects.append((x0, top, x1 - x0 + 1, y - top, colour))
        for run in runs:
            open_runs.setdefault(run, y)
    return rects


def write_shapes_svg(path, pictures):
    """Symbols named as the bitmaps, one path per colour (a rectangle per subpath)."""
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" style="display: none" aria-hidden="true">\n']
    for name, canvas in pictures.items():
        parts.append('<symbol id="%s" viewBox="0 0 %d %d">' % (name, canvas.width, canvas.height))
        by_colour = {}
        for x, y, w, h, colour in sorted(picture_rects(canvas), key=lambda r: (r[1], r[0])):
            by_colour.setdefault(colour, []).append("M%d %dh%dv%dh-%dz" % (x, y, w, h, w))
        for colour in sorted(by_colour):
            parts.append('<path fill="#%02x%02x%02x" d="%s"/>' % (PALETTE[colour] + ("".join(by_colour[colour]),)))
        parts.append("</symbol>\n")
    parts.append("</svg>\n")
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("".join(parts))


# The icon: the sixteen standard colours.
ICON_PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
                (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
                (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
I_BLACK, I_DARKRED, I_GREY, I_RED, I_CYAN = 0, 1, 8, 9, 14
TRANSPARENT = None


def icon_picture():
    canvas = Canvas(32, 32, TRANSPARENT)
    # Two brick pillars with mortar joints every third row, the bricks staggered.
    for left in (1, 25):
        canvas.rect(left, 4, left + 5, 31, I_RED)
        canvas.hline(left, left + 5, 3, I_DARKRED)
        for row in range(6, 32, 3):
            canvas.hline(left, left + 5, row, I_DARKRED)
            joint = left + (2 if (row // 3) % 2 else 4)
            canvas.vline(joint, row - 2, row - 1, I_DARKRED)
    # Bars between the pillars under an arched top.
    lefts = list(range(8, 24, 3))
    centre = 15.5
    for left in lefts:
        dx = abs(left - centre)
        top = int(round(5 + dx * dx / 12))
        canvas.vline(left, top, 31, I_BLACK)
    for row in (14, 24):
        canvas.hline(7, 24, row, I_BLACK)
        canvas.hline(7, 24, row + 1, I_BLACK)
        for left in lefts:
            canvas.set(left, row, I_CYAN)
    return canvas


def write_ico4(path, canvas):
    size = 32
    rows = []
    mask_rows = []
    for y in range(size - 1, -1, -1):
        line = canvas.pixels[y]
        packed = bytearray()
        for x in range(0, size, 2):
            hi = line[x] if line[x] is not None else 0
            lo = line[x + 1] if line[x + 1] is not None else 0
            packed.append((hi << 4) | lo)
        rows.append(bytes(packed))
        bits = 0
        for x in range(size):
            bits = (bits << 1) | (1 if line[x] is None else 0)
        mask_rows.append(struct.pack(">I", bits))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in ICON_PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    image = info + table + b"".join(rows) + b"".join(mask_rows)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4,
                                                           len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(directory + image)


def icon_rgba(index):
    return (0, 0, 0, 0) if index is None else ICON_PALETTE[index] + (255,)


def write_png(path, canvas):
    write_png_rgba(path, [[icon_rgba(index) for index in line] for line in canvas.pixels])


# Menu sizes above the 32 x 32 icon. Whole multiples keep every pixel a crisp square; 48 is
# not one, so each of its pixels is the average over the icon pixels it covers.
ICON_SIZES = (48, 64, 128, 256)
SAMPLES = 4  # per axis and output pixel


def scaled_icon(canvas, size):
    step = canvas.width / size
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    index = canvas.pixels[int((y + (sy + 0.5) / SAMPLES) * step)][
                        int((x + (sx + 0.5) / SAMPLES) * step)]
                    r, g, b, a = icon_rgba(index)
                    total = [total[0] + r * a, total[1] + g * a, total[2] + b * a, total[3] + a]
            alpha = total[3]
            if alpha == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(round(c / alpha)) for c in total[:3])
                           + (int(round(alpha / SAMPLES ** 2)),))
        rows.append(row)
    return rows


def write_icon_svg(path, canvas):
    """The icon as squares, one rectangle per run of equal pixels in a row."""
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32"'
             ' shape-rendering="crispEdges">\n']
    for y, line in enumerate(canvas.pixels):
        x = 0
        while x < canvas.width:
            index = line[x]
            end = x
            while end + 1 < canvas.width and line[end + 1] == index:
                end += 1
            if index is not None:
                parts.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>\n'
                             % ((x, y, end - x + 1) + ICON_PALETTE[index]))
            x = end + 1
    parts.append("</svg>\n")
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write("".join(parts))


def write_png_rgba(path, rows):
    raw = bytearray()
    for line in rows:
        raw.append(0)
        for pixel in line:
            raw += bytes(pixel)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "res"
    os.makedirs(folder, exist_ok=True)
    pictures = {
        # shape, end bars' top row, centre bar's top row, C's extension rows (end, centre)
        "O": ("arc", 15, 4, (14, 3)),
        "S": ("roof", 15, 5, (14, 3)),
        "OBRO": ("arc", 16, 27, (14, 27)),
        "OBRS": ("roof", 16, 28, (14, 27)),
    }
    drawn = {name: shape_picture(shape, end_row, centre_row, c_rows)
             for name, (shape, end_row, centre_row, c_rows) in pictures.items()}
    for name, canvas in drawn.items():
        write_bmp8(os.path.join(folder, name + ".bmp"), canvas, PALETTE)
    write_shapes_svg(os.path.join(folder, "shapes.svg"), drawn)
    icon = icon_picture()
    write_ico4(os.path.join(folder, "MAINICON.ico"), icon)
    write_png(os.path.join(folder, "branky.png"), icon)
    for size in ICON_SIZES:
        sized = os.path.join(folder, "icons", "%dx%d" % (size, size))
        os.makedirs(sized, exist_ok=True)
        write_png_rgba(os.path.join(sized, "branky.png"), scaled_icon(icon, size))
    scalable = os.path.join(folder, "icons", "scalable")
    os.makedirs(scalable, exist_ok=True)
    write_icon_svg(os.path.join(scalable, "branky.svg"), icon)


if __name__ == "__main__":
    main()
