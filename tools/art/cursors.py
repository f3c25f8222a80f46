#!/usr/bin/env python3
"""Draws the program's cursors, each 32 x 32 with alpha: light shapes with a 1-pixel dark
outline, so that they read on light and dark pictures alike. Shapes are pixel masks (a pixel
belongs to a shape when its centre lies inside), which keeps every edge crisp. Each is drawn
again at 64 x 64 (name@2x.png) for screens of twice the density: the same shapes on a grid
twice as fine, their outline and lines two pixels wide.

Usage: tools/art/cursors.py resources/images/cursors
Prints one manifest line a cursor: CURSOR, id, file@hot x,hot y.
"""
import math
import os
import sys

from pngfile import write_png

SIDE = 32
# Pixels of the picture being drawn to each of the 32 x 32 grid's: 1, or 2 for the sharper set.
SCALE = 1
DARK = (24, 24, 24)
LIGHT = (255, 255, 255)
RED = (204, 32, 32)
BLUE = (32, 96, 208)


# ---- masks: sets of (x, y) pixels ----

def pixels_where(test):
    side = SIDE * SCALE
    return {(x, y) for y in range(side) for x in range(side) if test((x + 0.5) / SCALE, (y + 0.5) / SCALE)}


def polygon(*points):
    def inside(px, py):
        result = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > py) != (y2 > py) and px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                result = not result
        return result
    return pixels_where(inside)


def segment_distance(px, py, x1, y1, x2, y2):
    dx, dy = x2 - x1, y2 - y1
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / length))
    return math.hypot(px - x1 - t * dx, py - y1 - t * dy)


def capsule(x1, y1, x2, y2, radius):
    return pixels_where(lambda px, py: segment_distance(px, py, x1, y1, x2, y2) <= radius)


def disc(cx, cy, radius):
    return capsule(cx, cy, cx, cy, radius)


def ring(cx, cy, outer, inner):
    return pixels_where(lambda px, py: inner <= math.hypot(px - cx, py - cy) <= outer)


def box(x1, y1, x2, y2):
    """Pixels x1..x2, y1..y2 inclusive."""
    return {(x, y) for y in range(y1 * SCALE, (y2 + 1) * SCALE) for x in range(x1 * SCALE, (x2 + 1) * SCALE)}


def outline(mask):
    side, reach = SIDE * SCALE, range(-SCALE, SCALE + 1)
    return {(x + dx, y + dy) for x, y in mask for dx in reach for dy in reach
            if 0 <= x + dx < side and 0 <= y + dy < side} - mask


def union(*masks):
    result = set()
    for mask in masks:
        result |= mask
    return result


# ---- a cursor picture ----

class Cursor:
    def __init__(self):
        self.colour = {}

    def shape(self, mask, fill=LIGHT, edge=DARK):
        """The mask filled, with a dark ring around it drawn over what lies below."""
        for pixel in outline(mask):
            self.colour[pixel] = edge
        for pixel in mask:
            self.colour[pixel] = fill
        return self

    def paint(self, mask, colour=DARK):
        for pixel in mask:
            self.colour[pixel] = colour
        return self

    def rgba(self):
        out = []
        for y in range(SIDE * SCALE):
            for x in range(SIDE * SCALE):
                c = self.colour.get((x, y))
                out += [c[0], c[1], c[2], 255] if c else [0, 0, 0, 0]
        return out


def line(x1, y1, x2, y2):
    """A line one grid pixel wide between pixel centres."""
    steps = max(abs(x2 - x1), abs(y2 - y1), 1)
    points = {(round(x1 + (x2 - x1) * i / steps), round(y1 + (y2 - y1) * i / steps)) for i in range(steps + 1)}
    return union(*(box(x, y, x, y) for x, y in points))


# ---- the pointer and its variants ----

ARROW = [(1, 1), (1, 20.5), (5.6, 16.2), (9.2, 24.2), (12.2, 22.9), (8.7, 15.2), (14.6, 15.2)]


def pointer():
    return Cursor().shape(polygon(*ARROW))


def no_drop():
    c = pointer()
    c.shape(disc(22.5, 22.5, 7.6), LIGHT)
    c.paint(ring(22.5, 22.5, 7.1, 4.6), RED)
    c.paint(capsule(19.3, 19.3, 25.7, 25.7, 1.3), RED)
    return c


def row_marker(c, top):
    """A small tree row (a box) beside the pointer."""
    c.shape(box(17, top, 29, top + 5), LIGHT)
    c.paint(box(19, top + 2, 26, top + 3), (150, 150, 150))
    return c


def drop_before():
    c = pointer()
    row_marker(c, 23)
    c.shape(box(15, 19, 30, 20), BLUE)
    c.shape(polygon((14, 16.5), (14, 23.5), (18, 20)), BLUE)
    return c


def drop_after():
    c = pointer()
    row_marker(c, 17)
    c.shape(box(15, 26, 30, 27), BLUE)
    c.shape(polygon((14, 23.5), (14, 30.5), (18, 27)), BLUE)
    return c


def drop_child():
    c = pointer()
    row_marker(c, 16)
    c.shape(union(box(19, 22, 20, 27), box(19, 26, 26, 27)), BLUE)
    c.shape(polygon((25.5, 23.5), (25.5, 30.5), (29.5, 27)), BLUE)
    return c


# ---- panning: an origin mark, arrowheads where the view can move ----

CENTRE = 16


def origin(c):
    c.shape(disc(CENTRE, CENTRE, 3.6))
    c.paint(disc(CENTRE, CENTRE, 1.1))
    return c


def arrowhead(direction, near=6.0, far=13.5, half=5.0):
    """A triangle pointing away from the centre in direction (dx, dy)."""
    dx, dy = direction
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    base_x, base_y = CENTRE + ux * near, CENTRE + uy * near
    return polygon((CENTRE + ux * far, CENTRE + uy * far), (base_x - uy * half, base_y + ux * half),
                   (base_x + uy * half, base_y - ux * half))


UP, DOWN, LEFT, RIGHT = (0, -1), (0, 1), (-1, 0), (1, 0)


def pan_origin(*directions):
    c = origin(Cursor())
    for direction in directions:
        c.shape(arrowhead(direction, near=5.5, far=11.5, half=4.0))
    return c


def pan_towards(direction):
    c = origin(Cursor())
    c.shape(arrowhead(direction, near=5.0, far=15.0, half=6.5))
    return c


# ---- hands ----

def pointing_hand():
    """The index finger up, its tip at (11, 5)."""
    fingers = [capsule(12, 6, 12, 18, 2.1), capsule(16.2, 14.5, 16.2, 19, 2.1),
               capsule(20.4, 15.5, 20.4, 20, 2.1), capsule(24.3, 17, 24.3, 21, 1.9)]
    palm = polygon((10, 17), (26.2, 19), (26.2, 24.5), (23.5, 29.6), (12.5, 29.6), (9.9, 26))
    thumb = capsule(6.3, 19.2, 10.8, 24.5, 2.1)
    c = Cursor().shape(union(palm, thumb, *fingers))
    c.paint(line(14, 16, 14, 19) | line(18, 17, 18, 20) | line(22, 18, 22, 21))
    return c


def open_hand():
    fingers = [capsule(10.5, 7.5, 11.5, 17, 1.9), capsule(15.0, 4.5, 15.2, 16, 1.9),
               capsule(19.5, 5.5, 19.2, 16, 1.9), capsule(24, 9, 23, 18, 1.8)]
    palm = polygon((9.6, 15), (24.9, 15), (24.9, 22), (21.5, 28.6), (12.5, 28.6), (9.6, 23))
    thumb = capsule(4.6, 14.6, 10.5, 22.5, 2.0)
    c = Cursor().shape(union(palm, thumb, *fingers))
    c.paint(line(13, 12, 13, 17) | line(17, 12, 17, 17) | line(21, 13, 21, 17))
    return c


def closed_hand():
    knuckles = [capsule(11.5, 12.8, 11.5, 15, 2.0), capsule(15.5, 11.6, 15.5, 15, 2.0),
                capsule(19.5, 11.6, 19.5, 15, 2.0), capsule(23.3, 13, 23.3, 15.5, 1.9)]
    palm = polygon((9.5, 14), (25.2, 14), (25.2, 22), (22, 27.6), (12.5, 27.6), (9.5, 22.5))
    c = Cursor().shape(union(palm, *knuckles))
    c.paint(line(13, 12, 13, 16) | line(17, 11, 17, 16) | line(21, 11, 21, 16))
    c.shape(capsule(8.2, 17.2, 13.5, 19.8, 1.8))
    return c


# ---- tools ----

def colour_picker():
    """A dropper lying from the top right, its tip at (3, 28)."""
    c = Cursor()
    c.shape(capsule(3.5, 28.5, 15.5, 16.5, 1.5))
    c.shape(capsule(14.5, 13.5, 18.5, 17.5, 2.6), (196, 196, 196))
    c.shape(capsule(19.5, 12.5, 26.5, 5.5, 3.6), (120, 150, 196))
    c.paint(disc(3.5, 28.5, 0.8), DARK)
    return c


def crosshair():
    """Thin lines through the centre (15, 15), open where it points."""
    arms = union(box(15, 1, 15, 11), box(15, 19, 15, 29), box(1, 15, 11, 15), box(19, 15, 29, 15))
    return Cursor().shape(arms).paint(box(15, 15, 15, 15))


def zoom():
    """A magnifier with a plus, the lens centre at (12, 12)."""
    c = Cursor()
    c.shape(capsule(18.5, 18.5, 27.5, 27.5, 2.4), (150, 150, 150))
    c.shape(disc(12.5, 12.5, 9.6))
    c.paint(ring(12.5, 12.5, 9.6, 8.1))
    c.paint(box(8, 12, 16, 12) | box(12, 8, 12, 16))
    return c


CURSORS = [  # id, file name, picture, hot spot
    (106, 'no-drop', no_drop, (1, 1)),
    (143, 'pan-origin-vertical', lambda: pan_origin(UP, DOWN), (16, 16)),
    (144, 'pan-up', lambda: pan_towards(UP), (16, 16)),
    (145, 'pan-down', lambda: pan_towards(DOWN), (16, 16)),
    (146, 'pan-left', lambda: pan_towards(LEFT), (16, 16)),
    (147, 'pan-right', lambda: pan_towards(RIGHT), (16, 16)),
    (148, 'pan-up-left', lambda: pan_towards((-1, -1)), (16, 16)),
    (149, 'pan-down-right', lambda: pan_towards((1, 1)), (16, 16)),
    (150, 'pan-down-left', lambda: pan_towards((-1, 1)), (16, 16)),
    (151, 'pan-origin', lambda: pan_origin(UP, DOWN, LEFT, RIGHT), (16, 16)),
    (152, 'pan-origin-horizontal', lambda: pan_origin(LEFT, RIGHT), (16, 16)),
    (153, 'pan-up-right', lambda: pan_towards((1, -1)), (16, 16)),
    (154, 'hand', pointing_hand, (11, 5)),
    (228, 'open-hand', open_hand, (16, 16)),
    (229, 'drop-after', drop_after, (1, 1)),
    (230, 'drop-child', drop_child, (1, 1)),
    (231, 'pointer', pointer, (1, 1)),
    (232, 'drop-before', drop_before, (1, 1)),
    (297, 'closed-hand', closed_hand, (16, 16)),
    (1103, 'colour-picker', colour_picker, (3, 28)),
    (1109, 'crosshair', crosshair, (15, 15)),
    (1121, 'zoom', zoom, (12, 12)),
]


if __name__ == '__main__':
    folder = sys.argv[1]
    for number, name, draw, (hot_x, hot_y) in CURSORS:
        SCALE = 1
        write_png(os.path.join(folder, name + '.png'), SIDE, SIDE, draw().rgba())
        SCALE = 2
        write_png(os.path.join(folder, name + '@2x.png'), 2 * SIDE, 2 * SIDE, draw().rgba())
        print('CURSOR\t%d\timages/cursors/%s.png@%d,%d' % (number, name, hot_x, hot_y))
