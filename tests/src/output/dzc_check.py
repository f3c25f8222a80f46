"""Reads an exported Deep Zoom collection the way a standard reader does and checks it.

Usage: dzc_check.py EXPORT_FOLDER PHOTO_FOLDER. Each Source names dzc_output_images/NAME.xml, whose
photo is PHOTO_FOLDER/NAME.jpg. Prints "N images checked" and exits 0 when all is well.
"""
import math
import os
import sys
import xml.etree.ElementTree as ElementTree

from PIL import Image, ImageChops, ImageStat

NS = "{http://schemas.microsoft.com/deepzoom/2008}"
TILE = 256
COLLECTION_LEVELS = 9
# Levels that differ from the photo, all reported together at the end.
PROBLEMS = []


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def parse(path):
    with open(path, "rb") as f:
        data = f.read()
    if data.startswith(b"\xef\xbb\xbf"):
        fail(path + " starts with a byte-order mark")
    return ElementTree.fromstring(data)


def level_sizes(width, height):
    sizes = []
    k = 0
    while True:
        size = (math.ceil(width / 2 ** k), math.ceil(height / 2 ** k))
        sizes.append(size)
        if size[0] <= 1 and size[1] <= 1:
            break
        k += 1
    return list(reversed(sizes))


def tile_span(index, length, overlap):
    low = max(0, index * TILE - overlap)
    return low, min(length, (index + 1) * TILE + overlap)


def check_image(descriptor, files, photo):
    image = parse(descriptor)
    if image.tag != NS + "Image":
        fail(descriptor + ": root is " + image.tag)
    size = image.find(NS + "Size")
    width, height = int(size.get("Width")), int(size.get("Height"))
    overlap = int(image.get("Overlap"))
    if int(image.get("TileSize")) != TILE or image.get("Format") != "jpg":
        fail(descriptor + ": tile size or format")
    original = Image.open(photo).convert("RGB")
    if original.size != (width, height):
        fail(descriptor + ": size %s, photo %s" % ((width, height), original.size))
    for level, (w, h) in enumerate(level_sizes(width, height)):
        columns, rows = math.ceil(w / TILE), math.ceil(h / TILE)
        folder = os.path.join(files, str(level))
        names = sorted(os.listdir(folder))
        if len(names) != columns * rows:
            fail("%s: %d tiles instead of %d" % (folder, len(names), columns * rows))
        assembled = Image.new("RGB", (w, h))
        for c in range(columns):
            for r in range(rows):
                tile = Image.open(os.path.join(folder, "%d_%d.jpg" % (c, r))).convert("RGB")
                x0, x1 = tile_span(c, w, overlap)
                y0, y1 = tile_span(r, h, overlap)
                if tile.size != (x1 - x0, y1 - y0):
                    fail("%s/%d_%d: %s instead of %s" % (folder, c, r, tile.size, (x1 - x0, y1 - y0)))
                # The overlap is dropped: the tile's own 256 x 256 start at 256 c, 256 r.
                left, top = c * TILE - x0, r * TILE - y0
                own = tile.crop((left, top, left + min(TILE, w - c * TILE), top + min(TILE, h - r * TILE)))
                assembled.paste(own, (c * TILE, r * TILE))
        expected = original.resize((w, h), Image.BOX)
        if min(w, h) < 16:
            # JPEG keeps colour at half resolution in blocks of 16: a level smaller than that
            # keeps little more than its brightness, which is what is compared there.
            assembled, expected = assembled.convert("L"), expected.convert("L")
        mean = ImageStat.Stat(ImageChops.difference(assembled, expected)).mean
        if max(mean) > 6:
            PROBLEMS.append("%s level %d (%d x %d): mean difference %s" % (descriptor, level, w, h, mean))
    return width, height


def morton(index):
    column = row = 0
    for k in range(16):
        column |= ((index >> (2 * k)) & 1) << k
        row |= ((index >> (2 * k + 1)) & 1) << k
    return column, row


def check_collection(export, sizes):
    for level in range(COLLECTION_LEVELS):
        folder = os.path.join(export, "dzc_output_files", str(level))
        cell = 2 ** level
        # Each photo whose pyramid reaches this level covers its level size in its cell.
        covered = []
        for index, (width, height) in enumerate(sizes):
            levels = level_sizes(width, height)
            if level < len(levels):
                a, b = morton(index)
                w, h = levels[level]
                covered.append((a * cell, b * cell, a * cell + w, b * cell + h))
        for name in os.listdir(folder):
            e, f = (int(part) for part in name[:-4].split("_"))
            tile = Image.open(os.path.join(folder, name)).convert("RGB")
            if tile.size != (TILE, TILE):
                fail("%s/%s is %s" % (folder, name, tile.size))
            pixels = tile.load()
            for y in range(TILE):
                for x in range(TILE):
                    gx, gy = e * TILE + x, f * TILE + y
                    # JPEG blurs edges: two pixels around each photo are left out of the test.
                    if any(l - 2 <= gx < r + 2 and t - 2 <= gy < b + 2 for l, t, r, b in covered):
                        continue
                    if min(pixels[x, y]) < 235:
                        fail("%s/%s pixel %d,%d is %s, not white" % (folder, name, x, y, pixels[x, y]))


def main():
    export, photos = sys.argv[1], sys.argv[2]
    collection = parse(os.path.join(export, "dzc_output.xml"))
    if collection.get("MaxLevel") != "8":
        fail("MaxLevel " + str(collection.get("MaxLevel")))
    items = collection.find(NS + "Items").findall(NS + "I")
    if int(collection.get("NextItemId")) != len(items):
        fail("NextItemId")
    sizes = []
    for number, item in enumerate(items):
        if int(item.get("Id")) != number or int(item.get("N")) != number:
            fail("item %d is numbered %s" % (number, item.get("Id")))
        source = item.get("Source")
        name = os.path.splitext(os.path.basename(source))[0]
        files = os.path.join(export, os.path.dirname(source), name + "_files")
        width, height = check_image(os.path.join(export, source), files, os.path.join(photos, name + ".jpg"))
        size = item.find(NS + "Size")
        if (int(size.get("Width")), int(size.get("Height"))) != (width, height):
            fail(source + ": item size differs from the descriptor")
        viewport = item.find(NS + "Viewport")
        for attribute in ("Width", "X", "Y"):
            float(viewport.get(attribute))
        sizes.append((width, height))
    check_collection(export, sizes)
    if PROBLEMS:
        fail("\n".join(PROBLEMS))
    print("%d images checked" % len(items))


if __name__ == "__main__":
    main()
