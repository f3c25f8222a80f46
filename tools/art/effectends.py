#!/usr/bin/env python3
"""Draws the pictures at both ends of the effects studio's settings (65 x 65): the studio's small
landscape rendered as each effect renders it with the setting at its lowest and at its highest,
and the black and white pane's three mode buttons (44 x 44 with alpha): grey, colour and sepia.
Each is drawn again at twice the size (name@2x.png): every reach, dab and cell is as many pixels
more, so that the picture is the same one on a grid twice as fine.

Usage: tools/art/effectends.py resources/images
"""
import math
import os
import random
import sys

from studioends import SIDE, clamp, grey, landscape, landscape_pixels
from supersample import write_pair

MODE = 44
# Pixels of the picture being drawn to each of its points: 1, or 2 for the sharper set.
SCALE = 1


def base():
    return landscape_pixels(SCALE)


def blocks(size, jitter, seed=7):
    """Square dabs of the block's centre colour, each shifted by up to jitter."""
    rnd = random.Random(seed)
    src = base()
    side, size = SIDE * SCALE, size * SCALE
    out = [[None] * side for _ in range(side)]
    for by in range(0, side, size):
        for bx in range(0, side, size):
            c = src[min(side - 1, by + size // 2)][min(side - 1, bx + size // 2)]
            shift = [rnd.uniform(-jitter, jitter) for _ in range(3)]
            for y in range(by, min(side, by + size)):
                for x in range(bx, min(side, bx + size)):
                    out[y][x] = tuple(clamp(k + s) for k, s in zip(c, shift))
    return out


def dots(size, jitter):
    rnd = random.Random(3)
    src = base()
    side, size = SIDE * SCALE, size * SCALE
    out = [[(250, 250, 245)] * side for _ in range(side)]
    for cy in range(0, side + size, size):
        for cx in range(0, side + size, size):
            c = src[min(side - 1, cy)][min(side - 1, cx)]
            c = tuple(clamp(k + rnd.uniform(-jitter, jitter)) for k in c)
            for y in range(max(0, cy - size), min(side, cy + size)):
                for x in range(max(0, cx - size), min(side, cx + size)):
                    if math.hypot(x - cx, y - cy) <= size * 0.6:
                        out[y][x] = c
    return out


def swirls(size, strength):
    src = base()
    side = SIDE * SCALE
    out = []
    for y in range(side):
        row = []
        for x in range(side):
            a = math.sin(x / SCALE / max(1, size)) + math.cos(y / SCALE / max(1, size))
            sx = min(side - 1, max(0, int(x + SCALE * size * 0.5 * math.cos(a * 3))))
            sy = min(side - 1, max(0, int(y + SCALE * size * 0.5 * math.sin(a * 3))))
            c = src[sy][sx]
            g = grey(c)
            row.append(tuple(clamp(g + (k - g) * (0.3 + strength)) for k in c))
        out.append(row)
    return out


def blur(src, radius):
    if radius <= 0:
        return src
    side, radius = SIDE * SCALE, radius * SCALE
    out = []
    for y in range(side):
        row = []
        for x in range(side):
            acc, n = [0.0, 0.0, 0.0], 0
            for dy in range(-radius, radius + 1, max(1, radius // 2)):
                for dx in range(-radius, radius + 1, max(1, radius // 2)):
                    p = src[min(side - 1, max(0, y + dy))][min(side - 1, max(0, x + dx))]
                    acc = [a + k for a, k in zip(acc, p)]
                    n += 1
            row.append(tuple(clamp(a / n) for a in acc))
        out.append(row)
    return out


def posterise(src, levels):
    step = 255.0 / (levels - 1)
    return [[tuple(clamp(round(k / step) * step) for k in c) for c in row] for row in src]


def edges(src):
    side = SIDE * SCALE

    def g(x, y):
        return grey(src[min(side - 1, max(0, y))][min(side - 1, max(0, x))])
    return [[math.hypot(g(x + SCALE, y) - g(x - SCALE, y), g(x, y + SCALE) - g(x, y - SCALE)) for x in range(side)]
            for y in range(side)]


def comic(levels):
    src = posterise(blur(base(), 1), levels)
    e = edges(base())
    side = SIDE * SCALE
    return [[(20, 20, 20) if e[y][x] > 60 else src[y][x] for x in range(side)] for y in range(side)]


def pencil(edge, contrast):
    e = edges(base())
    src = base()
    side = SIDE * SCALE
    out = []
    for y in range(side):
        row = []
        for x in range(side):
            shade = 255 - (255 - grey(src[y][x])) * contrast
            line = min(255.0, e[y][x] * edge)
            v = clamp(min(shade, 255 - line) - ((x + y) // SCALE % 4 == 0) * 12 * contrast)
            row.append((v, v, v))
        out.append(row)
    return out


def stained_glass(cell, border):
    rnd = random.Random(11)
    src = base()
    side = SIDE * SCALE
    sites = [(gx + rnd.uniform(0, cell), gy + rnd.uniform(0, cell))
             for gy in range(-cell, SIDE + cell, cell) for gx in range(-cell, SIDE + cell, cell)]
    out = []
    for y in range(side):
        row = []
        for x in range(side):
            d = sorted((math.hypot(x / SCALE - sx, y / SCALE - sy), i) for i, (sx, sy) in enumerate(sites))[:2]
            if d[1][0] - d[0][0] < border:
                row.append((35, 35, 42))
            else:
                sx, sy = sites[d[0][1]]
                row.append(src[min(side - 1, max(0, int(sy * SCALE)))][min(side - 1, max(0, int(sx * SCALE)))])
        out.append(row)
    return out


def flat(rows):
    return [k for row in rows for c in row for k in c]


def mode_button(tone):
    """A rounded tile of the landscape in one tone, its corners transparent."""
    out = []
    for y in range(MODE * SCALE):
        for x in range(MODE * SCALE):
            u, v = (x + 0.5) / (MODE * SCALE), (y + 0.5) / (MODE * SCALE)
            d = math.hypot(max(0.0, abs(u - 0.5) - 0.34), max(0.0, abs(v - 0.5) - 0.34))
            if d > 0.14:
                out.extend((0, 0, 0, 0))
                continue
            c = (150, 166, 190) if d > 0.11 else tone(landscape(u * SIDE, v * SIDE))
            out.extend((*c, 255))
    return out


def at_scale(scale, make):
    """What make draws on a grid of scale pixels to each of the picture's points."""
    global SCALE
    SCALE = scale
    try:
        return make()
    finally:
        SCALE = 1


def sepia(c):
    g = grey(c)
    return (clamp(g * 1.07 + 20), clamp(g * 0.94 + 8), clamp(g * 0.74))


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'effectends')
    os.makedirs(folder, exist_ok=True)
    ends = {
        'water-colour-detail-low': lambda: blur(base(), 6), 'water-colour-detail-high': lambda: blur(base(), 1),
        'pointillist-size-low': lambda: dots(3, 20), 'pointillist-size-high': lambda: dots(8, 20),
        'pointillist-jitter-low': lambda: dots(5, 0), 'pointillist-jitter-high': lambda: dots(5, 70),
        'pencil-contrast-low': lambda: pencil(2.0, 0.2), 'pencil-contrast-high': lambda: pencil(2.0, 0.9),
        'pencil-edge-low': lambda: pencil(0.6, 0.5), 'pencil-edge-high': lambda: pencil(4.0, 0.5),
        'oil-accuracy-low': lambda: posterise(blur(base(), 4), 3),
        'oil-accuracy-high': lambda: posterise(blur(base(), 1), 8),
        'oil-size-low': lambda: blocks(3, 10), 'oil-size-high': lambda: blocks(11, 10),
        'impressionist-strength-low': lambda: swirls(2, 0.0), 'impressionist-strength-high': lambda: swirls(2, 1.2),
        'impressionist-scale-low': lambda: blocks(2, 25), 'impressionist-scale-high': lambda: blocks(9, 25),
        'swirlist-size-low': lambda: swirls(2, 0.7), 'swirlist-size-high': lambda: swirls(9, 0.7),
        'swirlist-strength-low': lambda: swirls(5, 0.0), 'swirlist-strength-high': lambda: swirls(5, 1.2),
        'expressionist-jitter-low': lambda: blocks(5, 0), 'expressionist-jitter-high': lambda: blocks(5, 80),
        'expressionist-size-low': lambda: blocks(2, 30), 'expressionist-size-high': lambda: blocks(10, 30),
        'stained-glass-cell-low': lambda: stained_glass(8, 1.2), 'stained-glass-cell-high': lambda: stained_glass(20, 1.2),
        'stained-glass-border-low': lambda: stained_glass(13, 0.6), 'stained-glass-border-high': lambda: stained_glass(13, 3.5),
        'comic-book-detail-low': lambda: comic(2), 'comic-book-detail-high': lambda: comic(8),
    }
    for name, make in ends.items():
        write_pair(os.path.join(folder, name + '.png'), SIDE, SIDE, lambda scale, make=make: flat(at_scale(scale, make)),
                   channels=3)
    modes = {'black-white': lambda c: (clamp(grey(c)),) * 3, 'colour': lambda c: c, 'sepia': sepia}
    for name, tone in modes.items():
        write_pair(os.path.join(folder, 'mode-' + name + '.png'), MODE, MODE,
                   lambda scale, tone=tone: at_scale(scale, lambda: mode_button(tone)))
