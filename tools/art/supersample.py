"""Renders a shape given as a colour function of a point into 8-bit RGBA pixels, anti-aliased by
supersampling; the drawing scripts of the program's own art share it."""


def in_polygon(x, y, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def render(shape, side, samples=4):
    """shape(x, y) gives an (r, g, b) colour or None for a point of the side x side square."""
    pixels = []
    for y in range(side):
        for x in range(side):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = shape(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)
                    if c:
                        total = [total[0] + c[0], total[1] + c[1], total[2] + c[2], total[3] + 1]
            n = total[3]
            if n == 0:
                pixels += [0, 0, 0, 0]
            else:
                pixels += [total[0] // n, total[1] // n, total[2] // n, 255 * n // (samples * samples)]
    return pixels
