#!/usr/bin/env python3
"""Draws the pictures of the "Photo Information" bar: its three 24 x 24 page buttons (783 the
photo page, a small landscape with a histogram; 784 the file and tag page, a sheet with a tag;
785 the metadata page, a table of names and values), drawn on a 32-unit grid and scaled down so
that they stay apart in a narrow bar, and the general page's 16 x 16 tag buttons (787 assign, a
tag with an arrow; 788 delete, a tag with a minus; 790 add, a tag with a plus). All with alpha,
anti-aliased by supersampling.

Usage: tools/art/properties.py resources/images
"""
import math
import os
import sys

from supersample import in_polygon, write_art

PAGE = 24
INK = (70, 78, 96)
PAPER = (250, 250, 246)
PAPER_EDGE = (120, 128, 140)
SKY = (150, 196, 236)
HILL = (86, 160, 80)
SUN = (246, 200, 60)
BARS = (60, 90, 170)
TAG = (236, 196, 92)
TAG_EDGE = (150, 112, 34)
PLUS = (40, 140, 60)
MINUS = (190, 44, 40)
ARROW = (40, 100, 190)


def in_box(x, y, left, top, right, bottom):
    return left <= x <= right and top <= y <= bottom


def sheet(x, y, left=6, top=3, right=26, bottom=29):
    """The colour of a sheet of paper with a folded corner, or None outside it."""
    fold = 6
    outline = [(left, top), (right - fold, top), (right, top + fold), (right, bottom), (left, bottom)]
    inner = [(left + 1.2, top + 1.2), (right - fold - 0.5, top + 1.2), (right - 1.2, top + fold + 0.5),
             (right - 1.2, bottom - 1.2), (left + 1.2, bottom - 1.2)]
    if in_polygon(x, y, inner):
        return PAPER
    if in_polygon(x, y, outline):
        return PAPER_EDGE
    return None


def photo_page(x, y):
    # A framed landscape above a row of histogram bars.
    if in_box(x, y, 3, 3, 29, 19):
        if not in_box(x, y, 4.2, 4.2, 27.8, 17.8):
            return PAPER_EDGE
        if math.hypot(x - 22, y - 8) <= 2.6:
            return SUN
        if y > 15 - 5 * math.sin((x - 4) / 24 * math.pi):
            return HILL
        return SKY
    heights = [3, 6, 9, 7, 5, 8, 4, 2]
    for i, h in enumerate(heights):
        left = 4 + i * 3.1
        if in_box(x, y, left, 29 - h, left + 2.2, 29):
            return BARS
    return None


def general_page(x, y):
    # A sheet with lines of text and a tag over its lower right.
    outline = [(13, 22), (18, 17), (29, 17), (29, 27), (18, 27)]
    inner = [(14.6, 22), (18.6, 18.3), (27.7, 18.3), (27.7, 25.7), (18.6, 25.7)]
    if math.hypot(x - 17.6, y - 22) <= 1.2:
        return TAG_EDGE
    if in_polygon(x, y, inner):
        return TAG
    if in_polygon(x, y, outline):
        return TAG_EDGE
    colour = sheet(x, y, 4, 3, 24, 29)
    if colour == PAPER:
        for row in (9, 13, 17):
            if in_box(x, y, 7.5, row, 20 if row != 9 else 16, row + 1.4):
                return INK
    return colour


def metadata_page(x, y):
    # A table: a name column and a value column, with a header row.
    if not in_box(x, y, 3, 4, 29, 28):
        return None
    if not in_box(x, y, 4.2, 5.2, 27.8, 26.8):
        return PAPER_EDGE
    if y < 10:
        return (214, 222, 236)
    if abs(x - 13) <= 0.6:
        return PAPER_EDGE
    for row in (12, 16.5, 21):
        if in_box(x, y, 6, row, 11, row + 1.5) or in_box(x, y, 15, row, 25 if row != 16.5 else 21, row + 1.5):
            return INK
    return PAPER


def tag(mark):
    outline = [(1.5, 6), (6, 1.5), (14.5, 1.5), (14.5, 10.5), (6, 10.5)]
    inner = [(2.9, 6), (6.5, 2.7), (13.3, 2.7), (13.3, 9.3), (6.5, 9.3)]

    def colour(x, y):
        mx, my = x - 11, y - 11.5
        if mark == 'plus' and ((abs(mx) <= 1.1 and abs(my) <= 4) or (abs(my) <= 1.1 and abs(mx) <= 4)):
            return PLUS
        if mark == 'minus' and abs(my) <= 1.2 and abs(mx) <= 4:
            return MINUS
        if mark == 'arrow':
            # An arrow pointing down onto the tag.
            if abs(mx) <= 1.0 and -4 <= my <= 1:
                return ARROW
            if my >= 0 and abs(mx) <= 3.6 - (my - 0) * 1.2 and my <= 3:
                return ARROW
        if math.hypot(x - 5.2, y - 6) <= 1.1:
            return TAG_EDGE
        if in_polygon(x, y, inner):
            return TAG
        if in_polygon(x, y, outline):
            return TAG_EDGE
        return None
    return colour


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'properties')
    os.makedirs(folder, exist_ok=True)
    for name, shape in (('photo-page.png', photo_page), ('general-page.png', general_page),
                        ('metadata-page.png', metadata_page)):
        scaled = (lambda s: lambda x, y: s(x * 32 / PAGE, y * 32 / PAGE))(shape)
        write_art(os.path.join(folder, name), scaled, PAGE, PAGE)
    for name, mark in (('assign-tag.png', 'arrow'), ('delete-tag.png', 'minus'), ('add-tag.png', 'plus')):
        write_art(os.path.join(folder, name), tag(mark), 16, 16)
