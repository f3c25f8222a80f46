#!/usr/bin/env python3
"""Draws the start-up picture (resource 574): a dusk gradient with a fanned stack of photo cards
and a sun, written as an RGB PNG with nothing but the standard library.

Usage: tools/art/splash.py resources/images/splash.png
"""
import math
import sys

from pngfile import write_png

WIDTH, HEIGHT = 520, 340


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def inside_card(x, y, cx, cy, w, h, angle):
    # The point turned back by the card's angle around the card's centre.
    s, c = math.sin(-angle), math.cos(-angle)
    dx, dy = x - cx, y - cy
    u, v = dx * c - dy * s, dx * s + dy * c
    return abs(u) <= w / 2 and abs(v) <= h / 2, u, v


CARDS = [  # centre x, centre y, width, height, angle, photo colours top and bottom
    (300, 150, 150, 110, -0.28, (86, 150, 214), (58, 120, 84)),
    (360, 140, 150, 110, 0.05, (244, 176, 96), (170, 80, 64)),
    (420, 155, 150, 110, 0.30, (120, 196, 190), (40, 96, 140)),
]


def pixel(x, y):
    colour = mix((24, 36, 72), (118, 66, 110), y / HEIGHT)
    sun = math.hypot(x - 110, y - 120)
    if sun < 52:
        colour = mix((255, 214, 130), colour, max(0.0, (sun - 44) / 8))
    elif sun < 90:
        colour = mix(colour, (255, 200, 140), 0.18 * (90 - sun) / 38)
    for cx, cy, w, h, angle, top, bottom in CARDS:
        hit, u, v = inside_card(x, y, cx, cy, w, h, angle)
        if hit:
            if abs(u) > w / 2 - 7 or abs(v) > h / 2 - 7:
                colour = (246, 244, 238)
            else:
                colour = mix(top, bottom, (v + h / 2) / h)
    if y > HEIGHT - 70:
        colour = mix(colour, (12, 16, 32), 0.55 * (y - (HEIGHT - 70)) / 70)
    return colour


def main():
    pixels = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            pixels.extend(pixel(x, y))
    write_png(sys.argv[1], WIDTH, HEIGHT, pixels, channels=3)


if __name__ == "__main__":
    main()
