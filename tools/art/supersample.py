"""Renders a shape given as a colour function of a point into 8-bit RGBA pixels, anti-aliased by
supersampling; the drawing scripts of the program's own art share it."""
import os

from pngfile import write_png


def in_polygon(x, y, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def render(shape, side, samples=4):
    """shape(x, y) gives an (r, g, b) colour or None for a point of the side x side square."""
    return render_area(shape, side, side, samples)


def render_area(shape, width, height, samples=4, rounded=False):
    """The same for a width x height area; shape may also give (r, g, b, a) for a translucent point.
    rounded: each value is the nearest to its average rather than the one below it."""
    pixels = []
    for y in range(height):
        for x in range(width):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = shape(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)
                    if c:
                        a = c[3] / 255 if len(c) > 3 else 1.0
                        total = [total[0] + c[0] * a, total[1] + c[1] * a, total[2] + c[2] * a, total[3] + a]
            n = total[3]
            if n == 0:
                pixels += [0, 0, 0, 0]
            elif rounded:
                pixels += [round(total[0] / n), round(total[1] / n), round(total[2] / n),
                           round(255 * n / (samples * samples))]
            else:
                pixels += [int(total[0] / n), int(total[1] / n), int(total[2] / n),
                           int(255 * n / (samples * samples) + 1e-9)]
    return pixels


def write_pair(path, width, height, draw, channels=4):
    """Writes draw(1), a width x height picture, at path, and draw(2) beside it (name@2x.png), for
    screens with two pixels to each of its points: draw(scale) gives the flat pixels of the picture
    drawn on a grid of scale pixels to each of its points, so that its edges are as sharp as that
    screen shows them."""
    write_png(path, width, height, draw(1), channels)
    stem, extension = os.path.splitext(path)
    write_png(stem + '@2x' + extension, 2 * width, 2 * height, draw(2), channels)


def write_art(path, shape, width, height, samples=4, rounded=False):
    """Writes the shape as a width x height picture at path, and at twice the size each way beside
    it: the same shape sampled on a grid twice as fine."""
    write_pair(path, width, height,
               lambda scale: render_area(lambda x, y: shape(x / scale, y / scale), scale * width, scale * height,
                                         samples, rounded))
