#!/usr/bin/env python3
"""Draws the slideshow bar's pictures: the five 24 x 24 transport buttons (512 next, 513 pause,
514 play, 515 previous, 516 stop) as dark glyphs on a round pale face, and the progress strip's
thumb (518, and 519 while it is dragged), an 11 x 15 rounded pointer. All with alpha,
anti-aliased by supersampling.

Usage: tools/art/slideshow.py resources/images
"""
import math
import os
import sys

from supersample import in_polygon, write_art

SIDE = 24
FACE = (236, 240, 246)
FACE_EDGE = (120, 132, 150)
GLYPH = (44, 56, 80)
THUMB = (96, 140, 210)
THUMB_PRESSED = (40, 84, 170)
THUMB_EDGE = (30, 50, 90)


def face(x, y):
    d = math.hypot(x - 12, y - 12)
    if d <= 10.2:
        return FACE
    if d <= 11.4:
        return FACE_EDGE
    return None


def with_glyph(inside):
    def shape(x, y):
        if inside(x, y):
            return GLYPH
        return face(x, y)
    return shape


def play(x, y):
    return in_polygon(x, y, [(9, 6.5), (18, 12), (9, 17.5)])


def pause(x, y):
    return 6.5 <= y <= 17.5 and (7.5 <= x <= 10.5 or 13.5 <= x <= 16.5)


def stop(x, y):
    return 7.5 <= x <= 16.5 and 7.5 <= y <= 16.5


def next_slide(x, y):
    return in_polygon(x, y, [(6.5, 7), (14, 12), (6.5, 17)]) or (15 <= x <= 17.5 and 7 <= y <= 17)


def previous_slide(x, y):
    return in_polygon(x, y, [(17.5, 7), (10, 12), (17.5, 17)]) or (6.5 <= x <= 9 and 7 <= y <= 17)


def thumb(fill):
    outline = [(0.5, 0.5), (10.5, 0.5), (10.5, 10), (5.5, 14.5), (0.5, 10)]
    inner = [(1.7, 1.7), (9.3, 1.7), (9.3, 9.4), (5.5, 13), (1.7, 9.4)]

    def shape(x, y):
        if in_polygon(x, y, inner):
            return fill
        if in_polygon(x, y, outline):
            return THUMB_EDGE
        return None
    return shape


def main():
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else 'resources/images', 'slideshow')
    os.makedirs(folder, exist_ok=True)
    buttons = {'next.png': next_slide, 'pause.png': pause, 'play.png': play, 'previous.png': previous_slide,
               'stop.png': stop}
    for name, glyph in buttons.items():
        write_art(os.path.join(folder, name), with_glyph(glyph), SIDE, SIDE)
    write_art(os.path.join(folder, 'thumb.png'), thumb(THUMB), 11, 15)
    write_art(os.path.join(folder, 'thumb-pressed.png'), thumb(THUMB_PRESSED), 11, 15)


if __name__ == '__main__':
    main()
