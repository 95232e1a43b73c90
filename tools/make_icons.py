#!/usr/bin/env python3
"""Draws the program's icon: a night-sky disc with a red rim and a small
star figure. Writes the scalable SVG and the 48 x 48 PNG from the same
shapes (Python 3, standard library only):

    python3 tools/make_icons.py [--out data/desktop]
"""
import argparse
import math
import os
import struct
import zlib

NAME = "org.orvane.orvane3"
SIZE = 48

SKY = (10, 12, 36)
RIM = (192, 40, 30)
LINE = (138, 26, 20)
STAR = (255, 90, 70)
FAINT = (184, 58, 48)

FIGURE = [(12, 31), (19, 20), (27, 23), (35, 13)]
BRANCH = [(27, 23), (31, 33)]
STARS = [((12, 31), 1.6), ((19, 20), 2.0), ((27, 23), 2.4), ((35, 13), 1.8), ((31, 33), 1.6)]
FAINT_STARS = [((16, 12), 0.8), ((36, 26), 0.8), ((22, 37), 0.8), ((10, 22), 0.8), ((29, 8), 0.7)]


def shapes():
    """Shapes in painting order: (kind, colour, geometry)."""
    out = [("disc", SKY, ((24, 24), 22.5)), ("ring", RIM, ((24, 24), 21.5, 2.0))]
    for line in (FIGURE, BRANCH):
        for a, b in zip(line, line[1:]):
            out.append(("segment", LINE, (a, b, 1.3)))
    for centre, r in FAINT_STARS:
        out.append(("disc", FAINT, (centre, r)))
    for centre, r in STARS:
        out.append(("disc", STAR, (centre, r)))
    return out


def hexcolour(c):
    return "#%02x%02x%02x" % c


def svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (SIZE, SIZE, SIZE, SIZE)]
    for kind, colour, g in shapes():
        if kind == "disc":
            (x, y), r = g
            parts.append('  <circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x, y, r, hexcolour(colour)))
        elif kind == "ring":
            (x, y), r, w = g
            parts.append('  <circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g"/>'
                         % (x, y, r, hexcolour(colour), w))
        else:
            (x1, y1), (x2, y2), w = g
            parts.append('  <line x1="%g" y1="%g" x2="%g" y2="%g" stroke="%s" stroke-width="%g" '
                         'stroke-linecap="round"/>' % (x1, y1, x2, y2, hexcolour(colour), w))
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def inside(kind, g, px, py):
    if kind == "disc":
        (x, y), r = g
        return (px - x) ** 2 + (py - y) ** 2 <= r * r
    if kind == "ring":
        (x, y), r, w = g
        return abs(math.hypot(px - x, py - y) - r) <= w / 2
    (x1, y1), (x2, y2), w = g
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (x1 + t * dx), py - (y1 + t * dy)) <= w / 2


def png():
    sub = 4
    rows = []
    todo = shapes()
    for j in range(SIZE):
        row = bytearray([0])  # filter type 0
        for i in range(SIZE):
            acc = [0, 0, 0, 0]
            for sj in range(sub):
                for si in range(sub):
                    px, py = i + (si + 0.5) / sub, j + (sj + 0.5) / sub
                    colour = None
                    for kind, c, g in todo:
                        if inside(kind, g, px, py):
                            colour = c
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n:
                row += bytes([round(acc[0] / n), round(acc[1] / n), round(acc[2] / n),
                              round(255 * n / (sub * sub))])
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "data", "desktop"))
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    with open(os.path.join(a.out, NAME + ".svg"), "w", encoding="ascii") as f:
        f.write(svg())
    with open(os.path.join(a.out, NAME + ".png"), "wb") as f:
        f.write(png())
    print("wrote %s.svg and %s.png (%d x %d) in %s" % (NAME, NAME, SIZE, SIZE, a.out))


if __name__ == "__main__":
    main()
