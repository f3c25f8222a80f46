#!/usr/bin/env python3
"""Draws the full-screen viewer's bar pictures, 26 x 26 dark glyphs on a round pale face: previous
(956), next (957), action menu (959), flip horizontal (964) and vertical (965), rotate left (966)
and right (967), the single (968), above-below (969) and side-by-side (970) layouts, zoom to fit
(977), actual size (978), zoom in (982) and out (983), pan and zoom sync (984) and delete (1110);
and the 22 x 22 rating stars, gold (985), grey (986) and pale (987). All with alpha, anti-aliased
by supersampling.

Usage: tools/art/fullscreen.py resources/images
"""
import math
import os
import sys

from supersample import in_polygon, write_art

SIDE = 26
C = SIDE / 2
FACE = (236, 240, 246)
FACE_EDGE = (120, 132, 150)
GLYPH = (44, 56, 80)
RED = (190, 50, 40)


def face(x, y):
    d = math.hypot(x - C, y - C)
    if d <= 11.2:
        return FACE
    if d <= 12.4:
        return FACE_EDGE
    return None


def with_glyph(inside, colour=GLYPH):
    def shape(x, y):
        if inside(x, y):
            return colour
        return face(x, y)
    return shape


def segment(x, y, x1, y1, x2, y2, width):
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(x - x1 - t * dx, y - y1 - t * dy) <= width / 2


def frame(x, y, left, top, right, bottom, width=1.4):
    inside = left <= x <= right and top <= y <= bottom
    inner = left + width <= x <= right - width and top + width <= y <= bottom - width
    return inside and not inner


def previous(x, y):
    return in_polygon(x, y, [(16, 8), (9, 13), (16, 18)])


def next_photo(x, y):
    return in_polygon(x, y, [(10, 8), (17, 13), (10, 18)])


def action_menu(x, y):
    return any(segment(x, y, 8, row, 18, row, 2) for row in (9, 13, 17))


def flip_horizontal(x, y):
    return (in_polygon(x, y, [(11.5, 8), (11.5, 18), (6, 18)]) or in_polygon(x, y, [(14.5, 8), (14.5, 18), (20, 18)])
            or segment(x, y, 13, 6, 13, 20, 0.8))


def flip_vertical(x, y):
    return flip_horizontal(y, x)


def arc(x, y, start, end, radius=5.5, width=2.0):
    d = math.hypot(x - C, y - C)
    if abs(d - radius) > width / 2:
        return False
    angle = math.degrees(math.atan2(y - C, x - C)) % 360
    return start <= angle <= end if start <= end else angle >= start or angle <= end


def rotate_left(x, y):
    return arc(x, y, 200, 100) or in_polygon(x, y, [(4.5, 11.5), (11, 11.5), (7.7, 16)])


def rotate_right(x, y):
    return rotate_left(SIDE - x, y)


def single(x, y):
    return frame(x, y, 8, 7, 18, 19)


def above_below(x, y):
    return frame(x, y, 8, 6, 18, 12.5) or frame(x, y, 8, 13.5, 18, 20)


def side_by_side(x, y):
    return frame(x, y, 5.5, 8, 12.5, 18) or frame(x, y, 13.5, 8, 20.5, 18)


def zoom_to_fit(x, y):
    corners = [((7, 7), (1, 1)), ((19, 7), (-1, 1)), ((7, 19), (1, -1)), ((19, 19), (-1, -1))]
    return any(segment(x, y, cx, cy, cx + 4 * dx, cy, 1.6) or segment(x, y, cx, cy, cx, cy + 4 * dy, 1.6)
               for (cx, cy), (dx, dy) in corners)


def actual_size(x, y):
    one = segment(x, y, 9, 9, 9, 17, 1.6) or segment(x, y, 7.5, 10, 9, 9, 1.4)
    dots = math.hypot(x - 13, y - 11) <= 1.0 or math.hypot(x - 13, y - 15) <= 1.0
    other = segment(x, y, 17, 9, 17, 17, 1.6) or segment(x, y, 15.5, 10, 17, 9, 1.4)
    return one or dots or other


def magnifier(x, y):
    d = math.hypot(x - 11.5, y - 11.5)
    return abs(d - 4.6) <= 0.9 or segment(x, y, 15, 15, 19.5, 19.5, 2.4)


def zoom_in(x, y):
    return magnifier(x, y) or segment(x, y, 9.2, 11.5, 13.8, 11.5, 1.4) or segment(x, y, 11.5, 9.2, 11.5, 13.8, 1.4)


def zoom_out(x, y):
    return magnifier(x, y) or segment(x, y, 9.2, 11.5, 13.8, 11.5, 1.4)


def sync(x, y):
    chain = abs(math.hypot((x - 10.5) / 1.3, y - 13) - 3.3) <= 0.8 or abs(math.hypot((x - 15.5) / 1.3, y - 13) - 3.3) <= 0.8
    return chain


def delete(x, y):
    return segment(x, y, 8.5, 8.5, 17.5, 17.5, 2.2) or segment(x, y, 17.5, 8.5, 8.5, 17.5, 2.2)


STAR_SIDE = 22
STAR = [(11 + (10 if i % 2 == 0 else 4.2) * math.sin(i * math.pi / 5),
         11.6 - (10 if i % 2 == 0 else 4.2) * math.cos(i * math.pi / 5)) for i in range(10)]


def star(fill, edge):
    def shape(x, y):
        if in_polygon(x, y, STAR):
            inner = [(11 + (p[0] - 11) * 0.82, 11.6 + (p[1] - 11.6) * 0.82) for p in STAR]
            return fill if in_polygon(x, y, inner) else edge
        return None
    return shape


def main():
    folder = os.path.join(sys.argv[1] if len(sys.argv) > 1 else 'resources/images', 'fullscreen')
    os.makedirs(folder, exist_ok=True)
    buttons = {'previous.png': previous, 'next.png': next_photo, 'action-menu.png': action_menu,
               'flip-horizontal.png': flip_horizontal, 'flip-vertical.png': flip_vertical,
               'rotate-left.png': rotate_left, 'rotate-right.png': rotate_right, 'single.png': single,
               'above-below.png': above_below, 'side-by-side.png': side_by_side, 'zoom-to-fit.png': zoom_to_fit,
               'actual-size.png': actual_size, 'zoom-in.png': zoom_in, 'zoom-out.png': zoom_out, 'sync.png': sync}
    for name, glyph in buttons.items():
        write_art(os.path.join(folder, name), with_glyph(glyph), SIDE, SIDE)
    write_art(os.path.join(folder, 'delete.png'), with_glyph(delete, RED), SIDE, SIDE)
    stars = {'star-gold.png': ((250, 196, 40), (170, 120, 20)), 'star-grey.png': ((170, 170, 170), (110, 110, 110)),
             'star-pale.png': ((252, 226, 150), (190, 150, 60))}
    for name, (fill, edge) in stars.items():
        write_art(os.path.join(folder, name), star(fill, edge), STAR_SIDE, STAR_SIDE)


if __name__ == '__main__':
    main()
