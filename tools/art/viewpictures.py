#!/usr/bin/env python3
"""Draws the pictures of the album view's modes: the scrolling markers, the thumbnail
placeholders and project overlays every mode shares, the photowell's kind badges, project
posters and markers, and the calendar's banner arrows and day icons. Each picture is made of
flat shapes drawn in a space 100 units wide (as tall as the picture's shape), anti-aliased by
supersampling, with alpha. Each is drawn again at twice the size (name@2x.png), sampled on a grid
twice as fine, for screens of twice the density.

Usage: tools/art/viewpictures.py resources/images/view
"""
import math
import os
import sys

from supersample import write_pair


# --- shapes: each is a test of a point in design units, with the box that holds it ---

class Shape:
    def __init__(self, test, box):
        self.test = test
        self.box = box

    def hit(self, x, y):
        x0, y0, x1, y1 = self.box
        return x0 <= x <= x1 and y0 <= y <= y1 and self.test(x, y)

    def __or__(self, other):
        return Shape(lambda x, y: self.hit(x, y) or other.hit(x, y),
                     (min(self.box[0], other.box[0]), min(self.box[1], other.box[1]),
                      max(self.box[2], other.box[2]), max(self.box[3], other.box[3])))

    def __sub__(self, other):
        return Shape(lambda x, y: self.hit(x, y) and not other.hit(x, y), self.box)


def rect(x0, y0, x1, y1, radius=0.0):
    def test(x, y):
        if radius <= 0:
            return True
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return Shape(test, (x0, y0, x1, y1))


def circle(cx, cy, r):
    return Shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, outer, inner):
    return circle(cx, cy, outer) - circle(cx, cy, inner)


def arc(cx, cy, outer, inner, start, end):
    """A ring between two angles in degrees, counted clockwise from 12 o'clock."""
    def test(x, y):
        angle = math.degrees(math.atan2(x - cx, cy - y)) % 360
        return start <= angle <= end if start <= end else angle >= start or angle <= end
    return ring(cx, cy, outer, inner) - Shape(lambda x, y: not test(x, y), (cx - outer, cy - outer, cx + outer, cy + outer))


def polygon(*points):
    def test(x, y):
        inside = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                inside = not inside
        return inside
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(test, (min(xs), min(ys), max(xs), max(ys)))


def line(x1, y1, x2, y2, width):
    half = width / 2.0

    def test(x, y):
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - x1 - t * dx, y - y1 - t * dy) <= half
    return Shape(test, (min(x1, x2) - half, min(y1, y2) - half, max(x1, x2) + half, max(y1, y2) + half))


def outlined(shape, inner, colour, edge):
    """The shape in the edge colour with the inner shape over it in the fill colour."""
    return [(shape, edge), (inner, colour)]


# --- colours ---

WHITE = (255, 255, 255, 255)
PAPER = (250, 250, 246, 255)
INK = (60, 64, 72, 255)
GREY = (150, 154, 160, 255)
LIGHT = (214, 218, 224, 255)
BLUE = (49, 106, 197, 255)
SKY = (120, 180, 235, 255)
GRASS = (90, 160, 70, 255)
SUN = (250, 200, 50, 255)
RED = (205, 50, 45, 255)
ORANGE = (240, 140, 40, 255)
PURPLE = (120, 60, 170, 255)
FILM = (40, 40, 46, 255)
BROWN = (150, 100, 55, 255)
GREEN = (60, 150, 90, 255)


# --- motifs, each drawn into the box (x, y, size) of a square ---

def scaled(points, x, y, s):
    return [(x + px * s / 100.0, y + py * s / 100.0) for px, py in points]


def landscape(x, y, s):
    k = s / 100.0
    frame = rect(x + 4 * k, y + 14 * k, x + 96 * k, y + 86 * k, 6 * k)
    inner = rect(x + 11 * k, y + 21 * k, x + 89 * k, y + 79 * k)
    hills = polygon(*scaled([(11, 79), (11, 62), (34, 44), (52, 60), (66, 50), (89, 68), (89, 79)], x, y, s))
    return [(frame, INK), (frame - inner, WHITE), (inner, SKY), (circle(x + 70 * k, y + 36 * k, 8 * k), SUN),
            (hills, GRASS)]


def film_frame(x, y, s, colour=FILM):
    k = s / 100.0
    strip = rect(x + 10 * k, y + 8 * k, x + 90 * k, y + 92 * k, 4 * k)
    layers = [(strip, colour)]
    for i in range(5):
        top = y + (14 + i * 16) * k
        layers.append((rect(x + 14 * k, top, x + 22 * k, top + 8 * k, 1.5 * k), WHITE))
        layers.append((rect(x + 78 * k, top, x + 86 * k, top + 8 * k, 1.5 * k), WHITE))
    layers.append((rect(x + 28 * k, y + 16 * k, x + 72 * k, y + 48 * k), SKY))
    layers.append((rect(x + 28 * k, y + 54 * k, x + 72 * k, y + 84 * k), SKY))
    return layers


def disc(x, y, s):
    k = s / 100.0
    cx, cy = x + 50 * k, y + 50 * k
    hole = circle(cx, cy, 7 * k)
    return [(circle(cx, cy, 44 * k) - hole, GREY), (circle(cx, cy, 41 * k) - circle(cx, cy, 14 * k), LIGHT),
            (arc(cx, cy, 36 * k, 26 * k, 300, 30), WHITE)]


def speaker(x, y, s, colour=INK):
    k = s / 100.0
    body = rect(x + 12 * k, y + 38 * k, x + 30 * k, y + 62 * k) | polygon(
        *scaled([(28, 38), (52, 16), (52, 84), (28, 62)], x, y, s))
    waves = arc(x + 52 * k, y + 50 * k, 24 * k, 17 * k, 50, 130) | arc(x + 52 * k, y + 50 * k, 40 * k, 33 * k, 50, 130)
    return [(body, colour), (waves, colour)]


def camera(x, y, s):
    k = s / 100.0
    body = rect(x + 6 * k, y + 30 * k, x + 70 * k, y + 78 * k, 6 * k)
    lens = polygon(*scaled([(68, 46), (94, 32), (94, 76), (68, 62)], x, y, s))
    return [(body, INK), (lens, INK), (circle(x + 22 * k, y + 20 * k, 12 * k), INK),
            (circle(x + 48 * k, y + 20 * k, 12 * k), INK), (circle(x + 22 * k, y + 20 * k, 5 * k), LIGHT),
            (circle(x + 48 * k, y + 20 * k, 5 * k), LIGHT), (rect(x + 14 * k, y + 40 * k, x + 30 * k, y + 48 * k), RED)]


def printer(x, y, s):
    k = s / 100.0
    return [(rect(x + 26 * k, y + 8 * k, x + 74 * k, y + 40 * k), PAPER),
            (rect(x + 26 * k, y + 8 * k, x + 74 * k, y + 40 * k) - rect(x + 29 * k, y + 11 * k, x + 71 * k, y + 40 * k), GREY),
            (rect(x + 6 * k, y + 34 * k, x + 94 * k, y + 74 * k, 8 * k), INK),
            (rect(x + 76 * k, y + 42 * k, x + 86 * k, y + 48 * k), (110, 220, 120, 255)),
            (rect(x + 22 * k, y + 62 * k, x + 78 * k, y + 94 * k), PAPER),
            (rect(x + 28 * k, y + 70 * k, x + 72 * k, y + 88 * k), SKY),
            (polygon(*scaled([(28, 88), (28, 80), (44, 72), (58, 82), (72, 76), (72, 88)], x, y, s)), GRASS)]


def monitor(x, y, s, screen_layers):
    k = s / 100.0
    layers = [(rect(x + 4 * k, y + 8 * k, x + 96 * k, y + 74 * k, 6 * k), INK),
              (rect(x + 10 * k, y + 14 * k, x + 90 * k, y + 68 * k), (20, 24, 32, 255)),
              (polygon(*scaled([(40, 74), (60, 74), (66, 88), (34, 88)], x, y, s)), GREY),
              (rect(x + 24 * k, y + 86 * k, x + 76 * k, y + 93 * k, 3 * k), INK)]
    return layers + screen_layers(x + 10 * k, y + 14 * k, 80 * k, 54 * k)


def screen_film(x, y, w, h):
    layers = [(rect(x, y + h * 0.18, x + w, y + h * 0.82), FILM)]
    for i in range(7):
        left = x + w * (0.04 + i * 0.14)
        layers.append((rect(left, y + h * 0.22, left + w * 0.07, y + h * 0.30), WHITE))
        layers.append((rect(left, y + h * 0.70, left + w * 0.07, y + h * 0.78), WHITE))
    for i in range(3):
        left = x + w * (0.06 + i * 0.32)
        layers.append((rect(left, y + h * 0.34, left + w * 0.26, y + h * 0.66), SKY))
    return layers


def screen_photo(x, y, w, h):
    return [(rect(x + w * 0.12, y + h * 0.12, x + w * 0.88, y + h * 0.88), SKY),
            (circle(x + w * 0.72, y + h * 0.34, h * 0.12), SUN),
            (polygon((x + w * 0.12, y + h * 0.88), (x + w * 0.12, y + h * 0.66), (x + w * 0.38, y + h * 0.42),
                     (x + w * 0.6, y + h * 0.66), (x + w * 0.74, y + h * 0.56), (x + w * 0.88, y + h * 0.7),
                     (x + w * 0.88, y + h * 0.88)), GRASS)]


def lightning(cx, cy, size):
    """A lightning bolt about `size` tall, centred on (cx, cy)."""
    u = size / 10.0
    return polygon((cx + 1.0 * u, cy - 5 * u), (cx - 3.0 * u, cy + 0.6 * u), (cx - 0.2 * u, cy + 0.6 * u),
                   (cx - 1.4 * u, cy + 5 * u), (cx + 3.0 * u, cy - 1.0 * u), (cx + 0.2 * u, cy - 1.0 * u),
                   (cx + 1.8 * u, cy - 5 * u))


def screen_flash(x, y, w, h):
    # A slide on show with the bolt that marks the web slideshows.
    return screen_photo(x, y, w, h) + [(lightning(x + w * 0.3, y + h * 0.45, h * 0.7), SUN)]


def wall_calendar(x, y, s):
    k = s / 100.0
    layers = [(rect(x + 10 * k, y + 14 * k, x + 90 * k, y + 92 * k, 5 * k), GREY),
              (rect(x + 12 * k, y + 16 * k, x + 88 * k, y + 90 * k, 4 * k), PAPER),
              (rect(x + 12 * k, y + 16 * k, x + 88 * k, y + 36 * k), RED),
              (ring(x + 32 * k, y + 14 * k, 7 * k, 4 * k), INK), (ring(x + 68 * k, y + 14 * k, 7 * k, 4 * k), INK)]
    for row in range(4):
        for col in range(5):
            left = x + (18 + col * 14) * k
            top = y + (42 + row * 12) * k
            colour = RED if (row, col) == (2, 3) else GREY
            layers.append((rect(left, top, left + 9 * k, top + 7 * k, 1 * k), colour))
    return layers


def book(x, y, s):
    k = s / 100.0
    return [(rect(x + 18 * k, y + 6 * k, x + 86 * k, y + 94 * k, 4 * k), BROWN),
            (rect(x + 18 * k, y + 6 * k, x + 30 * k, y + 94 * k, 3 * k), (110, 70, 35, 255)),
            (rect(x + 40 * k, y + 22 * k, x + 76 * k, y + 56 * k), PAPER),
            (rect(x + 43 * k, y + 25 * k, x + 73 * k, y + 53 * k), SKY),
            (polygon(*scaled([(43, 53), (43, 44), (54, 35), (63, 45), (73, 40), (73, 53)], x, y, s)), GRASS),
            (rect(x + 40 * k, y + 66 * k, x + 76 * k, y + 70 * k), SUN)]


def two_photos(x, y, s):
    k = s / 100.0

    def photo(cx, cy, angle, sky):
        c, n = math.cos(math.radians(angle)), math.sin(math.radians(angle))

        def corner(dx, dy):
            return (cx + (dx * c - dy * n) * k, cy + (dx * n + dy * c) * k)
        outer = polygon(corner(-30, -24), corner(30, -24), corner(30, 24), corner(-30, 24))
        inner = polygon(corner(-25, -19), corner(25, -19), corner(25, 12), corner(-25, 12))
        return [(outer, GREY), (polygon(corner(-29, -23), corner(29, -23), corner(29, 23), corner(-29, 23)), WHITE),
                (inner, sky)]
    return photo(x + 40 * k, y + 40 * k, -10, SKY) + photo(x + 60 * k, y + 60 * k, 8, (240, 170, 120, 255))


def postcard(x, y, s):
    k = s / 100.0
    card = rect(x + 4 * k, y + 20 * k, x + 96 * k, y + 80 * k, 3 * k)
    layers = [(card, GREY), (rect(x + 6 * k, y + 22 * k, x + 94 * k, y + 78 * k, 2 * k), PAPER),
              (rect(x + 49 * k, y + 28 * k, x + 51 * k, y + 72 * k), LIGHT),
              (rect(x + 74 * k, y + 28 * k, x + 88 * k, y + 44 * k), RED)]
    for i in range(3):
        top = y + (52 + i * 8) * k
        layers.append((rect(x + 56 * k, top, x + 88 * k, top + 2.5 * k), GREY))
    for i in range(4):
        top = y + (30 + i * 10) * k
        layers.append((rect(x + 12 * k, top, x + 42 * k, top + 3 * k), BLUE))
    return layers


def stacked_frames(x, y, s):
    k = s / 100.0
    layers = []
    for i, colour in enumerate([LIGHT, GREY, INK]):
        o = i * 14
        layers.append((rect(x + (8 + o) * k, y + (8 + o) * k, x + (64 + o) * k, y + (64 + o) * k, 3 * k), colour))
        layers.append((rect(x + (14 + o) * k, y + (14 + o) * k, x + (58 + o) * k, y + (58 + o) * k), SKY))
    return layers


def group_of_photos(x, y, s):
    k = s / 100.0
    layers = []
    for cx, cy, colour in [(32, 34, SKY), (68, 34, (240, 170, 120, 255)), (50, 66, (150, 210, 140, 255))]:
        layers.append((rect(x + (cx - 26) * k, y + (cy - 22) * k, x + (cx + 26) * k, y + (cy + 22) * k, 3 * k), INK))
        layers.append((rect(x + (cx - 22) * k, y + (cy - 18) * k, x + (cx + 22) * k, y + (cy + 18) * k), colour))
    return layers


def folded_photo(x, y, s):
    k = s / 100.0
    sheet = polygon(*scaled([(8, 12), (70, 12), (92, 34), (92, 88), (8, 88)], x, y, s))
    fold = polygon(*scaled([(70, 12), (70, 34), (92, 34)], x, y, s))
    inner = polygon(*scaled([(16, 22), (64, 22), (64, 40), (82, 40), (82, 78), (16, 78)], x, y, s))
    hills = polygon(*scaled([(16, 78), (16, 62), (36, 46), (54, 64), (82, 52), (82, 78)], x, y, s))
    return [(sheet, INK), (inner, SKY), (hills, GRASS), (fold, LIGHT)]


def padlock(x, y, s):
    k = s / 100.0
    return [(arc(x + 50 * k, y + 42 * k, 28 * k, 17 * k, 270, 90) | rect(x + 22 * k, y + 40 * k, x + 33 * k, y + 50 * k)
             | rect(x + 67 * k, y + 40 * k, x + 78 * k, y + 50 * k), GREY),
            (rect(x + 14 * k, y + 46 * k, x + 86 * k, y + 94 * k, 8 * k), (220, 170, 40, 255)),
            (circle(x + 50 * k, y + 64 * k, 8 * k) | rect(x + 46 * k, y + 64 * k, x + 54 * k, y + 82 * k), INK)]


def question_mark(x, y, s):
    k = s / 100.0
    return [(circle(x + 50 * k, y + 50 * k, 46 * k), GREY),
            (arc(x + 50 * k, y + 36 * k, 22 * k, 11 * k, 270, 150) | line(x + 58 * k, y + 55 * k, x + 50 * k, y + 62 * k,
                                                                              11 * k)
             | rect(x + 44.5 * k, y + 58 * k, x + 55.5 * k, y + 68 * k), WHITE),
            (circle(x + 50 * k, y + 81 * k, 7 * k), WHITE)]


def speech_bubble(x, y, s):
    k = s / 100.0
    bubble = rect(x + 6 * k, y + 10 * k, x + 94 * k, y + 70 * k, 18 * k) | polygon(
        *scaled([(24, 66), (44, 66), (20, 92)], x, y, s))
    layers = [(bubble, INK), (rect(x + 12 * k, y + 16 * k, x + 88 * k, y + 64 * k, 13 * k), (255, 246, 190, 255))]
    for i in range(3):
        layers.append((rect(x + 22 * k, y + (26 + i * 12) * k, x + (78 - i * 14) * k, y + (31 + i * 12) * k), GREY))
    return layers


def flash_disc(x, y, s):
    k = s / 100.0
    return [(circle(x + 50 * k, y + 50 * k, 46 * k), PURPLE), (lightning(x + 50 * k, y + 50 * k, 70 * k), SUN)]


def audio_disc(x, y, s):
    return disc(x, y, s)


def video_with_sound(x, y, s):
    k = s / 100.0
    return camera(x, y - 8 * k, s * 0.8) + disc(x + 48 * k, y + 48 * k, s * 0.52)


def film_with_sound(x, y, s):
    k = s / 100.0
    return film_frame(x - 8 * k, y, s) + [(circle(x + 72 * k, y + 72 * k, 24 * k), WHITE)] + speaker(
        x + 50 * k, y + 50 * k, s * 0.44)


def hourglass(x, y, s):
    k = s / 100.0
    glass = polygon(*scaled([(26, 14), (74, 14), (74, 20), (54, 50), (74, 80), (74, 86), (26, 86), (26, 80), (46, 50),
                             (26, 20)], x, y, s))
    return [(rect(x + 18 * k, y + 6 * k, x + 82 * k, y + 14 * k, 3 * k), BROWN),
            (rect(x + 18 * k, y + 86 * k, x + 82 * k, y + 94 * k, 3 * k), BROWN),
            (glass, (200, 225, 245, 255)),
            (polygon(*scaled([(34, 24), (66, 24), (51, 46), (49, 46)], x, y, s)), SUN),
            (polygon(*scaled([(50, 64), (70, 84), (30, 84)], x, y, s)), SUN),
            (line(x + 50 * k, y + 46 * k, x + 50 * k, y + 70 * k, 2 * k), SUN)]


def page(x, y, s, torn=False):
    k = s / 100.0
    if torn:
        edge = [(84, 62), (74, 70), (64, 60), (52, 72), (40, 62), (28, 72), (18, 64)]
        sheet = polygon(*scaled([(18, 8), (66, 8), (84, 26)] + edge, x, y, s))
        piece = polygon(*scaled([(22, 80), (32, 88), (44, 78), (56, 90), (68, 80), (80, 88), (80, 96), (22, 96)], x, y, s))
        return [(sheet, GREY), (polygon(*scaled([(21, 11), (64, 11), (81, 28), (81, 60), (74, 66), (64, 56), (52, 68),
                                                 (40, 58), (28, 68), (21, 62)], x, y, s)), PAPER),
                (piece, GREY), (polygon(*scaled([(25, 84), (32, 91), (44, 82), (56, 93), (68, 84), (77, 91), (77, 93),
                                                 (25, 93)], x, y, s)), PAPER)]
    sheet = polygon(*scaled([(18, 6), (66, 6), (84, 24), (84, 94), (18, 94)], x, y, s))
    inner = polygon(*scaled([(21, 9), (64, 9), (81, 26), (81, 91), (21, 91)], x, y, s))
    return [(sheet, GREY), (inner, PAPER)]


def auto_tag_page():
    """The Auto Tag button's page with a plus sign, for a picture 14 by 17 (100 by 121 units)."""
    sheet = polygon((8, 10), (64, 10), (92, 38), (92, 116), (8, 116))
    inner = polygon((16, 18), (60, 18), (84, 42), (84, 108), (16, 108))
    plus = rect(44, 46, 56, 96) | rect(25, 65, 75, 77)
    return [(sheet, GREY), (inner, PAPER), (plus, (40, 130, 60, 255))]


def exclamation(x, y, s):
    k = s / 100.0
    return page(x, y, s) + [(rect(x + 44 * k, y + 24 * k, x + 58 * k, y + 64 * k, 5 * k), RED),
                            (circle(x + 51 * k, y + 78 * k, 7 * k), RED)]


def torn_page(x, y, s):
    k = s / 100.0
    return page(x, y, s, torn=True) + [(rect(x + 30 * k, y + 22 * k, x + 60 * k, y + 26 * k), LIGHT),
                                        (rect(x + 30 * k, y + 34 * k, x + 70 * k, y + 38 * k), LIGHT),
                                        (rect(x + 30 * k, y + 46 * k, x + 66 * k, y + 50 * k), LIGHT)]


def arrowhead(cx, cy, direction, length, half):
    dx, dy = {'up': (0, -1), 'down': (0, 1), 'left': (-1, 0), 'right': (1, 0)}[direction]
    tip = (cx + dx * length, cy + dy * length)
    return polygon(tip, (cx - dy * half, cy + dx * half), (cx + dy * half, cy - dx * half))


def pan_marker(directions):
    layers = [(circle(50, 50, 47), (255, 255, 255, 230)), (ring(50, 50, 47, 41), INK), (circle(50, 50, 7), INK)]
    offsets = {'up': (50, 36), 'down': (50, 64), 'left': (36, 50), 'right': (64, 50)}
    for direction in directions:
        cx, cy = offsets[direction]
        layers.append((arrowhead(cx, cy, direction, 24, 13), INK))
    return layers


def overlay(motif):
    """A project overlay: the motif in a white rounded tile over the thumbnail's lower right."""
    return [(rect(54, 54, 98, 98, 8), (40, 40, 40, 110)), (rect(52, 52, 96, 96, 8), (255, 255, 255, 235))] + motif(
        56, 56, 36)


def banner_arrow_shape(direction):
    """The calendar banner's arrow, pointing left or right, in a 100-unit square."""
    points = [(14, 50), (50, 16), (50, 36), (84, 36), (84, 64), (50, 64), (50, 84)]
    if direction == 'right':
        points = [(100 - x, y) for x, y in points]
    return points


def banner_arrow_outlined(direction, badge=True):
    """The arrow's outline over its drop shadow, with a small information badge; the inside is
    left clear for the filled arrow drawn over it."""
    points = banner_arrow_shape(direction)
    shadow = polygon(*[(x + 4, y + 5) for x, y in points])
    outer = polygon(*points)
    centre_x = sum(x for x, _ in points) / len(points)
    inner = polygon(*[(centre_x + (x - centre_x) * 0.84, 50 + (y - 50) * 0.84) for x, y in points])
    layers = [(shadow, (0, 0, 0, 70)), (outer - inner, INK)]
    if badge:
        bx = 80 if direction == 'left' else 20
        layers += [(circle(bx, 20, 13), BLUE), (rect(bx - 2.5, 16, bx + 2.5, 29), WHITE), (circle(bx, 11.5, 3), WHITE)]
    return layers


def banner_arrow_filled(direction):
    """The arrow's inside in pure red, the colour the calendar replaces by its banner fill."""
    points = banner_arrow_shape(direction)
    centre_x = sum(x for x, _ in points) / len(points)
    return [(polygon(*[(centre_x + (x - centre_x) * 0.84, 50 + (y - 50) * 0.84) for x, y in points]),
             (255, 0, 0, 255))]


def diary_sheet():
    """A note sheet with a few written lines."""
    return page(0, 0, 100) + [(rect(30, 30 + row * 16, 72 - (row % 2) * 14, 36 + row * 16), BLUE) for row in range(4)]


def hatch():
    def test(x, y):
        return int((x + y) / 12.5) % 2 == 0
    return [(Shape(test, (0, 0, 100, 100)), (120, 124, 130, 160))]


def two_tags():
    def tag(dx, dy, colour):
        body = polygon((8 + dx, 30 + dy), (30 + dx, 8 + dy), (66 + dx, 8 + dy), (66 + dx, 52 + dy), (30 + dx, 52 + dy))
        return [(body, INK), (polygon((14 + dx, 30 + dy), (32 + dx, 13 + dy), (61 + dx, 13 + dy), (61 + dx, 47 + dy),
                                      (32 + dx, 47 + dy)), colour), (circle(30 + dx, 30 + dy, 5), INK)]
    return tag(30, 40, ORANGE) + tag(4, 4, GREEN)


def check_box(ticked):
    # The pickers' check box: a white box in a dark frame, with a blue tick when checked.
    layers = [(rect(6, 6, 94, 94, 10), INK), (rect(14, 14, 86, 86, 5), WHITE)]
    if ticked:
        layers.append((line(26, 52, 43, 70, 12) | line(43, 70, 76, 30, 12), BLUE))
    return layers


def tag_attach_frame():
    return [(rect(2, 2, 98, 98, 24), (255, 255, 255, 220)), (rect(2, 2, 98, 98, 24) - rect(9, 9, 91, 91, 18), BLUE)]


def play_marker():
    # The picture is 46 by 30: the design space is 100 by 65.
    return [(rect(2, 2, 98, 63, 14), (20, 20, 24, 170)), (polygon((40, 14), (68, 32.5), (40, 51)), WHITE)]


def clip_placeholder():
    # A film frame with a play mark: what a hover preview shows while its clip is not yet there.
    return film_frame(0, 0, 100) + [(polygon((40, 32), (66, 50), (40, 68)), WHITE)]


PICTURES = [
    # Shared by every mode.
    ('pan-both.png', 30, 30, lambda: pan_marker(['up', 'down', 'left', 'right'])),
    # The Folder view's Auto Tag button.
    ('auto-tag.png', 14, 17, auto_tag_page),
    ('pan-horizontal.png', 30, 30, lambda: pan_marker(['left', 'right'])),
    ('pan-vertical.png', 30, 30, lambda: pan_marker(['up', 'down'])),
    ('placeholder-preparing.png', 100, 100, lambda: hourglass(0, 0, 100)),
    ('placeholder-unknown.png', 100, 100, lambda: exclamation(0, 0, 100)),
    ('placeholder-audio.png', 100, 100, lambda: speaker(12, 12, 76)),
    ('placeholder-missing.png', 100, 100, lambda: torn_page(0, 0, 100)),
    ('placeholder-disc.png', 100, 100, lambda: disc(4, 4, 92)),
    ('placeholder-video.png', 100, 100, lambda: film_frame(0, 0, 100)),
    ('placeholder-video-sound.png', 100, 100, lambda: film_with_sound(0, 0, 100)),
    ('placeholder-clip.png', 100, 100, clip_placeholder),
    ('overlay-burn-slideshow.png', 100, 100, lambda: overlay(disc)),
    ('overlay-print-job.png', 100, 100, lambda: overlay(printer)),
    ('overlay-slideshow.png', 100, 100, lambda: overlay(film_frame)),
    ('overlay-flash-slideshow.png', 100, 100, lambda: overlay(flash_disc)),
    ('overlay-calendar.png', 100, 100, lambda: overlay(wall_calendar)),
    ('overlay-photo-album.png', 100, 100, lambda: overlay(book)),
    ('overlay-photo-card.png', 100, 100, lambda: overlay(two_photos)),
    ('overlay-postcard.png', 100, 100, lambda: overlay(postcard)),
    # The photowell's.
    ('hatch.png', 20, 20, hatch),
    ('poster-print-job.png', 100, 100, lambda: printer(0, 0, 100)),
    ('poster-slideshow.png', 100, 100, lambda: monitor(0, 0, 100, screen_film)),
    ('poster-flash-slideshow.png', 100, 100, lambda: monitor(0, 0, 100, screen_flash)),
    ('poster-burn-slideshow.png', 100, 100, lambda: monitor(0, 0, 100, screen_photo)),
    ('poster-calendar.png', 100, 100, lambda: wall_calendar(0, 0, 100)),
    ('poster-photo-album.png', 100, 100, lambda: book(0, 0, 100)),
    ('poster-photo-card.png', 100, 100, lambda: two_photos(0, 0, 100)),
    ('poster-postcard.png', 100, 100, lambda: postcard(0, 0, 100)),
    ('badge-photo-album.png', 20, 20, lambda: book(0, 0, 100)),
    ('badge-calendar.png', 20, 20, lambda: wall_calendar(0, 0, 100)),
    ('badge-photo-card.png', 20, 20, lambda: two_photos(0, 0, 100)),
    ('badge-postcard.png', 20, 20, lambda: postcard(0, 0, 100)),
    ('badge-print-job.png', 20, 20, lambda: printer(0, 0, 100)),
    ('badge-audio.png', 20, 20, lambda: audio_disc(0, 0, 100)),
    ('badge-video.png', 20, 20, lambda: camera(0, 0, 100)),
    ('badge-video-sound.png', 20, 20, lambda: video_with_sound(0, 0, 100)),
    ('badge-photo.png', 20, 20, lambda: landscape(0, 0, 100)),
    ('badge-burn-slideshow.png', 20, 20, lambda: stacked_frames(0, 0, 100)),
    ('badge-collection.png', 20, 20, lambda: group_of_photos(0, 0, 100)),
    ('badge-slideshow.png', 20, 20, lambda: film_frame(0, 0, 100)),
    ('badge-flash-slideshow.png', 20, 20, lambda: flash_disc(0, 0, 100)),
    ('badge-edited.png', 20, 20, lambda: folded_photo(0, 0, 100)),
    ('badge-padlock.png', 20, 20, lambda: padlock(0, 0, 100)),
    ('badge-unknown.png', 20, 20, lambda: question_mark(0, 0, 100)),
    ('badge-notes.png', 20, 20, lambda: speech_bubble(0, 0, 100)),
    # The pickers' check boxes.
    ('check-box-checked.png', 20, 20, lambda: check_box(True)),
    ('check-box-unchecked.png', 20, 20, lambda: check_box(False)),
    ('more-tags.png', 16, 16, two_tags),
    ('tag-attach-frame.png', 28, 28, tag_attach_frame),
    ('play-marker.png', 46, 30, play_marker),
    # The calendar's: the date banner's arrows, the diary and event icons.
    ('month-arrow-left-filled.png', 40, 40, lambda: banner_arrow_filled('left')),
    ('month-arrow-left.png', 40, 40, lambda: banner_arrow_outlined('left')),
    ('month-arrow-left-plain.png', 40, 40, lambda: banner_arrow_outlined('left', badge=False)),
    ('month-arrow-right-plain.png', 40, 40, lambda: banner_arrow_outlined('right', badge=False)),
    ('month-arrow-right-filled.png', 40, 40, lambda: banner_arrow_filled('right')),
    ('month-arrow-right.png', 40, 40, lambda: banner_arrow_outlined('right')),
    ('month-diary.png', 20, 20, diary_sheet),
    ('month-event.png', 20, 20, lambda: wall_calendar(0, 0, 100)),
]


def render(width, height, layers, grid=1):
    """The layers on a width x height picture, grid pixels to each of its points each way."""
    samples = 4 if width <= 46 else 3
    scale = 100.0 / (width * grid)
    pixels = []
    for py in range(height * grid):
        for px in range(width * grid):
            red = green = blue = alpha = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * scale
                    y = (py + (sy + 0.5) / samples) * scale
                    # Straight "over" composite of the layers that hold the point, bottom first.
                    r = g = b = a = 0.0
                    for shape, (cr, cg, cb, ca) in layers:
                        if shape.hit(x, y):
                            la = ca / 255.0
                            na = la + a * (1 - la)
                            if na > 0:
                                r = (cr * la + r * a * (1 - la)) / na
                                g = (cg * la + g * a * (1 - la)) / na
                                b = (cb * la + b * a * (1 - la)) / na
                            a = na
                    red += r * a
                    green += g * a
                    blue += b * a
                    alpha += a
            n = samples * samples
            if alpha <= 0:
                pixels += [0, 0, 0, 0]
            else:
                pixels += [round(red / alpha), round(green / alpha), round(blue / alpha), round(255 * alpha / n)]
    return pixels


if __name__ == '__main__':
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, width, height, draw in PICTURES:
        write_pair(os.path.join(folder, name), width, height,
                   lambda grid, width=width, height=height, draw=draw: render(width, height, draw(), grid))
