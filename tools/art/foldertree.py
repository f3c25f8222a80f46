#!/usr/bin/env python3
"""Draws the folder tree's glyphs: the expand box with a plus (1130) and the collapse box with a
minus (1131), each 22 x 22, their frames in pure red, which the tree turns into the system's
button-shadow colour; and the eye of a watched folder (1156), 12 x 12, anti-aliased.

Usage: tools/art/foldertree.py resources/images/trees
"""
import math
import os
import sys

from pngfile import write_png
from supersample import render

KEY = (255, 0, 0)
MARK = (64, 64, 64)
FACE = (252, 252, 252)


def box(plus):
    # A 9 x 9 box in the middle of the glyph, drawn pixel by pixel so the frame stays exactly red.
    def colour(x, y):
        px, py = int(x), int(y)
        if not (6 <= px <= 14 and 6 <= py <= 14):
            return None
        if px in (6, 14) or py in (6, 14):
            return KEY
        if py == 10 and 8 <= px <= 12:
            return MARK
        if plus and px == 10 and 8 <= py <= 12:
            return MARK
        return FACE
    return colour


def eye(x, y):
    cx, cy = 6.0, 6.0
    # The lids: two arcs meeting at the corners of the eye.
    half_height = 3.6 * (1 - ((x - cx) / 5.6) ** 2) if abs(x - cx) < 5.6 else -1
    inside = half_height > 0 and abs(y - cy) <= half_height
    if not inside:
        return None
    r = math.hypot(x - cx, y - cy)
    if r < 1.1:
        return (20, 20, 20)
    if r < 2.4:
        return (40, 110, 200)
    if abs(y - cy) > half_height - 0.9:
        return (60, 60, 60)
    return (250, 250, 250)


if __name__ == '__main__':
    folder = sys.argv[1]
    write_png(os.path.join(folder, 'expand.png'), 22, 22, render(box(True), 22, samples=1))
    write_png(os.path.join(folder, 'collapse.png'), 22, 22, render(box(False), 22, samples=1))
    write_png(os.path.join(folder, 'watched.png'), 12, 12, render(eye, 12))
