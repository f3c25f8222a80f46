#!/usr/bin/env python3
"""Draws the row pictures of the tag tree, each 22 x 22 with alpha, anti-aliased by supersampling:
the check images of the tag filter (826 an empty box, 827 a box with a tick, 5856 a box with a
red cross) and the triangles of a node with children (211 pointing down, expanded; 212 pointing
right, collapsed). The triangles are pure red, the colour the tree replaces by the system's
shadow colour when it loads them.

Usage: tools/art/tagtree.py resources/images
"""
import os
import sys

from supersample import in_polygon, write_art

SIDE = 22
FRAME = (112, 120, 132)
FACE = (250, 251, 253)
TICK = (32, 140, 48)
CROSS = (214, 36, 28)
TRIANGLE = (255, 0, 0)


def near_segment(x, y, a, b, width):
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
    px, py = x1 + t * dx, y1 + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= width * width / 4


def box(mark):
    def colour(x, y):
        if not (4 <= x <= 18 and 4 <= y <= 18):
            return None
        if mark is not None:
            found = mark(x, y)
            if found:
                return found
        if x < 5 or x > 17 or y < 5 or y > 17:
            return FRAME
        return FACE
    return colour


def tick(x, y):
    if near_segment(x, y, (7, 11.5), (10, 14.5), 2.2) or near_segment(x, y, (10, 14.5), (15.5, 7.5), 2.2):
        return TICK
    return None


def cross(x, y):
    if near_segment(x, y, (7.5, 7.5), (14.5, 14.5), 2.2) or near_segment(x, y, (14.5, 7.5), (7.5, 14.5), 2.2):
        return CROSS
    return None


def triangle(points):
    def colour(x, y):
        return TRIANGLE if in_polygon(x, y, points) else None
    return colour


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'tagtree')
    os.makedirs(folder, exist_ok=True)
    pictures = {
        'check-empty.png': box(None),
        'check-tick.png': box(tick),
        'check-cross.png': box(cross),
        'triangle-down.png': triangle([(6, 8), (16, 8), (11, 14)]),
        'triangle-right.png': triangle([(8, 6), (14, 11), (8, 16)]),
    }
    for name, shape in pictures.items():
        write_art(os.path.join(folder, name), shape, SIDE, SIDE)
