#!/usr/bin/env python3
"""Draws the pictures at both ends of the studio's settings (65 x 65): a small landscape made
here, rendered with the setting at its lowest and at its highest, and the How-To bar's Home, Back
and Forward buttons (20 x 20). Each is drawn again at twice the size (name@2x.png): the landscape
sampled on a grid twice as fine and each setting's reach in pixels doubled.

Usage: tools/art/studioends.py resources/images
"""
import math
import os
import sys

from supersample import in_polygon, write_art, write_pair

SIDE = 65
BUTTON = 20
INK = (52, 72, 110)


def landscape(x, y):
    """Sky with a sun over green hills and a red house: colours, shades and an edge to show each change."""
    u, v = x / SIDE, y / SIDE
    if math.hypot(u - 0.75, v - 0.25) < 0.11:
        return (250, 205, 70)
    if 0.2 < u < 0.45 and 0.5 < v < 0.78:
        return (205, 60, 50) if v > 0.58 or abs(u - 0.325) < (v - 0.5) * 1.6 else (150, 150, 160)
    hill = 0.6 + 0.08 * math.sin(u * 7.0)
    if v > hill:
        shade = 1.0 - (v - hill) * 0.9
        return (int(80 * shade), int(160 * shade), int(70 * shade))
    return (int(110 + 80 * v), int(160 + 60 * v), 230)


def clamp(c):
    return max(0, min(255, int(round(c))))


def grey(c):
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]


def brightness(amount):
    return lambda c: tuple(clamp(k + 255 * amount) for k in c)


def contrast(amount):
    factor = 1.0 + amount
    return lambda c: tuple(clamp((k - 128) * factor + 128) for k in c)


def highlights(amount):
    return lambda c: tuple(clamp(k - amount * max(0.0, k - 128) * 1.2) for k in c)


def shadows(amount):
    return lambda c: tuple(clamp(k + amount * max(0.0, 128 - k) * 1.2) for k in c)


def saturation(amount):
    def apply(c):
        g = grey(c)
        return tuple(clamp(g + (k - g) * (1.0 + amount)) for k in c)
    return apply


def cast(shift):
    return lambda c: tuple(clamp(k + s) for k, s in zip(c, shift))


def levels(on):
    if not on:
        return lambda c: tuple(clamp(60 + k * 0.55) for k in c)
    return lambda c: c


def landscape_pixels(scale):
    """The landscape at the centre of each pixel of a grid of scale pixels a point."""
    side = SIDE * scale
    return [[landscape((x + 0.5) / scale, (y + 0.5) / scale) for x in range(side)] for y in range(side)]


def pixels_of(adjust, sharpen=None, scale=1):
    base = landscape_pixels(scale)
    side, reach = SIDE * scale, range(-scale, scale + 1)
    if sharpen is not None:
        blurred = [[tuple(sum(base[min(side - 1, max(0, y + dy))][min(side - 1, max(0, x + dx))][k]
                              for dy in reach for dx in reach) / len(reach) ** 2 for k in range(3))
                    for x in range(side)] for y in range(side)]
        if sharpen:
            base = [[tuple(clamp(p[k] + 1.5 * (p[k] - b[k])) for k in range(3)) for p, b in zip(row, brow)]
                    for row, brow in zip(base, blurred)]
        else:
            base = [[tuple(clamp(k) for k in b) for b in brow] for brow in blurred]
    out = []
    for row in base:
        for c in row:
            out.extend(adjust(c))
    return out


def home(x, y):
    roof = in_polygon(x, y, [(10, 3), (18, 10), (15, 10), (15, 17), (5, 17), (5, 10), (2, 10)])
    door = 8.5 <= x <= 11.5 and 12 <= y <= 17
    return INK if roof and not door else None


def arrow(right):
    def shape(x, y):
        if not right:
            x = BUTTON - x
        return INK if in_polygon(x, y, [(3, 8), (11, 8), (11, 3), (18, 10), (11, 17), (11, 12), (3, 12)]) else None
    return shape


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'studio', 'ends')
    os.makedirs(folder, exist_ok=True)
    ends = {
        'auto-off.png': levels(False), 'auto-on.png': levels(True),
        'brightness-low.png': brightness(-0.35), 'brightness-high.png': brightness(0.35),
        'contrast-low.png': contrast(-0.6), 'contrast-high.png': contrast(0.8),
        'darken-low.png': highlights(0.0), 'darken-high.png': highlights(1.0),
        'lighten-low.png': shadows(0.0), 'lighten-high.png': shadows(1.0),
        'cast-low.png': cast((-40, 10, 50)), 'cast-high.png': cast((50, 10, -40)),
        'saturation-low.png': saturation(-1.0), 'saturation-high.png': saturation(1.0),
    }
    for name, adjust in ends.items():
        write_pair(os.path.join(folder, name), SIDE, SIDE,
                   lambda scale, adjust=adjust: pixels_of(adjust, scale=scale), channels=3)
    for name, sharp in (('sharpen-low.png', False), ('sharpen-high.png', True)):
        write_pair(os.path.join(folder, name), SIDE, SIDE,
                   lambda scale, sharp=sharp: pixels_of(lambda c: c, sharp, scale), channels=3)
    studio = os.path.join(sys.argv[1], 'studio')
    for name, shape in (('howto-home.png', home), ('howto-back.png', arrow(False)), ('howto-forward.png', arrow(True))):
        write_art(os.path.join(studio, name), shape, BUTTON, BUTTON)
