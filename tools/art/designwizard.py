#!/usr/bin/env python3
"""Draws the design wizard's button bar pictures (26 x 26, drawn at 40 and reduced; clear background): themes (three
overlapping pages), designs (a page with photo frames), backgrounds (a page with a soft wash),
print (a printer) and save and close (a page with a green tick). Each is drawn again at twice the
size (name@2x.png, drawn at 80 and reduced to 52).

Usage: tools/art/designwizard.py resources
"""
import math
import os
import sys

from supersample import write_pair

SIZE = 40
OUT = 26


def clamp(v):
    return max(0, min(255, int(v + 0.5)))


def over(dst, src):
    a = src[3] / 255.0
    out_a = a + dst[3] / 255.0 * (1 - a)
    if out_a <= 0:
        return (0, 0, 0, 0)
    rgb = [(src[i] * a + dst[i] * dst[3] / 255.0 * (1 - a)) / out_a for i in range(3)]
    return (rgb[0], rgb[1], rgb[2], out_a * 255)


def coverage_rect(x, y, scale, left, top, right, bottom):
    """Antialiased coverage of the pixel (x, y) of a grid of scale pixels a point by the rectangle."""
    cx = max(0.0, min((x + 1) / scale, right) - max(x / scale, left)) * scale
    cy = max(0.0, min((y + 1) / scale, bottom) - max(y / scale, top)) * scale
    return cx * cy


def draw(shapes, scale):
    side = SIZE * scale
    pixels = bytearray(side * side * 4)
    for y in range(side):
        for x in range(side):
            colour = (0, 0, 0, 0)
            for shape in shapes:
                c = shape(x, y, scale)
                if c is not None and c[3] > 0:
                    colour = over(colour, c)
            i = (y * side + x) * 4
            pixels[i:i + 4] = bytes(clamp(v) for v in colour)
    return pixels


def rect(left, top, right, bottom, rgb, alpha=255):
    def shape(x, y, scale):
        c = coverage_rect(x, y, scale, left, top, right, bottom)
        return (rgb[0], rgb[1], rgb[2], alpha * c) if c > 0 else None
    return shape


def framed(left, top, right, bottom, fill, edge):
    return [rect(left, top, right, bottom, edge), rect(left + 1, top + 1, right - 1, bottom - 1, fill)]


def tick(rgb):
    def shape(x, y, scale):
        px, py = (x + 0.5) / scale, (y + 0.5) / scale
        best = 9.0
        for (ax, ay, bx, by) in ((20, 27, 25, 32), (25, 32, 35, 18)):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(px - (ax + t * dx), py - (ay + t * dy)))
        # Solid within 2 of the strokes, fading over the pixel beyond.
        c = max(0.0, min(1.0, 0.5 + (2.0 - best) * scale))
        return (rgb[0], rgb[1], rgb[2], 255 * c) if c > 0 else None
    return shape


def wash(left, top, right, bottom):
    def shape(x, y, scale):
        x, y = x / scale, y / scale
        if not (left <= x < right and top <= y < bottom):
            return None
        t = (x - left + y - top) / float(right - left + bottom - top)
        return (120 + 110 * t, 170 + 60 * t, 220 - 40 * t, 255)
    return shape


PAPER = (250, 250, 246)
EDGE = (70, 80, 110)
PHOTO = (96, 140, 200)

PICTURES = {
    "themes.png": framed(4, 4, 24, 30, (236, 210, 150), EDGE) + framed(10, 8, 30, 34, (170, 210, 160), EDGE)
    + framed(16, 12, 36, 38, PAPER, EDGE) + [rect(19, 15, 33, 24, PHOTO)],
    "designs.png": framed(7, 3, 33, 37, PAPER, EDGE) + [rect(10, 7, 20, 17, PHOTO), rect(22, 7, 30, 17, PHOTO),
                                                         rect(10, 20, 30, 33, PHOTO)],
    "backgrounds.png": framed(7, 3, 33, 37, PAPER, EDGE) + [wash(8, 4, 32, 36)],
    "print.png": framed(10, 4, 30, 16, PAPER, EDGE) + framed(4, 14, 36, 30, (150, 156, 170), EDGE)
    + framed(10, 24, 30, 37, PAPER, EDGE) + [rect(30, 18, 33, 20, (90, 200, 90))],
    "save-and-close.png": framed(7, 3, 33, 37, PAPER, EDGE) + [rect(10, 7, 30, 15, PHOTO), tick((40, 150, 60))],
}


def reduce(pixels, grid):
    """Area average from SIZE to OUT (each times grid), colour weighted by coverage."""
    size, side = SIZE * grid, OUT * grid
    out = bytearray(side * side * 4)
    scale = size / side
    for oy in range(side):
        for ox in range(side):
            acc = [0.0, 0.0, 0.0, 0.0]
            total = 0.0
            y0, y1 = oy * scale, (oy + 1) * scale
            x0, x1 = ox * scale, (ox + 1) * scale
            for y in range(int(y0), min(size, int(math.ceil(y1)))):
                wy = min(y + 1, y1) - max(y, y0)
                for x in range(int(x0), min(size, int(math.ceil(x1)))):
                    w = wy * (min(x + 1, x1) - max(x, x0))
                    i = (y * size + x) * 4
                    a = pixels[i + 3] / 255.0
                    for c in range(3):
                        acc[c] += pixels[i + c] * a * w
                    acc[3] += a * w
                    total += w
            i = (oy * side + ox) * 4
            alpha = acc[3] / total if total else 0
            for c in range(3):
                out[i + c] = clamp(acc[c] / acc[3]) if acc[3] > 0 else 0
            out[i + 3] = clamp(alpha * 255)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "resources"
    folder = os.path.join(root, "images", "design", "wizard")
    os.makedirs(folder, exist_ok=True)
    for name, shapes in PICTURES.items():
        write_pair(os.path.join(folder, name), OUT, OUT, lambda scale, shapes=shapes: reduce(draw(shapes, scale), scale))


if __name__ == "__main__":
    main()
