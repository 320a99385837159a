#!/usr/bin/env python3
"""Draws the program's logo, the picture in the header of every report page.

    python3 resources/report_logo.py resources/report_logo.png      writes it
    python3 resources/report_logo.py --check resources/report_logo.png
                                           exits 1 when the file's pixels
                                           differ from what this draws

A navy tile: a survey vessel (orange) on the sea surface towing its
streamer (white dots), and the wavefronts of its shot spreading down into
the ground: 100 x 94 pixels, 24-bit colour, drawn with 4 x 4 samples a
pixel. Standard library
only, so that the picture can be made again anywhere.
"""

import math
import struct
import sys
import zlib

WIDTH, HEIGHT = 100, 94
SAMPLES = 4

WHITE = (255, 255, 255)
NAVY = (22, 52, 94)
SEA = (70, 120, 170)
WAVE = (120, 205, 240)
SHIP = (245, 140, 35)
STREAMER = (255, 255, 255)

TILE = (2.0, 2.0, 98.0, 92.0)   # left, top, right, bottom
TILE_RADIUS = 14.0
SURFACE = 30.0                  # the sea surface
SOURCE = (30.0, 32.0)           # the shot, just under the ship
WAVES = (15.0, 29.0, 43.0, 57.0)
WAVE_HALF_WIDTH = 2.4
HULL = (12.0, 46.0, 23.0, 29.5)  # left, right, deck, keel: a hull narrowing below
CABIN = (18.0, 32.0, 15.0)       # left, right, roof
STREAMER_DOTS = [(52.0 + 9.0 * i, SURFACE) for i in range(5)]
DOT_RADIUS = 2.5


def in_tile(x, y):
    left, top, right, bottom = TILE
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + TILE_RADIUS), right - TILE_RADIUS)
    cy = min(max(y, top + TILE_RADIUS), bottom - TILE_RADIUS)
    return (x - cx) ** 2 + (y - cy) ** 2 <= TILE_RADIUS ** 2


def in_ship(x, y):
    left, right, deck, keel = HULL
    if deck <= y <= keel:
        inset = (y - deck) / (keel - deck) * 4.0
        return left + inset <= x <= right - inset
    c_left, c_right, roof = CABIN
    return c_left <= x <= c_right and roof <= y <= deck


def colour_at(x, y):
    if not in_tile(x, y):
        return WHITE
    if in_ship(x, y):
        return SHIP
    for dx, dy in STREAMER_DOTS:
        if (x - dx) ** 2 + (y - dy) ** 2 <= DOT_RADIUS ** 2:
            return STREAMER
    if abs(y - SURFACE) <= 0.8:
        return SEA
    # Wavefronts spreading down from the shot into the ground.
    if y > SURFACE + 1.5:
        r = math.hypot(x - SOURCE[0], y - SOURCE[1])
        for radius in WAVES:
            if abs(r - radius) <= WAVE_HALF_WIDTH:
                return WAVE
    return NAVY


def pixels():
    rows = []
    step = 1.0 / SAMPLES
    for py in range(HEIGHT):
        row = bytearray()
        for px in range(WIDTH):
            total = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    total[0] += c[0]
                    total[1] += c[1]
                    total[2] += c[2]
            n = SAMPLES * SAMPLES
            row.extend((t + n // 2) // n for t in total)
        rows.append(bytes(row))
    return rows


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(rows):
    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)   # 8 bits, RGB
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def read_rows(path):
    """The rows of an 8-bit RGB PNG without interlacing, as written above."""
    data = open(path, "rb").read()
    pos, idat, size = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if size != (WIDTH, HEIGHT, 8, 2, 0, 0, 0):
        return None
    raw = zlib.decompress(idat)
    stride = 1 + 3 * WIDTH
    rows, previous = [], bytes(3 * WIDTH)
    for y in range(HEIGHT):
        kind, line = raw[y * stride], bytearray(raw[y * stride + 1:(y + 1) * stride])
        for i in range(len(line)):
            a = line[i - 3] if i >= 3 else 0
            b = previous[i]
            c = previous[i - 3] if i >= 3 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return rows


def main(args):
    if len(args) == 2 and args[0] == "--check":
        return 0 if read_rows(args[1]) == pixels() else 1
    if len(args) == 1:
        with open(args[0], "wb") as f:
            f.write(png(pixels()))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
