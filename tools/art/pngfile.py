"""Writes 8-bit RGB or RGBA pixels as a PNG file with nothing but the standard library; the
drawing scripts of the program's own art share it."""
import struct
import zlib


def write_png(path, width, height, pixels, channels=4):
    """pixels: a flat sequence of width x height x channels bytes, rows from the top; 1 channel is
    grey, 3 RGB, 4 RGBA."""
    stride = width * channels
    raw = b''.join(b'\0' + bytes(pixels[y * stride:(y + 1) * stride]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

    colour_type = {1: 0, 3: 2, 4: 6}[channels]
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, colour_type, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(raw, 9)))
        out.write(chunk(b'IEND', b''))
