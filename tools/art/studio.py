#!/usr/bin/env python3
"""Draws the fix photo studio's pictures with alpha, anti-aliased by supersampling: the nine step
icons (150 x 150: crop, straighten, auto fix, brightness and contrast, darken and lighten, colour
cast, saturation, sharpen, red eye) on a rounded tile, and the 16 x 16 buttons (undo, redo, zoom
in and out, zoom to fit, actual size, and the five layouts of the before/after views).

Usage: tools/art/studio.py resources/images
"""
import math
import os
import sys

from supersample import in_polygon, write_art

ICON = 150
BUTTON = 16
INK = (52, 72, 110)
TILE = (236, 240, 246)
EDGE = (150, 166, 190)
SKY = (120, 170, 225)
GRASS = (96, 160, 80)
SUN = (250, 200, 60)
RED = (210, 40, 40)
WHITE = (255, 255, 255)
DARK = (40, 40, 48)


def tile(inner):
    """A rounded tile with a border, the picture inner(x, y) drawn on it in 0..1 coordinates."""
    def colour(x, y):
        u, v = x / ICON, y / ICON
        dx = max(0.0, abs(u - 0.5) - 0.38)
        dy = max(0.0, abs(v - 0.5) - 0.38)
        d = math.hypot(dx, dy)
        if d > 0.1:
            return None
        if d > 0.085:
            return EDGE
        c = inner(u, v)
        return c if c else TILE
    return colour


def crop(u, v):
    frame = 0.22 <= u <= 0.78 and 0.22 <= v <= 0.78
    if frame and not (0.26 <= u <= 0.74 and 0.26 <= v <= 0.74):
        return (120, 130, 150)
    if 0.26 < u < 0.74 and 0.26 < v < 0.74:
        return SKY if v < 0.55 else GRASS
    # The two L-shaped handles of a crop.
    if (0.14 <= u <= 0.22 and 0.14 <= v <= 0.7) or (0.14 <= u <= 0.7 and 0.14 <= v <= 0.22):
        return INK
    if (0.78 <= u <= 0.86 and 0.3 <= v <= 0.86) or (0.3 <= u <= 0.86 and 0.78 <= v <= 0.86):
        return INK
    return None


def straighten(u, v):
    if 0.2 < u < 0.8 and 0.25 < v < 0.75:
        tilt = 0.5 + (u - 0.5) * 0.25
        return SKY if v < tilt else GRASS
    if abs(v - 0.5) < 0.02 and 0.12 < u < 0.88:
        return INK
    return None


def auto(u, v):
    # A wand with a star at its tip.
    if abs((u + v) - 1.0) < 0.06 and 0.2 < u < 0.6:
        return INK
    angle = math.atan2(v - 0.35, u - 0.65)
    r = math.hypot(u - 0.65, v - 0.35)
    spike = 0.1 + 0.08 * abs(math.cos(2.5 * angle))
    if r < spike:
        return SUN
    return None


def brightness(u, v):
    r = math.hypot(u - 0.5, v - 0.5)
    if r < 0.18:
        return SUN if u < 0.5 else (200, 140, 20)
    angle = math.atan2(v - 0.5, u - 0.5)
    if 0.24 < r < 0.36 and abs(math.sin(4 * angle)) < 0.25:
        return SUN
    return None


def darken(u, v):
    r = math.hypot(u - 0.5, v - 0.5)
    if r < 0.3:
        return DARK if u < 0.5 else (250, 250, 240)
    if r < 0.33:
        return INK
    return None


def colour_cast(u, v):
    hits = []
    for (cx, cy, c) in ((0.5, 0.38, (230, 60, 60)), (0.38, 0.6, (60, 180, 70)), (0.62, 0.6, (60, 90, 230))):
        if math.hypot(u - cx, v - cy) < 0.2:
            hits.append(c)
    if not hits:
        return None
    return tuple(min(255, sum(c[i] for c in hits) // len(hits) + 30 * (len(hits) - 1)) for i in range(3))


def saturation(u, v):
    if 0.2 < u < 0.8 and 0.28 < v < 0.72:
        band = int((v - 0.28) / 0.44 * 3)
        grey = 150
        hue = (u - 0.2) / 0.6
        vivid = [(230, 60, 60), (240, 200, 40), (60, 90, 230)][min(band, 2)]
        return tuple(int(grey + (c - grey) * hue) for c in vivid)
    return None


def sharpen(u, v):
    if in_polygon(u, v, [(0.5, 0.18), (0.82, 0.5), (0.5, 0.82), (0.18, 0.5)]):
        return INK if u < 0.5 else (110, 130, 170)
    return None


def red_eye(u, v):
    # An almond eye with a red pupil.
    top = 0.5 - 0.22 * math.cos((u - 0.5) * math.pi / 0.7) if 0.15 < u < 0.85 else None
    if top is None:
        return None
    bottom = 1.0 - top
    r = math.hypot(u - 0.5, v - 0.5)
    if top <= v <= bottom:
        if r < 0.07:
            return (90, 0, 0)
        if r < 0.16:
            return RED
        return WHITE
    if top - 0.03 <= v < top or bottom < v <= bottom + 0.03:
        return INK
    return None


def undo(flip):
    def colour(x, y):
        if flip:
            x = BUTTON - x
        r = math.hypot(x - 8.5, y - 9)
        if 3.2 <= r <= 5.2 and (y < 9 or x > 8.5) and not (y > 9 and x < 8.5):
            return INK
        if in_polygon(x, y, [(1, 9), (7, 9), (4, 14)]):
            return INK
        return None
    return colour


def magnifier(mark):
    def colour(x, y):
        r = math.hypot(x - 6.5, y - 6.5)
        along = ((x - 6.5) + (y - 6.5)) / math.sqrt(2)
        across = abs((x - 6.5) - (y - 6.5)) / math.sqrt(2)
        if 6.5 <= along <= 12.5 and across <= 1.5:
            return INK
        if 4.2 <= r <= 5.8:
            return INK
        if r < 4.2:
            if mark in '+-' and abs(y - 6.5) <= 0.8 and abs(x - 6.5) <= 2.6:
                return INK
            if mark == '+' and abs(x - 6.5) <= 0.8 and abs(y - 6.5) <= 2.6:
                return INK
            if mark == 'fit' and (abs(x - 6.5) <= 2.8 and abs(y - 6.5) <= 2.8) and not (
                    abs(x - 6.5) <= 1.8 and abs(y - 6.5) <= 1.8):
                return INK
            return (196, 222, 246)
        return None
    return colour


def actual_size(x, y):
    # "1:1" in strokes.
    if 2 <= x <= 3.6 and 3 <= y <= 13:
        return INK
    if 11.4 <= x <= 13 and 3 <= y <= 13:
        return INK
    if 7 <= x <= 9 and (5 <= y <= 7 or 9 <= y <= 11):
        return INK
    return None


def panes(kind):
    def colour(x, y):
        outer = 1 <= x <= 15 and 2 <= y <= 14
        if not outer:
            return None
        border = not (2 <= x <= 14 and 3 <= y <= 13)
        if border:
            return INK
        if kind == 'after':
            return SKY
        if kind == 'left-right':
            return INK if 7.5 <= x <= 8.5 else ((170, 170, 170) if x < 8 else SKY)
        if kind == 'top-bottom':
            return INK if 7.5 <= y <= 8.5 else ((170, 170, 170) if y < 8 else SKY)
        if kind == 'vertical':
            return RED if 7.6 <= x <= 8.4 else ((170, 170, 170) if x < 8 else SKY)
        return RED if 7.6 <= y <= 8.4 else ((170, 170, 170) if y < 8 else SKY)
    return colour


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'studio')
    os.makedirs(folder, exist_ok=True)
    icons = {
        'crop.png': crop, 'straighten.png': straighten, 'auto-fix.png': auto,
        'brightness-contrast.png': brightness, 'darken-lighten.png': darken,
        'colour-cast.png': colour_cast, 'saturation.png': saturation, 'sharpen.png': sharpen,
        'red-eye.png': red_eye,
    }
    for name, inner in icons.items():
        write_art(os.path.join(folder, name), tile(inner), ICON, ICON, samples=2)
    buttons = {
        'undo.png': undo(False), 'redo.png': undo(True), 'zoom-in.png': magnifier('+'),
        'zoom-out.png': magnifier('-'), 'zoom-to-fit.png': magnifier('fit'), 'actual-size.png': actual_size,
        'layout-after.png': panes('after'), 'layout-left-right.png': panes('left-right'),
        'layout-top-bottom.png': panes('top-bottom'), 'layout-vertical-split.png': panes('vertical'),
        'layout-horizontal-split.png': panes('horizontal'),
    }
    for name, shape in buttons.items():
        write_art(os.path.join(folder, name), shape, BUTTON, BUTTON)
