#!/usr/bin/env python3
"""Draws the rating pictures of the rating filter: a lit star (234), an unlit star (241) and the
unrated marker (238), each 60 x 60 with alpha, anti-aliased by supersampling.

Usage: tools/art/stars.py resources/images
"""
import math
import os
import sys

from pngfile import write_png

SIDE = 60
SAMPLES = 4


STAR = [(30 + (27 if i % 2 == 0 else 11) * math.sin(i * math.pi / 5),
         32 - (27 if i % 2 == 0 else 11) * math.cos(i * math.pi / 5)) for i in range(10)]


def in_polygon(x, y, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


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


def render(shape):
    pixels = []
    for y in range(SIDE):
        for x in range(SIDE):
            total = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = shape(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES)
                    if c:
                        total = [total[0] + c[0], total[1] + c[1], total[2] + c[2], total[3] + 1]
            n = total[3]
            if n == 0:
                pixels += [0, 0, 0, 0]
            else:
                pixels += [total[0] // n, total[1] // n, total[2] // n, 255 * n // (SAMPLES * SAMPLES)]
    return pixels


if __name__ == '__main__':
    folder = sys.argv[1]
    write_png(os.path.join(folder, 'star-lit.png'), SIDE, SIDE, render(star((250, 196, 40), (176, 112, 16))))
    write_png(os.path.join(folder, 'star-unlit.png'), SIDE, SIDE, render(star((222, 222, 222), (150, 150, 150))))
    write_png(os.path.join(folder, 'unrated.png'), SIDE, SIDE, render(unrated))
