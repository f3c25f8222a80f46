#!/usr/bin/env python3
"""Draws the pictures of the shipped design library and the design wizard's default photo:
page backgrounds (24-bit), photo frames (32-bit with a clear window) and their masks (8-bit grey,
black where the photo shows), all simple soft shapes of our own. The backgrounds are drawn again at
twice the size (name@2x.png) for screens of twice the density; frames, masks and the photo are
drawn at three times their design size already.

Usage: tools/art/design.py resources
"""
import math
import os
import sys

from pngfile import write_png
from supersample import write_pair

BACKGROUND = (528, 408)  # 5.5 x 4.25 inches at 96 a inch; the page stretches it to cover


def clamp(v):
    return max(0, min(255, int(v + 0.5)))


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rgb_image(width, height, colour, scale=1):
    """colour(x, y) at each pixel's corner on a grid of scale pixels to each of the picture's."""
    width, height = width * scale, height * scale
    pixels = bytearray(width * height * 3)
    for y in range(height):
        for x in range(width):
            r, g, b = colour(x / scale, y / scale)
            i = (y * width + x) * 3
            pixels[i], pixels[i + 1], pixels[i + 2] = clamp(r), clamp(g), clamp(b)
    return pixels


def linen(x, y):
    weave = 6 * math.sin(x * 1.7) * math.sin(y * 1.3) + 4 * math.sin(y * 0.9)
    return tuple(c + weave for c in mix((240, 234, 220), (228, 220, 203), y / BACKGROUND[1]))


def dawn(x, y):
    t = y / BACKGROUND[1]
    sky = mix((252, 214, 178), (170, 196, 232), 1 - t)
    glow = math.exp(-((x - 380) ** 2 + (y - 300) ** 2) / 9000.0)
    return mix(sky, (255, 240, 200), glow * 0.6)


def meadow(x, y):
    hill = 250 + 30 * math.sin(x / 70.0) + 12 * math.sin(x / 23.0 + 1)
    if y < hill:
        return mix((206, 230, 246), (236, 246, 250), y / hill)
    return mix((150, 196, 120), (104, 160, 86), (y - hill) / (BACKGROUND[1] - hill + 1))


def night(x, y):
    base = mix((22, 32, 70), (50, 44, 96), y / BACKGROUND[1])
    star = (int(x) * 7919 + int(y) * 104729) % 997 == 0
    return (235, 235, 250) if star else base


def paper(x, y):
    line = 1 if y % 24 == 0 or x % 24 == 0 else 0
    return tuple(c - 10 * line for c in (250, 247, 238))


def rose(x, y):
    cx, cy = x % 88 - 44, y % 88 - 44
    ring = 0.5 + 0.5 * math.cos(math.hypot(cx, cy) / 4.0)
    return mix((246, 222, 226), (236, 196, 206), ring * 0.5)


BACKGROUNDS = {"linen": linen, "dawn": dawn, "meadow": meadow, "night": night, "paper": paper, "rose": rose}

# Frames and the default photo are drawn this many times larger than their 96-dpi design sizes,
# so that pages and prints shrink them rather than blow their pixels up.
DETAIL = 3

# Frames: (name, size, border width, colour, corner radius), at DETAIL 1
FRAMES = [
    ("mat-landscape", (320, 240), 18, (250, 250, 246), 0),
    ("mat-portrait", (240, 320), 18, (250, 250, 246), 0),
    ("mat-square", (280, 280), 18, (250, 250, 246), 0),
    ("gold-landscape", (320, 240), 14, (196, 160, 84), 0),
    ("gold-portrait", (240, 320), 14, (196, 160, 84), 0),
    ("round-landscape", (320, 240), 10, (90, 110, 140), 36),
    ("round-square", (280, 280), 10, (90, 110, 140), 48),
]


def inside_rounded(x, y, left, top, right, bottom, radius):
    if x < left or x >= right or y < top or y >= bottom:
        return False
    if radius <= 0:
        return True
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def frame_images(size, border, colour, radius):
    width, height = size[0] * DETAIL, size[1] * DETAIL
    border, radius = border * DETAIL, radius * DETAIL
    rgba = bytearray(width * height * 4)
    grey = bytearray(width * height)
    for y in range(height):
        for x in range(width):
            outer = inside_rounded(x + 0.5, y + 0.5, 0, 0, width, height, radius + border if radius else 0)
            window = inside_rounded(x + 0.5, y + 0.5, border, border, width - border, height - border, radius)
            i = y * width + x
            grey[i] = 0 if window else 255
            if outer and not window:
                # A soft bevel: lighter towards the top left of the border, darker below right.
                shade = 1.0 + 0.12 * ((height - y) / height - x / width)
                edge = min(x, y, width - 1 - x, height - 1 - y)
                darken = 0.85 if edge < 2 * DETAIL else 1.0
                rgba[i * 4:i * 4 + 4] = bytes([clamp(colour[0] * shade * darken), clamp(colour[1] * shade * darken),
                                               clamp(colour[2] * shade * darken), 255])
    return rgba, grey


def default_photo():
    width, height = 320 * DETAIL, 240 * DETAIL

    def colour(x, y):
        x, y = x / DETAIL, y / DETAIL
        height = 240
        hill = 160 + 22 * math.sin(x / 45.0)
        sun = math.hypot(x - 230, y - 70) < 26
        if sun:
            return (250, 224, 140)
        if y < hill:
            return mix((168, 200, 232), (222, 236, 248), y / hill)
        return mix((136, 176, 112), (98, 140, 84), (y - hill) / (height - hill))
    return rgb_image(width, height, colour), width, height


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "resources"
    pictures = os.path.join(root, "design", "pictures")
    for folder in ("backgrounds", "frames", "masks"):
        os.makedirs(os.path.join(pictures, folder), exist_ok=True)
    for name, colour in BACKGROUNDS.items():
        write_pair(os.path.join(pictures, "backgrounds", name + ".png"), *BACKGROUND,
                   lambda scale, colour=colour: rgb_image(*BACKGROUND, colour, scale), channels=3)
    for name, size, border, colour, radius in FRAMES:
        rgba, grey = frame_images(size, border, colour, radius)
        detailed = (size[0] * DETAIL, size[1] * DETAIL)
        write_png(os.path.join(pictures, "frames", name + ".png"), *detailed, rgba, channels=4)
        write_png(os.path.join(pictures, "masks", name + ".png"), *detailed, grey, channels=1)
    pixels, width, height = default_photo()
    os.makedirs(os.path.join(root, "images", "design"), exist_ok=True)
    write_png(os.path.join(root, "images", "design", "default-photo.png"), width, height, pixels, channels=3)


if __name__ == "__main__":
    main()
