#!/usr/bin/env python3
"""Draws the rating pictures of the rating filter: a lit star (234), an unlit star (241) and the
unrated marker (238), each 60 x 60 with alpha, anti-aliased by supersampling.

Usage: tools/art/stars.py resources/images
"""
import math
import os
import sys

from supersample import in_polygon, write_art

SIDE = 60


STAR = [(30 + (27 if i % 2 == 0 else 11) * math.sin(i * math.pi / 5),
         32 - (27 if i % 2 == 0 else 11) * math.cos(i * math.pi / 5)) for i in range(10)]




def edge_distance(x, y, points):
    best = 1e9
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - x1 - t * dx, y - y1 - t * dy))
    return best


def star(fill, outline):
    def colour(x, y):
        if not in_polygon(x, y, STAR):
            return None
        return outline if edge_distance(x, y, STAR) < 2.2 else fill
    return colour


def unrated(x, y):
    r = math.hypot(x - 30, y - 30)
    slash = abs((x - 30) + (y - 30)) / math.sqrt(2)
    if 19 <= r <= 25 or (r < 25 and slash < 3):
        return (150, 40, 40)
    return None




if __name__ == '__main__':
    folder = sys.argv[1]
    write_art(os.path.join(folder, 'star-lit.png'), star((250, 196, 40), (176, 112, 16)), SIDE, SIDE)
    write_art(os.path.join(folder, 'star-unlit.png'), star((222, 222, 222), (150, 150, 150)), SIDE, SIDE)
    write_art(os.path.join(folder, 'unrated.png'), unrated, SIDE, SIDE)
