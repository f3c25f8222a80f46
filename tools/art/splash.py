#!/usr/bin/env python3
"""Draws the start-up picture (resource 574), which the About box shows too: a dusk gradient
with the program's icon and name in the top left corner, a sun and a fanned stack of photo cards,
and a darker foot. Written as an RGB PNG with nothing but the standard library.

The programs paint their own texts over it: the About box a build line at (80, 30) under the
name, both boxes two credit lines ending at x 344 around y 303, and a notice line along the
bottom edge; the About box keeps its OK button in the bottom left corner. The picture leaves
those places plain. It is drawn again at twice the size (name@2x.png) for screens of twice the
density, sampled on a grid twice as fine.

Usage: tools/art/splash.py resources/images/splash.png
"""
import math
import sys

import icons
from supersample import write_pair

WIDTH, HEIGHT = 520, 340
SAMPLES = 4

CARDS = [  # centre x, centre y, width, height, angle, photo colours top and bottom
    (255, 165, 150, 110, -0.28, (86, 150, 214), (58, 120, 84)),
    (315, 155, 150, 110, 0.05, (244, 176, 96), (170, 80, 64)),
    (375, 170, 150, 110, 0.30, (120, 196, 190), (40, 96, 140)),
]
SUN = (455, 62)
ICON_AT = (18, 6)
NAME_LEFT, NAME_BASELINE = 80, 27
NAME_COLOUR = (248, 246, 240)
STROKE = 3.4


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def inside_card(x, y, cx, cy, w, h, angle):
    # The point turned back by the card's angle around the card's centre.
    s, c = math.sin(-angle), math.cos(-angle)
    dx, dy = x - cx, y - cy
    u, v = dx * c - dy * s, dx * s + dy * c
    return abs(u) <= w / 2 and abs(v) <= h / 2, u, v


def background(x, y):
    colour = mix((24, 36, 72), (118, 66, 110), y / HEIGHT)
    sun = math.hypot(x - SUN[0], y - SUN[1])
    if sun < 34:
        colour = mix((255, 214, 130), colour, max(0.0, (sun - 28) / 6))
    elif sun < 70:
        colour = mix(colour, (255, 200, 140), 0.18 * (70 - sun) / 36)
    for cx, cy, w, h, angle, top, bottom in CARDS:
        hit, u, v = inside_card(x, y, cx, cy, w, h, angle)
        if hit:
            if abs(u) > w / 2 - 7 or abs(v) > h / 2 - 7:
                colour = (246, 244, 238)
            else:
                colour = mix(top, bottom, (v + h / 2) / h)
    if y > HEIGHT - 80:
        colour = mix(colour, (12, 16, 32), 0.6 * (y - (HEIGHT - 80)) / 80)
    return colour


def arc(cx, cy, r, start, end, steps=12):
    """Points on a circle, angles in degrees, y downwards (90 is the bottom)."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def glyphs():
    """The strokes of each letter of the name, as polylines around a pen at x 0 on the baseline
    (y 0, upwards negative), with each letter's width; dots as (x, y, radius)."""
    a, h = 20.0, 14.0  # ascender and x-height
    r = 4.6
    letters = {
        'L': ([[(0, -a), (0, 0), (10, 0)]], [], 10),
        'u': ([[(0, -h), (0, -r)] + arc(r, -r, r, 180, 0)[1:], [(2 * r, -h), (2 * r, 0)]], [], 2 * r),
        'm': ([[(0, -h), (0, 0)],
               arc(r, -(h - r), r, 180, 360) + [(2 * r, 0)],
               arc(3 * r, -(h - r), r, 180, 360) + [(4 * r, 0)]], [], 4 * r),
        'i': ([[(0, -h), (0, 0)]], [(0, -a + 1.6, 2.1)], 0),
        'v': ([[(0, -h), (5.6, 0), (11.2, -h)]], [], 11.2),
        'a': ([[(5 + 5 * math.cos(math.radians(k * 15)), -h / 2 + h / 2 * math.sin(math.radians(k * 15)))
                for k in range(25)], [(10, -h), (10, 0)]], [], 10),
        'l': ([[(0, -a), (0, 0)]], [], 0),
        't': ([[(0, -a + 3), (0, -3)] + arc(3, -3, 3, 180, 90)[1:] + [(5.5, 0)], [(-3, -h), (6, -h)]], [], 6),
    }
    return letters


def name_strokes(text='Lumivault', gap=5.2):
    segments, dots = [], []
    pen = NAME_LEFT + STROKE / 2
    letters = glyphs()
    for ch in text:
        lines, points, width = letters[ch]
        shift = 3 if ch == 't' else 0  # the bar of the t reaches back over the gap
        for line in lines:
            for (x0, y0), (x1, y1) in zip(line, line[1:]):
                segments.append((pen + shift + x0, NAME_BASELINE + y0, pen + shift + x1, NAME_BASELINE + y1))
        for x, y, radius in points:
            dots.append((pen + shift + x, NAME_BASELINE + y, radius))
        pen += shift + width + gap
    return segments, dots


def distance_to_segment(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


def name_coverage(segments, dots, scale=1):
    """Coverage 0..1 of the name's strokes for each pixel of its box, on a grid of scale pixels a point."""
    left = int((min(min(s[0], s[2]) for s in segments) - STROKE) * scale)
    right = int((max(max(s[0], s[2]) for s in segments) + STROKE) * scale) + 1
    top = int((min(min(s[1], s[3]) for s in segments + [(d[0], d[1] - d[2], d[0], d[1]) for d in dots]) - STROKE) * scale)
    bottom = int((NAME_BASELINE + STROKE) * scale) + 1
    coverage = {}
    for y in range(top, bottom):
        for x in range(left, right):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    px, py = (x + (sx + 0.5) / SAMPLES) / scale, (y + (sy + 0.5) / SAMPLES) / scale
                    if any(distance_to_segment(px, py, *s) <= STROKE / 2 for s in segments) or \
                            any(math.hypot(px - dx, py - dy) <= radius for dx, dy, radius in dots):
                        hits += 1
            if hits:
                coverage[(x, y)] = hits / (SAMPLES * SAMPLES)
    return coverage


def picture(scale):
    """The picture's pixels on a grid of scale pixels to each of its points."""
    pixels = bytearray()
    segments, dots = name_strokes()
    name = name_coverage(segments, dots, scale)
    side = 48 * scale
    icon = icons.render(48, scale)
    for y in range(HEIGHT * scale):
        for x in range(WIDTH * scale):
            colour = background(x / scale, y / scale)
            ix, iy = x - ICON_AT[0] * scale, y - ICON_AT[1] * scale
            if 0 <= ix < side and 0 <= iy < side:
                r, g, b, alpha = icon[(iy * side + ix) * 4:(iy * side + ix) * 4 + 4]
                colour = mix(colour, (r, g, b), alpha / 255)
            if (x, y) in name:
                colour = mix(colour, NAME_COLOUR, name[(x, y)])
            pixels.extend(colour)
    return pixels


def main():
    write_pair(sys.argv[1], WIDTH, HEIGHT, picture, channels=3)


if __name__ == "__main__":
    main()
