#!/usr/bin/env python3
"""Draws the design canvas's hover frame and nudge bar: the frame pieces (9 x 9, a dark blue band
three pixels wide and a fainter fourth row along the outer edge, rounded at the corners), the bar
pieces (63 high, a blue gradient panel rounded at its caps with a soft shadow below and right,
a lighter line in each separator) and the seven buttons (31 x 32, white glyphs on clear). Each is
drawn again at twice the size (name@2x.png), sampled on a grid twice as fine.

Usage: tools/art/nudgebar.py resources
"""
import math
import os
import sys

from supersample import write_pair

BAND = (50, 61, 127)
TOP = (98, 108, 172)
BOTTOM = (37, 45, 93)


def clamp(v):
    return max(0, min(255, int(v + 0.5)))


def image(width, height, colour, scale=1):
    """The colour at the centre of each pixel of a grid of scale pixels to each of the picture's."""
    width, height = width * scale, height * scale
    pixels = bytearray(width * height * 4)
    for y in range(height):
        for x in range(width):
            r, g, b, a = colour((x + 0.5) / scale, (y + 0.5) / scale)
            i = (y * width + x) * 4
            pixels[i:i + 4] = bytes((clamp(r), clamp(g), clamp(b), clamp(a)))
    return pixels


def write_picture(path, width, height, colour):
    write_pair(path, width, height, lambda scale: image(width, height, colour, scale))


def frame_piece(left, top, right, bottom):
    """A 9 x 9 piece; the flags say which outer edges it lies on."""
    def colour(x, y):
        distances = []
        if left:
            distances.append(x)
        if right:
            distances.append(9 - x)
        if top:
            distances.append(y)
        if bottom:
            distances.append(9 - y)
        if (left or right) and (top or bottom):
            # Corners: the band follows a quarter circle of radius 6 about the inner corner.
            cx = 6 if left else 3
            cy = 6 if top else 3
            dx = max(0.0, (cx - x) if left else (x - cx))
            dy = max(0.0, (cy - y) if top else (y - cy))
            distances = [6 - math.hypot(dx, dy)]
        d = min(distances) if distances else 9
        if d < 0:
            return (*BAND, 0)
        if d < 3:
            return (*BAND, 153)
        if d < 4:
            return (*BAND, 60)
        return (*BAND, 0)
    return colour


def bar_piece(width, rounded_left, rounded_right, separator):
    height = 63
    def colour(x, y):
        t = y / height
        r, g, b = (TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3))
        alpha = 191
        # Rounded caps and a shadow along the bottom (and the right cap).
        shadow_bottom = 5
        shadow_right = 5 if rounded_right else 0
        body_bottom = height - shadow_bottom
        body_right = width - shadow_right
        radius = 8
        inside = y < body_bottom and x < body_right
        if inside and rounded_left and x < radius:
            cy = min(max(y, radius), body_bottom - radius)
            inside = math.hypot(radius - x, y - cy) <= radius
        if inside and rounded_right and x > body_right - radius:
            cy = min(max(y, radius), body_bottom - radius)
            inside = math.hypot(x - (body_right - radius), y - cy) <= radius
        if not inside:
            depth = max(y - body_bottom, x - body_right, 0)
            if y < height and depth < 5 and (y >= body_bottom or x >= body_right):
                return (0, 0, 0, 70 * (1 - depth / 5))
            return (0, 0, 0, 0)
        if separator and abs(x - width / 2) < 1:
            return (min(255, r + 60), min(255, g + 60), min(255, b + 60), alpha)
        return (r, g, b, alpha)
    return width, height, colour


def glyph(kind):
    width, height = 31, 32
    cx, cy = 15.5, 14.0

    def line(x, y, a, b, thickness):
        (ax, ay), (bx, by) = a, b
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - (ax + t * vx), y - (ay + t * vy)) <= thickness

    def arrow(x, y, dx, dy):
        tip = (cx + 8 * dx, cy + 8 * dy)
        tail = (cx - 8 * dx, cy - 8 * dy)
        side1 = (tip[0] - 5 * dx - 5 * dy, tip[1] - 5 * dy + 5 * dx)
        side2 = (tip[0] - 5 * dx + 5 * dy, tip[1] - 5 * dy - 5 * dx)
        return line(x, y, tail, tip, 1.6) or line(x, y, tip, side1, 1.6) or line(x, y, tip, side2, 1.6)

    def colour(x, y):
        ring = abs(math.hypot(x - cx, y - cy) - 9) <= 1.3
        hit = False
        if kind == "zoom-in":
            hit = ring or line(x, y, (cx - 5, cy), (cx + 5, cy), 1.4) or line(x, y, (cx, cy - 5), (cx, cy + 5), 1.4)
        elif kind == "zoom-out":
            hit = ring or line(x, y, (cx - 5, cy), (cx + 5, cy), 1.4)
        elif kind == "left":
            hit = arrow(x, y, -1, 0)
        elif kind == "right":
            hit = arrow(x, y, 1, 0)
        elif kind == "up":
            hit = arrow(x, y, 0, -1)
        elif kind == "down":
            hit = arrow(x, y, 0, 1)
        elif kind == "reset":
            angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
            hit = ring and not (300 < angle < 345) or line(x, y, (cx + 6.5, cy - 6.5), (cx + 9.5, cy - 1), 1.4) \
                or line(x, y, (cx + 6.5, cy - 6.5), (cx + 1.5, cy - 6), 1.4)
        return (255, 255, 255, 235 if hit else 0)

    return width, height, colour


def main(resources):
    folder = os.path.join(resources, "images", "design")
    os.makedirs(folder, exist_ok=True)
    frames = {
        "frame-top-left": (True, True, False, False),
        "frame-top-right": (False, True, True, False),
        "frame-top": (False, True, False, False),
        "frame-bottom-left": (True, False, False, True),
        "frame-bottom-right": (False, False, True, True),
        "frame-bottom": (False, False, False, True),
        "frame-left": (True, False, False, False),
        "frame-right": (False, False, True, False),
    }
    for name, edges in frames.items():
        write_picture(os.path.join(folder, name + ".png"), 9, 9, frame_piece(*edges))
    for name, (width, left, right, separator) in {
        "bar-left": (12, True, False, False),
        "bar-fill": (6, False, False, False),
        "bar-separator": (21, False, False, True),
        "bar-right": (19, False, True, False),
    }.items():
        w, h, colour = bar_piece(width, left, right, separator)
        write_picture(os.path.join(folder, name + ".png"), w, h, colour)
    for kind in ("zoom-in", "zoom-out", "left", "right", "up", "down", "reset"):
        w, h, colour = glyph(kind)
        write_picture(os.path.join(folder, "nudge-" + kind + ".png"), w, h, colour)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources")
