#!/usr/bin/env python3
"""Draws the Add Photos button (815) of the design wizard's photo strip: two photos, one over
the other, tilted apart, with a green plus at the lower right; 48 x 48 with alpha, anti-aliased
by supersampling.

Usage: tools/art/designstrip.py resources/images
"""
import math
import os
import sys

from supersample import in_polygon, write_art

SIDE = 48
EDGE = (120, 120, 128)
MOUNT = (250, 250, 246)
SKY = (120, 176, 226)
HILL = (92, 150, 74)
SUN = (246, 200, 70)
PLUS = (40, 140, 60)
PLUS_EDGE = (255, 255, 255)


def turned(points, angle, centre):
    c, s = math.cos(angle), math.sin(angle)
    cx, cy = centre
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def photo(angle, centre):
    # A mounted print: the frame, the picture inside it and the picture's sky, hill and sun.
    left, top, right, bottom = centre[0] - 15, centre[1] - 12, centre[0] + 15, centre[1] + 12
    outer = turned([(left, top), (right, top), (right, bottom), (left, bottom)], angle, centre)
    mount = turned([(left + 1, top + 1), (right - 1, top + 1), (right - 1, bottom - 1), (left + 1, bottom - 1)],
                   angle, centre)
    picture = turned([(left + 3, top + 3), (right - 3, top + 3), (right - 3, bottom - 3), (left + 3, bottom - 3)],
                     angle, centre)
    c, s = math.cos(-angle), math.sin(-angle)

    def colour(x, y):
        if not in_polygon(x, y, outer):
            return None
        if not in_polygon(x, y, mount):
            return EDGE
        if not in_polygon(x, y, picture):
            return MOUNT
        # The picture's own coordinates, untilted.
        u = centre[0] + (x - centre[0]) * c - (y - centre[1]) * s
        v = centre[1] + (x - centre[0]) * s + (y - centre[1]) * c
        if math.hypot(u - (right - 8), v - (top + 7)) <= 3:
            return SUN
        if v > centre[1] + 2 - 4 * math.sin((u - left) / 6):
            return HILL
        return SKY
    return colour


def add_photos():
    back = photo(-0.22, (20, 20))
    front = photo(0.12, (25, 26))

    def colour(x, y):
        px, py = x - 38, y - 38
        arm = max(abs(px), abs(py)) <= 8 and min(abs(px), abs(py)) <= 2.2
        ring = max(abs(px), abs(py)) <= 9.5 and min(abs(px), abs(py)) <= 3.6
        if arm:
            return PLUS
        if ring:
            return PLUS_EDGE
        return front(x, y) or back(x, y)
    return colour


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'design')
    os.makedirs(folder, exist_ok=True)
    write_art(os.path.join(folder, 'add-photos.png'), add_photos(), SIDE, SIDE)
