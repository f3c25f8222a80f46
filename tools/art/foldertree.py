#!/usr/bin/env python3
"""Draws the folder tree's glyphs: the expand box with a plus (1130) and the collapse box with a
minus (1131), each 22 x 22, their frames in pure red, which the tree turns into the system's
button-shadow colour; the eye of a watched folder (1156), 12 x 12, anti-aliased; and the icons
of the two rows that are no folders on disk, at 16 and 32 pixels: a disc for the "Disk" row of
CD labels (1180) and a stack of prints for "My Projects" (1181).

Usage: tools/art/foldertree.py resources/images/trees
"""
import math
import os
import sys

from pngfile import write_png
from supersample import render, write_art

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


def disc(x, y):
    # Laid out on a 16-unit square: a silver disc with a sheen across it and a hole in the middle.
    r = math.hypot(x - 8.0, y - 8.0)
    if r > 7.4 or r < 1.4:
        return None
    if r > 6.7 or r < 2.1:
        return (96, 100, 108)
    if r < 3.0:
        return (214, 218, 224)
    angle = math.atan2(y - 8.0, x - 8.0)
    sheen = abs(math.cos(angle - 0.8)) ** 6
    return tuple(int(c + (255 - c) * sheen) for c in (170, 182, 204))


def prints(x, y):
    # Two prints, the back one turned, each a white border round a sky over a hill.
    def print_at(px, py, left, top):
        if not (left <= px <= left + 10 and top <= py <= top + 8):
            return None
        if px < left + 0.8 or px > left + 9.2 or py < top + 0.8 or py > top + 7.2:
            return (110, 110, 110)
        if px < left + 1.6 or px > left + 8.4 or py < top + 1.6 or py > top + 6.4:
            return (250, 250, 246)
        hill = top + 6.4 - 2.4 * math.exp(-((px - left - 6.0) / 2.2) ** 2)
        return (64, 150, 72) if py > hill else (104, 170, 230)
    front = print_at(x, y, 4.5, 6.5)
    if front:
        return front
    s, c = math.sin(-0.25), math.cos(-0.25)
    bx, by = 7.0 + (x - 7.0) * c - (y - 6.0) * s, 6.0 + (x - 7.0) * s + (y - 6.0) * c
    return print_at(bx, by, 1.5, 1.5)


def scaled(shape, side):
    return lambda x, y: shape(x * 16.0 / side, y * 16.0 / side)


if __name__ == '__main__':
    folder = sys.argv[1]
    for side in (16, 32):
        write_png(os.path.join(folder, 'disk-%d.png' % side), side, side, render(scaled(disc, side), side))
        write_png(os.path.join(folder, 'projects-%d.png' % side), side, side, render(scaled(prints, side), side))
    write_art(os.path.join(folder, 'expand.png'), box(True), 22, 22, samples=1)
    write_art(os.path.join(folder, 'collapse.png'), box(False), 22, 22, samples=1)
    write_art(os.path.join(folder, 'watched.png'), eye, 12, 12)
