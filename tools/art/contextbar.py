#!/usr/bin/env python3
"""Draws the pictures of the context tools bar, with alpha, anti-aliased by supersampling: the
edit buttons (36 x 36), the create-and-share buttons at their own sizes, the search filters'
media buttons, tick boxes (17 x 17), stars (26 x 46, with a reflection), arrow buttons (17 x 17),
the search field's caps and middle (43 high), the date and properties picture, and the glow of
the bar background (1024 x 1024, a soft pale ellipse on transparency).

Usage: tools/art/contextbar.py resources/images
"""
import math
import os
import sys

from pngfile import write_png
from supersample import in_polygon, render_area, write_art

INK = (52, 72, 110)
PAPER = (250, 250, 246)
SKY = (120, 170, 225)
GRASS = (96, 160, 80)
SUN = (250, 200, 60)
RED = (200, 60, 50)
ORANGE = (240, 140, 40)
GREY = (150, 150, 150)


def shade(colour, amount):
    return tuple(max(0, min(255, int(c + amount))) for c in colour)


def rounded(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return math.hypot(x - cx, y - cy) <= radius


def segment(x, y, x1, y1, x2, y2, width):
    dx, dy = x2 - x1, y2 - y1
    t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(x - x1 - t * dx, y - y1 - t * dy) <= width / 2


def photo(x, y, left, top, right, bottom):
    """A framed landscape photo: white border, sky, a sun and a hill."""
    if not rounded(x, y, left, top, right, bottom, 1.5):
        return None
    if x < left + 2 or x > right - 2 or y < top + 2 or y > bottom - 2:
        return PAPER
    w, h = right - left, bottom - top
    if math.hypot(x - (left + 0.7 * w), y - (top + 0.32 * h)) < 0.12 * min(w, h):
        return SUN
    if y > top + 0.62 * h - 0.18 * h * math.sin((x - left) / w * math.pi):
        return GRASS
    return shade(SKY, (y - top) / h * 40)


def layered(*shapes):
    def colour(x, y):
        for shape in shapes:
            c = shape(x, y)
            if c:
                return c
        return None
    return colour


def arc_arrow(cx, cy, radius, start, end, width, clockwise):
    """An arc from angle start to end (degrees, y down) with an arrow head at its end."""
    ex, ey = cx + radius * math.cos(math.radians(end)), cy + radius * math.sin(math.radians(end))
    tangent = math.radians(end + (90 if clockwise else -90))
    tx, ty = math.cos(tangent), math.sin(tangent)
    nx, ny = -ty, tx
    head = [(ex + tx * 6, ey + ty * 6), (ex + nx * 5, ey + ny * 5), (ex - nx * 5, ey - ny * 5)]

    def colour(x, y):
        if in_polygon(x, y, head):
            return INK
        r = math.hypot(x - cx, y - cy)
        if abs(r - radius) > width / 2:
            return None
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        low, high = (start, end) if clockwise else (end, start)
        low, high = low % 360, high % 360
        inside = low <= angle <= high if low <= high else angle >= low or angle <= high
        return INK if inside else None
    return colour


def flip(horizontal):
    def colour(x, y):
        u, v = (x, y) if horizontal else (y, x)
        if abs(u - 18) < 0.8 and 4 < v < 32:
            return INK
        left = [(16, 8), (16, 28), (4, 28)]
        right = [(20, 8), (20, 28), (32, 28)]
        if in_polygon(u, v, left):
            return SKY
        if in_polygon(u, v, right):
            return shade(SKY, -50)
        return None
    return colour


def studio(x, y):
    if segment(x, y, 8, 29, 25, 12, 3.2):
        return INK
    if segment(x, y, 25, 12, 29, 8, 4.5):
        return SUN
    return photo(x, y, 4, 6, 30, 26)


def artist(x, y):
    if math.hypot(x - 18, y - 19) < 14 and math.hypot(x - 24, y - 27) > 4:
        for cx, cy, c in ((11, 15, RED), (17, 10, SUN), (24, 13, SKY), (12, 23, GRASS)):
            if math.hypot(x - cx, y - cy) < 3:
                return c
        return (214, 170, 110)
    return None


def makeover(x, y):
    if segment(x, y, 6, 30, 20, 16, 3):
        return INK
    for cx, cy in ((24, 10), (29, 17), (20, 6)):
        if abs(x - cx) + abs(y - cy) < 3.4:
            return SUN
    return photo(x, y, 12, 12, 32, 30) if x > 16 else None


def outside_editor(x, y):
    if rounded(x, y, 5, 5, 31, 31, 4):
        inner = rounded(x, y, 8, 8, 28, 28, 2)
        if not inner:
            return (60, 90, 150)
        if segment(x, y, 13, 24, 23, 12, 3):
            return PAPER
        return (90, 130, 200)
    return None


def revert(x, y):
    return arc_arrow(18, 19, 10, 200, 520 - 120, 3.2, True)(x, y) or photo(x, y, 11, 12, 25, 25)


def printer(x, y):
    if rounded(x, y, 3, 12, 43, 27, 3):
        return (120, 124, 132) if y > 14 else (90, 94, 100)
    if 10 <= x <= 36 and 2 <= y <= 12:
        return PAPER
    if 10 <= x <= 36 and 22 <= y <= 32:
        return photo(x, y, 10, 22, 36, 32)
    return None


def disc(width, height):
    cx, cy, r = width / 2, height / 2, min(width, height) / 2 - 1

    def colour(x, y):
        d = math.hypot(x - cx, y - cy)
        if d > r or d < 2.5:
            return None
        if d < 5:
            return (200, 200, 205)
        angle = math.atan2(y - cy, x - cx)
        return shade((190, 205, 230), 30 * math.sin(3 * angle))
    return colour


def film(badge=None):
    def colour(x, y):
        if badge:
            c = badge(x, y)
            if c:
                return c
        if not (2 <= x <= 32 and 4 <= y <= 33):
            return None
        if x < 7 or x > 27:
            hole = (y - 4) % 5 < 2.5 and (3 < x < 6 or 28 < x < 31)
            return PAPER if hole else (40, 40, 48)
        return photo(x, y, 7, 6, 27, 31)
    return colour


def play_badge(x, y):
    if math.hypot(x - 24, y - 28) < 8:
        if in_polygon(x, y, [(21, 24), (29, 28), (21, 32)]):
            return PAPER
        return (60, 150, 60)
    return None


def movie_badge(x, y):
    if rounded(x, y, 17, 22, 33, 35, 2):
        return (40, 40, 48) if y > 26 or (x - y) % 4 < 2 else PAPER
    return None


def screen_badge(width, height):
    def colour(x, y):
        if rounded(x, y, 2, 4, width - 2, height - 9, 3):
            inner = 5 <= x <= width - 5 and 7 <= y <= height - 12
            return photo(x, y, 5, 7, width - 5, height - 12) if inner else (60, 60, 70)
        if width / 2 - 3 <= x <= width / 2 + 3 and height - 9 <= y <= height - 4:
            return (90, 90, 100)
        if width / 2 - 9 <= x <= width / 2 + 9 and height - 4 <= y <= height - 2:
            return (90, 90, 100)
        return None
    return colour


def flash(badge=None):
    def colour(x, y):
        if badge:
            c = badge(x, y)
            if c:
                return c
        if in_polygon(x, y, [(20, 3), (9, 20), (17, 20), (13, 34), (26, 14), (18, 14), (23, 3)]):
            return (230, 60, 40)
        return film()(x, y) if 7 <= x <= 27 else None
    return colour


def globe_badge(x, y):
    d = math.hypot(x - 25, y - 28)
    if d < 8:
        if abs(x - 25) < 0.8 or abs(y - 28) < 0.8 or abs(d - 5) < 0.6:
            return PAPER
        return (60, 120, 200)
    return None


def mobile(x, y):
    if rounded(x, y, 1, 1, 15, 32, 2.5):
        if 3 <= x <= 13 and 5 <= y <= 24:
            return photo(x, y, 3, 5, 13, 24)
        return (50, 50, 58)
    return None


def envelope(width, height, with_photo):
    def colour(x, y):
        top, bottom = height * 0.25, height * 0.9
        if with_photo and 9 <= x <= width - 9 and 2 <= y <= top + 10:
            return photo(x, y, 9, 2, width - 9, top + 10)
        if not (2 <= x <= width - 2 and top <= y <= bottom):
            return None
        fold = abs(x - width / 2) / (width / 2) * (bottom - top) * 0.55 + top
        if abs(y - (bottom - abs(x - width / 2) * 0.4)) < 0.7 or abs(y - fold) < 0.7:
            return GREY
        return (238, 230, 205)
    return colour


def panorama(x, y):
    if rounded(x, y, 1, 7, 54, 25, 2):
        if 3 <= x <= 52 and 9 <= y <= 23:
            return photo(x, y, 3, 9, 52, 23)
        return PAPER
    return None


def calendar(width, height):
    def colour(x, y):
        if not rounded(x, y, 6, 3, width - 6, height - 2, 2):
            return None
        if y < 10:
            return RED
        cx, cy = (x - 8) / ((width - 16) / 7), (y - 12) / ((height - 15) / 4)
        if 0 <= cx < 7 and 0 <= cy < 4 and (cx % 1) < 0.7 and (cy % 1) < 0.7:
            return (120, 130, 160) if int(cx + cy * 7) != 10 else SUN
        return PAPER
    return colour


def album(width, height):
    def colour(x, y):
        if not rounded(x, y, 2, 2, width - 2, height - 2, 2):
            return None
        if x < 6:
            return (110, 60, 40)
        if 9 <= x <= width - 5 and 6 <= y <= height - 7:
            return photo(x, y, 9, 6, width - 5, height - 7)
        return (150, 80, 50)
    return colour


def card(width, height):
    def colour(x, y):
        left = [(3, 4), (width / 2, 8), (width / 2, height - 2), (3, height - 6)]
        right = [(width / 2, 8), (width - 3, 4), (width - 3, height - 6), (width / 2, height - 2)]
        if in_polygon(x, y, right):
            return photo(x, y, width / 2 + 3, 10, width - 6, height - 10) or PAPER
        if in_polygon(x, y, left):
            return shade(PAPER, -25)
        return None
    return colour


def postcard(x, y):
    if not rounded(x, y, 1, 5, 28, 29, 1.5):
        return None
    if 20 <= x <= 26 and 7 <= y <= 14:
        return RED
    if x > 15:
        return GREY if (y - 17) % 4 < 0.8 and y > 16 else PAPER
    return photo(x, y, 3, 7, 14, 27)


def upload(badge_colour, letter):
    def colour(x, y):
        if in_polygon(x, y, [(36, 4), (46, 16), (40, 16), (40, 30), (32, 30), (32, 16), (26, 16)]):
            return shade(badge_colour, -20)
        if rounded(x, y, 2, 6, 30, 34, 4):
            if letter(x, y):
                return PAPER
            return badge_colour
        return None
    return colour


def letter_f(x, y):
    return (13 <= x <= 16 and 12 <= y <= 31) or (13 <= x <= 22 and 12 <= y <= 15) or (11 <= x <= 20 and 19 <= y <= 22)


def two_dots(x, y):
    return math.hypot(x - 11, y - 20) < 4.5 or math.hypot(x - 21, y - 20) < 4.5


def play_sign(x, y):
    return in_polygon(x, y, [(12, 12), (23, 20), (12, 28)])


def media_photos(x, y):
    if rounded(x, y, 3, 10, 33, 31, 4):
        d = math.hypot(x - 18, y - 20)
        if d < 7:
            return (30, 30, 40) if d > 4.5 else shade(SKY, -40)
        return (70, 70, 80)
    if rounded(x, y, 12, 6, 24, 11, 1):
        return (90, 90, 100)
    if rounded(x, y, 25, 7, 31, 10, 1):
        return SUN
    return None


def media_audio(x, y):
    return disc(36, 36)(x, y)


def media_video(x, y):
    if 4 <= x <= 32 and 14 <= y <= 32:
        return (40, 40, 48)
    top = [(4, 8), (31, 4), (32, 11), (5, 14)]
    if in_polygon(x, y, top):
        return PAPER if int((x - 4) / 4) % 2 == 0 else (40, 40, 48)
    return None


def tick(crossed, hot):
    def colour(x, y):
        if not (1.5 <= x <= 15.5 and 1.5 <= y <= 15.5):
            return None
        if x < 2.5 or x > 14.5 or y < 2.5 or y > 14.5:
            return INK
        if crossed and (segment(x, y, 4.5, 4.5, 12.5, 12.5, 2) or segment(x, y, 12.5, 4.5, 4.5, 12.5, 2)):
            return RED
        return shade((205, 220, 240), -(y - 2) * 2) if hot else shade(PAPER, -(y - 2) * 1.5)
    return colour


STAR = [(13 + (12 if i % 2 == 0 else 5) * math.sin(i * math.pi / 5),
         14 - (12 if i % 2 == 0 else 5) * math.cos(i * math.pi / 5)) for i in range(10)]


def rating_star(fill, edge):
    def colour(x, y):
        if in_polygon(x, y, STAR):
            return edge if any(in_polygon(x + dx, y + dy, STAR) is False for dx, dy in ((1.2, 0), (-1.2, 0), (0, 1.2), (0, -1.2))) else fill
        # The reflection: the star mirrored below, fading out.
        mirrored = 2 * 27 - y
        if y > 27 and in_polygon(x, mirrored, STAR):
            fade = max(0, 110 - (y - 27) * 7)
            return fill + (int(fade),)
        return None
    return colour


def arrow_button(state):
    base = {'normal': ORANGE, 'checked': shade(ORANGE, -45), 'hot': shade(ORANGE, 35)}[state]

    def colour(x, y):
        if math.hypot(x - 8.5, y - 8.5) > 7.5:
            return None
        if in_polygon(x, y, [(6, 4.5), (12, 8.5), (6, 12.5)]):
            return PAPER
        return shade(base, -(y - 1) * 3)
    return colour


def field(part, width):
    def colour(x, y):
        if not (2 <= y <= 41):
            return None
        edge = y < 3 or y > 40
        if part == 'left':
            if not rounded(x, y, 1, 2, 60, 41, 5):
                return None
            edge = edge or x < 2
            ring = math.hypot(x - 13, y - 21)
            if abs(ring - 5) < 1.2 or segment(x, y, 16.5, 24.5, 21, 29, 2.4):
                return GREY
        elif part == 'right':
            if not rounded(x, y, -60, 2, 5, 41, 4):
                return None
            edge = edge or x > 4
        return (170, 176, 186) if edge else (255, 255, 255)
    return colour


def more_filters(x, y):
    if x > 16:
        return calendar(36, 36)(x - 8, y) if x >= 16 else None
    return photo(x, y, 2, 8, 20, 30)


def glow(x, y):
    """The pale ellipse, its edge soft: a third opaque at the centre, fading to nothing at the rim."""
    d = math.hypot((x - 512) / 510, (y - 512) / 510)
    if d >= 1:
        return None
    return (255, 255, 255, int(90 * (1 - d * d) ** 1.5))


PICTURES = {
    'studio': (studio, 36, 36),
    'artist-styles': (artist, 36, 36),
    'makeover': (makeover, 36, 36),
    'outside-editor': (outside_editor, 36, 36),
    'rotate-left': (layered(arc_arrow(18, 18, 12, 330, 180, 3.2, False)), 36, 36),
    'rotate-right': (layered(arc_arrow(18, 18, 12, 210, 0, 3.2, True)), 36, 36),
    'flip-horizontal': (flip(True), 36, 36),
    'flip-vertical': (flip(False), 36, 36),
    'revert': (revert, 36, 36),
    'print': (printer, 46, 33),
    'photo-disc': (disc(31, 39), 31, 39),
    'slideshow': (film(), 34, 37),
    'view-slideshow': (film(play_badge), 34, 37),
    'slideshow-disc': (layered(disc(33, 36)), 33, 36),
    'slideshow-movie': (film(movie_badge), 34, 37),
    'video-upload': (upload(RED, play_sign), 48, 36),
    'flash-slideshow': (flash(), 34, 37),
    'view-flash-slideshow': (flash(play_badge), 34, 37),
    'publish-flash-slideshow': (flash(globe_badge), 34, 37),
    'mobile': (mobile, 16, 33),
    'email': (envelope(36, 36, False), 36, 36),
    'screensaver': (screen_badge(34, 37), 34, 37),
    'wallpaper': (screen_badge(50, 33), 50, 33),
    'panorama': (panorama, 55, 31),
    'calendar': (calendar(48, 36), 48, 36),
    'photo-album': (album(31, 33), 31, 33),
    'greetings-card': (card(47, 38), 47, 38),
    'postcard': (postcard, 29, 34),
    'social-upload': (upload((60, 90, 160), letter_f), 48, 36),
    'photo-upload': (upload((230, 230, 236), two_dots), 48, 36),
    'media-photos': (media_photos, 36, 36),
    'media-audio': (media_audio, 36, 36),
    'media-video': (media_video, 36, 36),
    'media-projects': (envelope(36, 36, True), 36, 36),
    'tick-empty': (tick(False, False), 17, 17),
    'tick-crossed': (tick(True, False), 17, 17),
    'tick-hot': (tick(False, True), 17, 17),
    'star-grey': (rating_star((200, 200, 200), (140, 140, 140)), 26, 46),
    'star-gold': (rating_star((250, 196, 40), (176, 112, 16)), 26, 46),
    'star-pale': (rating_star((252, 226, 150), (214, 170, 80)), 26, 46),
    'arrow': (arrow_button('normal'), 17, 17),
    'arrow-checked': (arrow_button('checked'), 17, 17),
    'arrow-hot': (arrow_button('hot'), 17, 17),
    'field-left': (field('left', 28), 28, 43),
    'field-middle': (field('middle', 11), 11, 43),
    'field-right': (field('right', 6), 6, 43),
    'more-filters': (more_filters, 36, 36),
}


if __name__ == '__main__':
    folder = os.path.join(sys.argv[1], 'context')
    os.makedirs(folder, exist_ok=True)
    for name, (shape, width, height) in PICTURES.items():
        write_art(os.path.join(folder, name + '.png'), shape, width, height)
    write_png(os.path.join(folder, 'bar-glow.png'), 1024, 1024, render_area(glow, 1024, 1024, samples=1))
