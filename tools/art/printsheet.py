#!/usr/bin/env python3
"""Draws the print dialog's preview bar: seven 24 x 24 buttons on the slideshow bar's round pale
face: next page (535), single page (536), previous page (537), facing pages (538), zoom in (539),
zoom out (540) and reset images (550). All with alpha, anti-aliased by supersampling.

Usage: tools/art/printsheet.py resources/images
"""
import math
import os
import sys

from slideshow import GLYPH, SIDE, face
from supersample import in_polygon, write_art

PAPER = (255, 255, 255)


def sheet(x, y, left, top, right, bottom):
    """A page outlined in the glyph colour, white inside."""
    if not (left <= x <= right and top <= y <= bottom):
        return None
    if left + 1.1 <= x <= right - 1.1 and top + 1.1 <= y <= bottom - 1.1:
        return PAPER
    return GLYPH


def shape_of(glyph):
    def shape(x, y):
        c = glyph(x, y)
        if c is True:
            return GLYPH
        if c:
            return c
        return face(x, y)
    return shape


def next_page(x, y):
    return in_polygon(x, y, [(9, 6.5), (17, 12), (9, 17.5)])


def previous_page(x, y):
    return in_polygon(x, y, [(15, 6.5), (7, 12), (15, 17.5)])


def single_page(x, y):
    return sheet(x, y, 8, 6, 16, 18)


def facing_pages(x, y):
    return sheet(x, y, 5, 7, 11.5, 17) or sheet(x, y, 12.5, 7, 19, 17)


def lens(x, y, plus):
    d = math.hypot(x - 10.5, y - 10.5)
    if 4.2 <= d <= 5.8:
        return True
    # the handle
    if x >= 13.5 and y >= 13.5 and abs((x - 13.5) - (y - 13.5)) <= 1.6 and x <= 18.5:
        return True
    if d < 4.2:
        if 8 <= x <= 13 and 9.8 <= y <= 11.2:
            return True
        if plus and 9.8 <= x <= 11.2 and 8 <= y <= 13:
            return True
        return PAPER
    return None


def zoom_in(x, y):
    return lens(x, y, True)


def zoom_out(x, y):
    return lens(x, y, False)


def reset_images(x, y):
    # an arrow turning back round a small picture
    d = math.hypot(x - 12, y - 12)
    angle = math.degrees(math.atan2(y - 12, x - 12)) % 360
    if 5.2 <= d <= 6.8 and not (200 <= angle <= 250):
        return True
    if in_polygon(x, y, [(3.5, 9.5), (9, 9.5), (6.2, 4.5)]):
        return True
    return sheet(x, y, 9.5, 9.5, 14.5, 14.5)


def main():
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else 'resources/images', 'print')
    os.makedirs(folder, exist_ok=True)
    buttons = {'next-page.png': next_page, 'single-page.png': single_page, 'previous-page.png': previous_page,
               'facing-pages.png': facing_pages, 'zoom-in.png': zoom_in, 'zoom-out.png': zoom_out,
               'reset-images.png': reset_images}
    for name, glyph in buttons.items():
        write_art(os.path.join(folder, name), shape_of(glyph), SIDE, SIDE)


if __name__ == '__main__':
    main()
