#!/usr/bin/env python3
"""Draws the tool buttons of "Choose Icon", each 16 x 16 with alpha, anti-aliased by supersampling:
1119 the zoom tool (a magnifier), 1120 the crop tool (two crop corners around a square) and 1122
Auto Crop (a red crop square fitted between two arrows into a picture's frame).

Usage: tools/art/tagicon.py resources/images
"""
import math
import os
import sys

from supersample import write_art

SIDE = 16
INK = (52, 60, 74)
GLASS = (198, 222, 246)
RED = (214, 36, 28)
PAPER = (250, 251, 253)


def near_segment(x, y, a, b, width):
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
    px, py = x1 + t * dx, y1 + t * dy
    return (x - px) ** 2 + (y - py) ** 2 <= width * width / 4


def zoom(x, y):
    d = math.hypot(x - 6.5, y - 6.5)
    if d <= 4.6:
        return GLASS if d <= 3.5 else INK
    if near_segment(x, y, (9.8, 9.8), (14.2, 14.2), 2.8):
        return INK
    return None


def crop(x, y):
    # The two L-shaped bars of a cropping frame, crossing at opposite corners.
    if near_segment(x, y, (4, 1), (4, 12), 2) or near_segment(x, y, (4, 12), (15, 12), 2):
        return INK
    if near_segment(x, y, (1, 4), (12, 4), 2) or near_segment(x, y, (12, 4), (12, 15), 2):
        return INK
    if 6 <= x <= 10 and 6 <= y <= 10:
        return RED
    return None


def auto_crop(x, y):
    # A picture wider than high, its centred square marked in red.
    if 0.5 <= x <= 15.5 and 3 <= y <= 13:
        if 4.5 <= x <= 11.5 and 3 <= y <= 13:
            if x < 5.8 or x > 10.2 or y < 4.3 or y > 11.7:
                return RED
            return PAPER
        if x < 1.6 or x > 14.4 or y < 4.1 or y > 11.9:
            return INK
        # Arrows pointing in at the square from both sides.
        if near_segment(x, y, (1.8, 8), (4, 8), 1.2) or near_segment(x, y, (12, 8), (14.2, 8), 1.2):
            return INK
        return PAPER
    return None


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'tagicon')
    os.makedirs(folder, exist_ok=True)
    pictures = {
        'zoom-tool.png': zoom,
        'crop-tool.png': crop,
        'auto-crop.png': auto_crop,
    }
    for name, shape in pictures.items():
        write_art(os.path.join(folder, name), shape, SIDE, SIDE)
