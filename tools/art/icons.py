#!/usr/bin/env python3
"""Draws the program's icon (resource 128) at 16, 32 and 48 pixels with alpha: an album cover
with a photo print on it, a sun over green hills. The shapes are laid out on a 48-unit square
and supersampled at each size; the small size gets thicker borders so that it stays legible.
Each size is drawn again at twice as many pixels (name@2x.png), with that size's borders, for
screens of twice the density.

Usage: tools/art/icons.py resources/images/icons
Prints the manifest line of the icon; the resource compiler adds each picture's @2x beside it.
"""
import math
import os
import sys

from supersample import write_pair

SIZES = (16, 32, 48)
SAMPLES = 5

COVER = (28, 92, 112)
COVER_EDGE = (14, 48, 60)
SPINE = (20, 70, 88)
PRINT = (250, 250, 246)
PRINT_EDGE = (90, 90, 90)
SKY_TOP, SKY_BOTTOM = (96, 170, 236), (182, 220, 246)
SUN = (252, 196, 52)
HILL_NEAR, HILL_FAR = (56, 150, 72), (104, 184, 96)


def rounded_box(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return math.hypot(x - cx, y - cy) <= radius


def turned(x, y, cx, cy, angle):
    s, c = math.sin(angle), math.cos(angle)
    dx, dy = x - cx, y - cy
    return cx + dx * c + dy * s, cy - dx * s + dy * c


def colour_at(x, y, size):
    """The colour at (x, y) in 48-unit coordinates, or None outside the icon."""
    edge = 1.4 if size >= 32 else 2.6
    if not rounded_box(x, y, 3, 4, 45, 45, 5):
        return None
    u, v = turned(x, y, 26, 23, -0.10)
    frame = 2.2 if size >= 32 else 3.2
    left, top, right, bottom = 11, 8, 43, 38
    if left <= u <= right and top <= v <= bottom:
        if u < left + edge * 0.6 or u > right - edge * 0.6 or v < top + edge * 0.6 or v > bottom - edge * 0.6:
            return PRINT_EDGE
        if u < left + frame + edge * 0.6 or u > right - frame - edge * 0.6 or v < top + frame + edge * 0.6 or \
                v > bottom - frame - edge * 0.6:
            return PRINT
        if math.hypot(u - 34, v - 17) < 4.2:
            return SUN
        if v > 31 - 6 * math.sin((u - 12) / 9.0):
            return HILL_NEAR
        if v > 27 + 4 * math.cos((u - 20) / 6.0):
            return HILL_FAR
        t = (v - top) / (bottom - top)
        return tuple(int(a + (b - a) * t) for a, b in zip(SKY_TOP, SKY_BOTTOM))
    if not rounded_box(x, y, 3 + edge, 4 + edge, 45 - edge, 45 - edge, 5 - edge):
        return COVER_EDGE
    if x < 9:
        return SPINE
    return COVER


def render(size, grid=1):
    """The icon of that size on a grid of grid pixels to each of its own."""
    scale = 48.0 / (size * grid)
    pixels = []
    for py in range(size * grid):
        for px in range(size * grid):
            total = [0, 0, 0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) * scale, (py + (sy + 0.5) / SAMPLES) * scale, size)
                    if c:
                        total = [t + k for t, k in zip(total, c)]
                        hits += 1
            if hits == 0:
                pixels += [0, 0, 0, 0]
            else:
                pixels += [t // hits for t in total] + [255 * hits // (SAMPLES * SAMPLES)]
    return pixels


if __name__ == '__main__':
    folder = sys.argv[1]
    names = []
    for size in SIZES:
        name = 'program-%d.png' % size
        write_pair(os.path.join(folder, name), size, size, lambda grid, size=size: render(size, grid))
        names.append('images/icons/' + name)
    print('ICON\t128\t' + ' '.join(names))
