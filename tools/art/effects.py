#!/usr/bin/env python3
"""Draws the effects studio's ten effect buttons (65 x 65 with alpha), anti-aliased by
supersampling: each a small landscape (sky, sun, hill) on a rounded tile, drawn the way its effect
renders it: stained glass in leaded cells, comic book in flat tones with ink lines, black and
white in greys, and the seven painterly styles in their strokes, dots, swirls, washes or pencil.

Usage: tools/art/effects.py resources/images
"""
import math
import os
import sys

from supersample import write_art

ICON = 65
EDGE = (150, 166, 190)
TILE = (236, 240, 246)
SKY = (120, 170, 225)
SUN = (250, 200, 60)
HILL = (96, 160, 80)
LEAD = (40, 40, 48)


def scene(u, v):
    """The landscape every button shows, in 0..1 coordinates."""
    if math.hypot(u - 0.68, v - 0.34) < 0.12:
        return SUN
    if v > 0.62 + 0.08 * math.sin(u * 5.0):
        return HILL
    return SKY


def grey(c):
    g = int(0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2])
    return (g, g, g)


def tile(inner):
    """A rounded tile with a border, inner(u, v) drawn on its face."""
    def colour(x, y):
        u, v = x / ICON, y / ICON
        d = math.hypot(max(0.0, abs(u - 0.5) - 0.36), max(0.0, abs(v - 0.5) - 0.36))
        if d > 0.12:
            return None
        if d > 0.1:
            return EDGE
        return inner(u, v)
    return colour


def cell_site(i, j):
    """A jittered site for cell (i, j) of a 0.2 grid, the same every run."""
    h = math.sin(i * 12.9898 + j * 78.233) * 43758.5453
    k = math.sin(i * 39.346 + j * 11.135) * 24634.6345
    return (i + 0.5 + 0.6 * (h - math.floor(h) - 0.5)) * 0.2, (j + 0.5 + 0.6 * (k - math.floor(k) - 0.5)) * 0.2


def stained_glass(u, v):
    i, j = int(u / 0.2), int(v / 0.2)
    near = sorted((math.hypot(u - sx, v - sy), (sx, sy))
                  for a in range(i - 1, i + 2) for b in range(j - 1, j + 2)
                  for sx, sy in [cell_site(a, b)])
    if near[1][0] - near[0][0] < 0.025:
        return LEAD
    return scene(*near[0][1])


def comic_book(u, v):
    c = scene(u, v)
    edge = any(scene(u + du, v + dv) != c for du, dv in ((0.03, 0), (0, 0.03)))
    if edge:
        return LEAD
    g = grey(c)[0]
    return (255, 255, 255) if g > 170 else (150, 150, 150) if g > 110 else (60, 60, 60)


def black_white(u, v):
    return grey(scene(u, v))


def expressionist(u, v):
    # Broad slanted daubs of the scene's colours, their shades pushed apart.
    k = math.floor((u + v * 0.6) / 0.11)
    c = scene(u, v)
    f = 0.8 + 0.4 * ((k * 7) % 3) / 2
    return tuple(min(255, int(ch * f)) for ch in c)


def swirlist(u, v):
    a = math.atan2(v - 0.5, u - 0.5) + 9.0 * math.hypot(u - 0.5, v - 0.5)
    c = scene(u, v)
    f = 0.85 + 0.15 * math.sin(a * 3.0)
    return tuple(min(255, int(ch * f)) for ch in c)


def impressionist(u, v):
    # Short dabs: each small block takes the scene's colour at its centre, lightly varied.
    bu, bv = math.floor(u / 0.07), math.floor(v / 0.05)
    c = scene((bu + 0.5) * 0.07, (bv + 0.5) * 0.05)
    f = 0.9 + 0.2 * (((bu * 3 + bv * 5) % 4) / 3)
    return tuple(min(255, int(ch * f)) for ch in c)


def oil(u, v):
    c = scene(u, v)
    ridge = 0.88 + 0.12 * math.sin((u * 2 + v) * 40)
    return tuple(min(255, int(ch * ridge)) for ch in c)


def pencil(u, v):
    c = scene(u, v)
    edge = any(scene(u + du, v + dv) != c for du, dv in ((0.025, 0), (0, 0.025)))
    if edge:
        return (70, 70, 70)
    g = grey(c)[0]
    hatch = (u + v) % 0.08 < 0.02 and g < 150
    return (120, 120, 120) if hatch else (250, 250, 250)


def pointillist(u, v):
    du, dv = (u % 0.09) - 0.045, (v % 0.09) - 0.045
    if math.hypot(du, dv) < 0.032:
        return scene(u - du, v - dv)
    return (250, 248, 240)


def water_colour(u, v):
    c = scene(u + 0.02 * math.sin(v * 20), v + 0.02 * math.sin(u * 20))
    return tuple(int(ch + (255 - ch) * 0.35) for ch in c)


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'studio')
    os.makedirs(folder, exist_ok=True)
    icons = {
        'effect-stained-glass.png': stained_glass, 'effect-comic-book.png': comic_book,
        'effect-black-white.png': black_white, 'effect-expressionist.png': expressionist,
        'effect-swirlist.png': swirlist, 'effect-impressionist.png': impressionist, 'effect-oil.png': oil,
        'effect-pencil.png': pencil, 'effect-pointillist.png': pointillist,
        'effect-water-colour.png': water_colour,
    }
    for name, inner in icons.items():
        write_art(os.path.join(folder, name), tile(inner), ICON, ICON, samples=3)
