#!/usr/bin/env python3
"""Draws the pictures of the Events pane's buttons and the event dialog's repeat-forever button,
each 20 x 20 with alpha, anti-aliased by supersampling: a calendar page with a plus (new event,
209), a star (edit holidays, 612), a pencil (edit event, 208) and a cross (delete event, 207),
and a loop without end (repeat for ever, 187).

Usage: tools/art/events.py resources/images
"""
import math
import os
import sys

from supersample import in_polygon, write_art

SIDE = 20
INK = (52, 72, 110)
PAGE = (250, 250, 246)
HEADER = (196, 60, 52)
GREEN = (48, 140, 60)
GOLD = (226, 168, 30)
RED = (200, 40, 40)


def page(mark):
    # The sheet of a calendar: a red band on top, a grid of day dots, and the button's own mark
    # over its lower right part.
    def colour(x, y):
        c = mark(x, y)
        if c:
            return c
        if 2 <= x <= 15 and 3 <= y <= 16:
            if x < 3 or x > 14 or y > 15:
                return INK
            if y < 6.5:
                return HEADER
            if (x - 3) % 3 > 1.9 and (y - 6.5) % 3 > 1.9:
                return INK
            return PAGE
        if 4.5 <= x <= 5.5 and 1.5 <= y <= 4.5 or 11.5 <= x <= 12.5 and 1.5 <= y <= 4.5:
            return INK
        return None
    return colour


def plus(x, y):
    if abs(x - 14) <= 1.3 and 8.5 <= y <= 19.5 or abs(y - 14) <= 1.3 and 8.5 <= x <= 19.5:
        return GREEN
    return None


def star(x, y):
    points = []
    for k in range(10):
        r = 5.6 if k % 2 == 0 else 2.4
        a = -math.pi / 2 + k * math.pi / 5
        points.append((14 + r * math.cos(a), 14 + r * math.sin(a)))
    return GOLD if in_polygon(x, y, points) else None


def pencil(x, y):
    along = ((x - 9) + (y - 19)) / math.sqrt(2)
    across = ((x - 9) - (y - 19)) / math.sqrt(2)
    if 0 <= across <= 14 and abs(along) <= 1.8:
        return INK if across < 2.5 else GOLD
    return None


def cross(x, y):
    u = ((x - 14) + (y - 14)) / math.sqrt(2)
    v = ((x - 14) - (y - 14)) / math.sqrt(2)
    if abs(u) <= 1.3 and abs(v) <= 5.5 or abs(v) <= 1.3 and abs(u) <= 5.5:
        return RED
    return None


def forever(x, y):
    # Two rings side by side, joined in the middle.
    for cx in (6.2, 13.8):
        r = math.hypot(x - cx, y - 10)
        if 2.4 <= r <= 4.2:
            return INK
    return None


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'events')
    os.makedirs(folder, exist_ok=True)
    pictures = {
        'new-event.png': page(plus),
        'edit-holidays.png': page(star),
        'edit-event.png': page(pencil),
        'delete-event.png': page(cross),
        'repeat-forever.png': forever,
    }
    for name, shape in pictures.items():
        write_art(os.path.join(folder, name), shape, SIDE, SIDE)
