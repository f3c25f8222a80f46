#!/usr/bin/env python3
"""Draws the pictures of the status bar's photo navigator, each 18 x 18 with alpha, anti-aliased
by supersampling: zoom in (596) and out (597) as a magnifier with a plus or a minus, the four
selection steps as arrows to a bar or plain arrows (598 end, 599 home, 600 next, 601 previous),
and the full-screen view (952) as a frame with corner arrows.

Usage: tools/art/navigator.py resources/images
"""
import math
import os
import sys

from supersample import in_polygon, write_art

SIDE = 18
INK = (52, 72, 110)
GLASS = (196, 222, 246)




def magnifier(plus):
    def colour(x, y):
        r = math.hypot(x - 7.5, y - 7.5)
        along = ((x - 7.5) + (y - 7.5)) / math.sqrt(2)
        across = abs((x - 7.5) - (y - 7.5)) / math.sqrt(2)
        if 7.5 <= along <= 14 and across <= 1.6:
            return INK
        if 4.6 <= r <= 6.4:
            return INK
        if r < 4.6:
            if abs(y - 7.5) <= 0.9 and abs(x - 7.5) <= 3:
                return INK
            if plus and abs(x - 7.5) <= 0.9 and abs(y - 7.5) <= 3:
                return INK
            return GLASS
        return None
    return colour


def arrow(direction, bar):
    # A triangle pointing right, mirrored for the left; a bar beyond its point for home and end.
    def colour(x, y):
        if direction < 0:
            x = SIDE - x
        if in_polygon(x, y, [(5, 3), (13, 9), (5, 15)]):
            return INK
        if bar and 13.5 <= x <= 15.5 and 3 <= y <= 15:
            return INK
        return None
    return colour


def full_screen(x, y):
    if 2 <= x <= 16 and 3 <= y <= 15 and not (3.5 <= x <= 14.5 and 4.5 <= y <= 13.5):
        return INK
    if 3.5 < x < 14.5 and 4.5 < y < 13.5:
        corner = [(5, 6), (9, 6), (5, 10)], [(13, 12), (9, 12), (13, 8)]
        if in_polygon(x, y, corner[0]) or in_polygon(x, y, corner[1]):
            return INK
        return GLASS
    return None




if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'navigator')
    os.makedirs(folder, exist_ok=True)
    pictures = {
        'zoom-in.png': magnifier(True),
        'zoom-out.png': magnifier(False),
        'selection-end.png': arrow(1, True),
        'selection-home.png': arrow(-1, True),
        'selection-next.png': arrow(1, False),
        'selection-previous.png': arrow(-1, False),
        'full-screen.png': full_screen,
    }
    for name, shape in pictures.items():
        write_art(os.path.join(folder, name), shape, SIDE, SIDE)
