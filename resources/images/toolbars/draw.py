#!/usr/bin/env python3
# Draws the tool-bar and menu image strips (16 x 16 cells) as PNG files beside this script, each
# also at twice the size (name@2x.png) for screens of twice the density, with the TOOLBAR lists
# that name each cell's command. Run it again after changing a shape.
import math
import os
import sys

SIDE = 16
SAMPLES = 4
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'tools', 'art'))
from supersample import write_art  # noqa: E402


# Shapes: functions of a point in cell units (0..16) that are true inside.
def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def segment(x0, y0, x1, y1, w):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (w / 2) ** 2
    return inside


def arc(cx, cy, r, w, start, end):
    def inside(x, y):
        a = math.degrees(math.atan2(cy - y, x - cx)) % 360
        return ring(cx, cy, r, w)(x, y) and (start <= a <= end if start <= end else a >= start or a <= end)
    return inside


def star(cx, cy, r):
    points = []
    for k in range(10):
        radius = r if k % 2 == 0 else r * 0.45
        angle = math.radians(90 + k * 36)
        points.append((cx + radius * math.cos(angle), cy - radius * math.sin(angle)))
    return polygon(points)


def mirrored(shape):
    return lambda x, y: shape(SIDE - x, y)


# An image: layers of (shape, colour), later layers on top.
BLUE = (40, 110, 190)
GREEN = (40, 150, 80)
ORANGE = (230, 130, 30)
PURPLE = (120, 70, 170)
YELLOW = (240, 200, 40)
GREY = (90, 95, 105)
RED = (200, 60, 50)
DARK = (50, 55, 60)
LIGHT = (200, 225, 245)

ARROW_LEFT = polygon([(1.5, 8), (7.5, 2.5), (7.5, 5.5), (14.5, 5.5), (14.5, 10.5), (7.5, 10.5), (7.5, 13.5)])
UNDO = lambda x, y: arc(8.5, 9, 5.5, 2.6, 300, 150)(x, y) or polygon([(0.8, 5.5), (7, 1.5), (6.2, 8.5)])(x, y)

IMAGES = {
    'back': [(ARROW_LEFT, GREEN)],
    'forward': [(mirrored(ARROW_LEFT), GREEN)],
    'getmedia': [(box(1.5, 9, 14.5, 14.5), GREY), (box(3, 10, 13, 13), LIGHT),
                 (polygon([(4, 5), (8, 10), (12, 5), (9.5, 5), (9.5, 1), (6.5, 1), (6.5, 5)]), BLUE)],
    'fix': [(segment(2, 14, 10, 6, 2.4), PURPLE), (star(11.5, 4.5, 4), YELLOW)],
    'create': [(star(8, 8.5, 7.5), ORANGE)],
    'search': [(ring(6.5, 6.5, 5, 2), DARK), (disc(6.5, 6.5, 3.2), LIGHT), (segment(10, 10, 14.5, 14.5, 2.8), DARK)],
    'undo': [(UNDO, BLUE)],
    'redo': [(mirrored(UNDO), BLUE)],
    'display': [(box(1, 2, 15, 11.5), DARK), (box(2.5, 3.5, 13.5, 10), LIGHT), (box(7, 11.5, 9, 13.5), DARK),
                (box(4, 13.5, 12, 14.8), DARK)],
    'album': [(box(1.5, 2.5, 6.8, 7.3), BLUE), (box(9.2, 2.5, 14.5, 7.3), GREEN), (box(1.5, 9.2, 6.8, 14),
              ORANGE), (box(9.2, 9.2, 14.5, 14), PURPLE)],
    'year': [(box(1.5, 2, 14.5, 14.5), GREY), (box(2.5, 5, 13.5, 13.5), LIGHT)] +
            [(box(3.5 + 3 * (k % 3), 6 + 2.5 * (k // 3), 5 + 3 * (k % 3), 7.3 + 2.5 * (k // 3)), BLUE)
             for k in range(9)],
    'month': [(box(1.5, 2, 14.5, 14.5), RED), (box(2.5, 5, 13.5, 13.5), LIGHT), (box(6.5, 7.5, 9.5, 10.5), RED)],
    'date': [(ring(8, 8, 7, 1.8), DARK), (segment(8, 8, 8, 3.5, 1.6), DARK), (segment(8, 8, 11.5, 10, 1.6), DARK)],
    'folder': [(polygon([(1, 3.5), (6, 3.5), (7.5, 5), (15, 5), (15, 13.5), (1, 13.5)]), YELLOW),
               (box(1, 6.5, 15, 7.3), ORANGE)],
    'rotateleft': [(UNDO, GREEN)],
    'rotateright': [(mirrored(UNDO), GREEN)],
    'flipx': [(polygon([(1, 8), (6.5, 3), (6.5, 13)]), BLUE), (polygon([(15, 8), (9.5, 3), (9.5, 13)]), LIGHT),
              (box(7.6, 1.5, 8.4, 14.5), DARK)],
    'flipy': [(polygon([(8, 1), (3, 6.5), (13, 6.5)]), BLUE), (polygon([(8, 15), (3, 9.5), (13, 9.5)]), LIGHT),
              (box(1.5, 7.6, 14.5, 8.4), DARK)],
    'cut': [(ring(4.5, 12, 2.8, 1.3), DARK), (ring(11.5, 12, 2.8, 1.3), DARK), (segment(5.5, 10, 11, 1.5, 1.4), GREY),
            (segment(10.5, 10, 5, 1.5, 1.4), GREY)],
    'copy': [(box(1.5, 1.5, 10, 11), GREY), (box(2.5, 2.5, 9, 10), LIGHT), (box(6, 5, 14.5, 14.5), GREY),
             (box(7, 6, 13.5, 13.5), (255, 255, 255))],
    'paste': [(box(2, 2.5, 12, 14.5), ORANGE), (box(5, 1, 9, 3.5), DARK), (box(7, 6, 14.5, 15), GREY),
              (box(8, 7, 13.5, 14), (255, 255, 255))],
    'delete': [(segment(3, 3, 13, 13, 3), RED), (segment(13, 3, 3, 13, 3), RED)],
}

# Each strip: its id, what it holds, then (image, command name, command) in cell order.
STRIPS = {
    128: ("The main frame's Tools bar",
          [('back', 'ID_VIEW_BACK', 917), ('forward', 'ID_VIEW_FORWARD', 918), ('getmedia', 'ID_GET_MEDIA', 625),
           ('fix', 'ID_FIX_AND_ENHANCE', 277), ('create', 'ID_CREATE_AND_SHARE', 692),
           ('search', 'ID_PHOTO_SEARCH', 910), ('undo', 'ID_EDIT_UNDO', 57643), ('redo', 'ID_EDIT_REDO', 57644),
           ('display', 'ID_DISPLAY_PROPERTIES', 1905)]),
    310: ("The view modes' menu images",
          [('album', 'ID_VIEW_ALBUM', 1269), ('year', 'ID_VIEW_YEAR', 1270), ('month', 'ID_VIEW_MONTH', 1271),
           ('date', 'ID_VIEW_DATE', 1272), ('folder', 'ID_VIEW_FOLDER', 3671)]),
    1210: ('The rotate and flip menu images',
           [('rotateleft', 'ID_PHOTO_ROTATE_LEFT', 1123), ('rotateright', 'ID_PHOTO_ROTATE_RIGHT', 1126),
            ('flipx', 'ID_PHOTO_FLIP_HORIZONTAL', 1124), ('flipy', 'ID_PHOTO_FLIP_VERTICAL', 1125)]),
    622: ('The edit menu images',
          [('cut', 'ID_EDIT_CUT', 57635), ('copy', 'ID_EDIT_COPY', 57634), ('paste', 'ID_EDIT_PASTE', 57637),
           ('delete', 'ID_EDIT_DELETE_FROM_ALBUM', 1314)]),
}


def strip_shape(cells):
    """The strip as one shape: the colour of the top layer of the cell's image at a point."""
    def colour(x, y):
        n = int(x // SIDE)
        shown = None
        for shape, fill in IMAGES[cells[n][0]]:
            if shape(x - n * SIDE, y):
                shown = fill
        return shown
    return colour


for strip_id, (holds, cells) in STRIPS.items():
    write_art(os.path.join(HERE, 'toolbar%d.png' % strip_id), strip_shape(cells), SIDE * len(cells), SIDE, SAMPLES,
              rounded=True)
    with open(os.path.join(HERE, 'toolbar%d.txt' % strip_id), 'w') as out:
        out.write("# %s: the cell size, then each cell's command.\n%d %d\n" % (holds, SIDE, SIDE))
        out.write(''.join('%s %d\n' % (name, command) for _, name, command in cells))
