#!/usr/bin/env python3
"""Draws the two marks of the Sync Photos list, each 16 x 16 with alpha, anti-aliased by
supersampling: a red cross (1151, the column's change is still to be written) and a green tick
(1152, nothing pending there).

Usage: tools/art/syncmarks.py resources/images/sync
"""
import math
import os
import sys

from supersample import write_art

SIDE = 16


def segment_distance(x, y, a, b):
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - x1 - t * dx, y - y1 - t * dy)


def strokes(lines, width, colour):
    def paint(x, y):
        return colour if min(segment_distance(x, y, a, b) for a, b in lines) <= width / 2 else None
    return paint


CROSS = [((3.5, 3.5), (12.5, 12.5)), ((12.5, 3.5), (3.5, 12.5))]
TICK = [((2.5, 8.5), (6.5, 12.5)), ((6.5, 12.5), (13.5, 3.5))]

if __name__ == '__main__':
    folder = sys.argv[1]
    write_art(os.path.join(folder, 'pending-cross.png'), strokes(CROSS, 2.6, (204, 32, 32)), SIDE, SIDE)
    write_art(os.path.join(folder, 'in-sync-tick.png'), strokes(TICK, 2.6, (32, 150, 48)), SIDE, SIDE)
