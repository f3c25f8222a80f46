#!/usr/bin/env python3
"""Draws the pictures of the docking column: the shed header's expand button as strips of two
13 x 13 cells, the second lit for the pointer over it (679 while the shed is expanded, a chevron
pointing up; 680 while collapsed, pointing down), and the Tags pane's Add Tag (813) and Delete
Tag (814) buttons, 16 x 16 tags with a plus or a cross. All with alpha, anti-aliased by
supersampling.

Usage: tools/art/dock.py resources/images
"""
import math
import os
import sys

from supersample import in_polygon, write_art

CELL = 13
INK = (70, 78, 96)
HOT_INK = (24, 70, 150)
HOT_FILL = (206, 226, 250)
HOT_EDGE = (120, 160, 215)
TAG = (236, 196, 92)
TAG_EDGE = (150, 112, 34)
PLUS = (40, 140, 60)
CROSS = (190, 44, 40)


def chevron(up, hot):
    # Two strokes meeting at the middle; a lit round square behind them under the pointer.
    def colour(x, y):
        if hot:
            x -= CELL
        if not 0 <= x < CELL:
            return None
        if up:
            y = CELL - y
        # Distance from the V of the chevron, which points down before the flip.
        along = abs(x - 6.5)
        stroke = abs((y - 4.5) - (4.0 - along)) / math.sqrt(2)
        if along <= 4.2 and stroke <= 0.95:
            return HOT_INK if hot else INK
        if hot:
            inside = 0.5 <= x <= 12.5 and 0.5 <= y <= 12.5
            edge = inside and not (1.5 <= x <= 11.5 and 1.5 <= y <= 11.5)
            if edge:
                return HOT_EDGE
            if inside:
                return HOT_FILL
        return None
    return colour


def strip(up):
    normal, hot = chevron(up, False), chevron(up, True)
    return lambda x, y: normal(x, y) if x < CELL else hot(x, y)


def tag(mark):
    outline = [(1.5, 6), (6, 1.5), (14.5, 1.5), (14.5, 10.5), (6, 10.5)]
    inner = [(2.9, 6), (6.5, 2.7), (13.3, 2.7), (13.3, 9.3), (6.5, 9.3)]

    def colour(x, y):
        # The mark sits at the lower right, over the tag.
        mx, my = x - 11, y - 11.5
        if mark == 'plus' and ((abs(mx) <= 1.1 and abs(my) <= 4) or (abs(my) <= 1.1 and abs(mx) <= 4)):
            return PLUS
        if mark == 'cross' and max(abs(mx), abs(my)) <= 3.8 and min(abs(mx - my), abs(mx + my)) <= 1.5:
            return CROSS
        if math.hypot(x - 5.2, y - 6) <= 1.1:
            return TAG_EDGE
        if in_polygon(x, y, inner):
            return TAG
        if in_polygon(x, y, outline):
            return TAG_EDGE
        return None
    return colour


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'dock')
    os.makedirs(folder, exist_ok=True)
    for name, up in (('shed-expanded.png', True), ('shed-collapsed.png', False)):
        write_art(os.path.join(folder, name), strip(up), 2 * CELL, CELL)
    for name, mark in (('add-tag.png', 'plus'), ('delete-tag.png', 'cross')):
        write_art(os.path.join(folder, name), tag(mark), 16, 16)
