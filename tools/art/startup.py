#!/usr/bin/env python3
"""Draws the two pictures of the start-up wizard: its background (resource 877), which the wizard
stretches over its whole window, and the banner (resource 941) it lays over the top right corner.

The background is a soft morning gradient with a few blurred photo cards; the wizard veils most of
it in white, so it only needs to read as colour and light at the edges. The banner is the
program's icon and name on a transparent ground, drawn dark to stand on the white veil. Each is
drawn again at twice the size (name@2x.png) for screens of twice the density.

Usage: tools/art/startup.py resources/images/startup/background.png resources/images/startup/banner.png
"""
import math
import sys

import icons
import splash
from supersample import write_pair

BACK_W, BACK_H = 320, 240
BANNER_W, BANNER_H = 200, 56
NAME_COLOUR = (40, 60, 104)
CARDS = [  # centre x, centre y, width, height, angle, colour
    (60, 200, 90, 64, -0.35, (250, 196, 120)),
    (150, 215, 90, 64, 0.12, (132, 196, 226)),
    (250, 198, 90, 64, 0.40, (170, 214, 150)),
    (278, 40, 70, 50, -0.2, (246, 170, 160)),
]


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def card_weight(x, y, cx, cy, w, h, angle, soft=9.0):
    s, c = math.sin(-angle), math.cos(-angle)
    dx, dy = x - cx, y - cy
    u, v = dx * c - dy * s, dx * s + dy * c
    outside = max(abs(u) - w / 2, abs(v) - h / 2)
    return max(0.0, min(1.0, 0.5 - outside / soft))


def background(scale=1):
    pixels = bytearray()
    for row in range(BACK_H * scale):
        for column in range(BACK_W * scale):
            x, y = column / scale, row / scale
            t = y / BACK_H
            colour = mix((118, 168, 220), (236, 214, 176), t)
            glow = math.hypot(x - 70, y - 40) / 180
            colour = mix((255, 246, 220), colour, min(1.0, glow))
            for cx, cy, w, h, angle, tint in CARDS:
                wgt = card_weight(x, y, cx, cy, w + 8, h + 8, angle)
                if wgt:
                    colour = mix(colour, (252, 250, 246), wgt * 0.85)
                wgt = card_weight(x, y, cx, cy, w, h, angle)
                if wgt:
                    colour = mix(colour, tint, wgt * 0.9)
            pixels.extend(colour)
    return pixels


def banner(scale=1):
    splash.NAME_LEFT, splash.NAME_BASELINE = 62, 38
    segments, dots = splash.name_strokes()
    name = splash.name_coverage(segments, dots, scale)
    side = 48 * scale
    icon = icons.render(48, scale)
    pixels = bytearray()
    for y in range(BANNER_H * scale):
        for x in range(BANNER_W * scale):
            r, g, b, a = 0, 0, 0, 0
            ix, iy = x - 6 * scale, y - 4 * scale
            if 0 <= ix < side and 0 <= iy < side:
                r, g, b, a = icon[(iy * side + ix) * 4:(iy * side + ix) * 4 + 4]
            cover = name.get((x, y), 0)
            if cover:
                r, g, b = mix((r, g, b), NAME_COLOUR, cover) if a else NAME_COLOUR
                a = max(a, int(round(cover * 255)))
            pixels.extend((r, g, b, a))
    return pixels


def main():
    write_pair(sys.argv[1], BACK_W, BACK_H, background, channels=3)
    write_pair(sys.argv[2], BANNER_W, BANNER_H, banner, channels=4)


if __name__ == "__main__":
    main()
