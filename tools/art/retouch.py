#!/usr/bin/env python3
"""Draws the Radadodi studio's pictures with alpha, anti-aliased by supersampling: the six brush
icons (150 x 150 on the studio's rounded tile: whiten teeth, sun tan, dark circles, brighten
eyes, blemish removal, smooth skin), each a face detail with the brush's change, and the 16 x 16
colour picker button (an eyedropper).

Usage: tools/art/retouch.py resources/images
"""
import math
import os
import sys

from studio import BUTTON, ICON, INK, tile
from supersample import write_art

SKIN = (236, 190, 160)
TAN = (196, 134, 92)
LIP = (196, 80, 90)
TOOTH = (250, 250, 244)
STAINED = (222, 206, 150)
IRIS = (70, 120, 180)
BRIGHT_IRIS = (120, 190, 250)
SHADOW = (176, 130, 120)
SPOT = (170, 80, 70)
SPARK = (255, 230, 120)


def brush_dot(u, v, cx, cy, r):
    """The round brush tip over the picture: a ring of ink."""
    d = math.hypot(u - cx, v - cy)
    return r - 0.025 <= d <= r


def whiten_teeth(u, v):
    if brush_dot(u, v, 0.68, 0.5, 0.16):
        return INK
    if 0.22 < u < 0.78 and 0.36 < v < 0.64:
        # An open smile: lips around two rows of teeth, the right half whitened.
        inside = ((u - 0.5) / 0.24) ** 2 + ((v - 0.5) / 0.1) ** 2
        if inside <= 1.0:
            if abs(v - 0.5) < 0.008 or int((u - 0.26) / 0.06) % 1 == 0 and abs((u - 0.26) % 0.06) < 0.006:
                return (190, 180, 160)
            return TOOTH if u > 0.5 else STAINED
        outer = ((u - 0.5) / 0.28) ** 2 + ((v - 0.5) / 0.14) ** 2
        if outer <= 1.0:
            return LIP
    if 0.18 < u < 0.82 and 0.26 < v < 0.74:
        return SKIN
    return None


def sun_tan(u, v):
    if math.hypot(u - 0.76, v - 0.24) < 0.1:
        return (250, 200, 60)
    # A face whose right half has the brush's tan.
    d = ((u - 0.45) / 0.26) ** 2 + ((v - 0.56) / 0.32) ** 2
    if d <= 1.0:
        if brush_dot(u, v, 0.58, 0.6, 0.13):
            return INK
        return TAN if u > 0.45 else SKIN
    return None


def eye(u, v, iris, under):
    """An eye at the tile's centre, with an optional shadow beneath it."""
    d = ((u - 0.5) / 0.28) ** 2 + ((v - 0.46) / 0.14) ** 2
    if d <= 1.0:
        r = math.hypot(u - 0.5, v - 0.46)
        if r < 0.04:
            return (20, 20, 24)
        if r < 0.11:
            return iris
        return (250, 250, 250)
    if d <= 1.25:
        return INK
    if under and ((u - 0.5) / 0.3) ** 2 + ((v - 0.66) / 0.08) ** 2 <= 1.0:
        return under
    if 0.16 < u < 0.84 and 0.26 < v < 0.8:
        return SKIN
    return None


def dark_circles(u, v):
    if brush_dot(u, v, 0.66, 0.66, 0.1):
        return INK
    return eye(u, v, IRIS, SHADOW if u < 0.5 else None)


def brighten_eyes(u, v):
    for cx, cy in ((0.72, 0.3), (0.28, 0.28)):
        if abs(u - cx) < 0.012 and abs(v - cy) < 0.06 or abs(v - cy) < 0.012 and abs(u - cx) < 0.06:
            return SPARK
    return eye(u, v, BRIGHT_IRIS, None)


def blemish_removal(u, v):
    if brush_dot(u, v, 0.62, 0.58, 0.1):
        return INK
    d = ((u - 0.5) / 0.3) ** 2 + ((v - 0.52) / 0.32) ** 2
    if d <= 1.0:
        for cx, cy in ((0.36, 0.4), (0.44, 0.66)):
            if math.hypot(u - cx, v - cy) < 0.035:
                return SPOT
        return SKIN
    return None


def smooth_skin(u, v):
    d = ((u - 0.5) / 0.3) ** 2 + ((v - 0.52) / 0.32) ** 2
    if d > 1.0:
        return None
    if brush_dot(u, v, 0.6, 0.5, 0.14):
        return INK
    if u < 0.5:
        # Rough skin on the left: a fine grain the brush evens out on the right.
        grain = math.sin(u * 90.0) * math.sin(v * 70.0)
        return tuple(max(0, min(255, int(c + 18 * grain))) for c in SKIN)
    return SKIN


def picker(x, y):
    """An eyedropper pointing down and left, its bulb up and right."""
    u, v = x / BUTTON, y / BUTTON
    # Distance along and across the dropper's axis, from the tip at (0.15, 0.85).
    a = ((u - 0.15) - (v - 0.85) * -1.0) / math.sqrt(2.0)
    b = ((u - 0.15) + (v - 0.85)) / math.sqrt(2.0)
    if math.hypot(u - 0.78, v - 0.22) < 0.17:
        return INK
    if 0.0 <= a <= 0.8 and abs(b) < (0.05 if a < 0.25 else 0.09):
        return INK if a > 0.25 else (120, 120, 130)
    return None


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'studio')
    os.makedirs(folder, exist_ok=True)
    icons = {
        'whiten-teeth.png': whiten_teeth, 'sun-tan.png': sun_tan, 'dark-circles.png': dark_circles,
        'brighten-eyes.png': brighten_eyes, 'blemish-removal.png': blemish_removal,
        'smooth-skin.png': smooth_skin,
    }
    for name, inner in icons.items():
        write_art(os.path.join(folder, name), tile(inner), ICON, ICON, samples=2)
    write_art(os.path.join(folder, 'colour-picker.png'), picker, BUTTON, BUTTON)
