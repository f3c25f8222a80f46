#!/usr/bin/env python3
"""Draws the picture a design print preview shows until a page's preview arrives (400 x 400,
clear background): a white hourglass over a blue disc, with a row of progress squares below it;
drawn again at twice the size (name@2x.png) for screens of twice the density.

Usage: tools/art/designprint.py resources
"""
import math
import os
import sys

from supersample import in_polygon, write_art

SIDE = 400
CENTRE = SIDE / 2
BLUE = (38, 92, 178)
RIM = (24, 62, 128)
WHITE = (250, 250, 250)
SAND = (236, 196, 96)
SQUARE_LIT = (250, 250, 250)
SQUARE_DIM = (110, 146, 206)

GLASS = [(130, 80), (270, 80), (270, 96), (212, 190), (212, 200), (270, 294), (270, 310), (130, 310),
         (130, 294), (188, 200), (188, 190), (130, 96)]
UPPER_SAND = [(150, 110), (250, 110), (204, 180), (196, 180)]
LOWER_SAND = [(200, 240), (252, 296), (148, 296)]


def shape(x, y):
    d = math.hypot(x - CENTRE, y - CENTRE)
    if d > 190:
        return None
    colour = RIM if d > 180 else BLUE
    if in_polygon(x, y, UPPER_SAND) or in_polygon(x, y, LOWER_SAND):
        return SAND
    if in_polygon(x, y, GLASS):
        return WHITE
    # Five progress squares, the first three lit.
    for i in range(5):
        left = 125 + i * 32
        if left <= x < left + 22 and 330 <= y < 352:
            return SQUARE_LIT if i < 3 else SQUARE_DIM
    return colour


def main():
    out = os.path.join(sys.argv[1] if len(sys.argv) > 1 else 'resources', 'images', 'design')
    write_art(os.path.join(out, 'print-rendering.png'), shape, SIDE, SIDE, 2)


if __name__ == '__main__':
    main()
