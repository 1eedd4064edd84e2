#!/usr/bin/env python3
"""Checks `kwtool style` from the outside on pictures this script makes: the printed extent, the size of the written
picture and a few pixels of it for the drop shadow, the outer glow, the bevel, the border, the glass shadow, the round
style, the outline and the frame.

Usage: kwtool_style_check.py KWTOOL

Inputs are RGBA PNG files written by its own writer; outputs are 32-bit BMP files read back by its own reader.
Prints one line per check; the exit code is 0 when everything matches.
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from kwtool_check import FAILURES, check  # noqa: E402

KWTOOL = None


def write_png(path, width, height, rgba_at):
    """An 8-bit RGBA PNG; rgba_at(x, y) gives (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(rgba_at(x, y))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(bytes(raw))) + chunk(b'IEND', b''))


def read_bmp32(path):
    """(width, height, pixels[y][x] = (r, g, b, a)) of an uncompressed 32-bit BMP."""
    with open(path, 'rb') as f:
        raw = f.read()
    magic, _, _, _, offset = struct.unpack_from('<2sIHHI', raw, 0)
    _, width, height, _, bits, compression = struct.unpack_from('<IiiHHI', raw, 14)
    assert magic == b'BM' and bits == 32 and compression in (0, 3), 'unexpected BMP %s' % path
    rows = []
    for i in range(abs(height)):
        start = offset + i * width * 4
        rows.append([(raw[start + 4 * x + 2], raw[start + 4 * x + 1], raw[start + 4 * x], raw[start + 4 * x + 3])
                     for x in range(width)])
    if height > 0:
        rows.reverse()
    return width, abs(height), rows


def run_style(kind, source, out, *fields):
    result = subprocess.run([KWTOOL, 'style', kind, source, out] + list(fields), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    return result.returncode, result.stdout.decode('utf-8').strip()


def main():
    global KWTOOL
    KWTOOL = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        white = os.path.join(work, 'white.png')
        write_png(white, 10, 10, lambda x, y: (255, 255, 255, 255))

        out = os.path.join(work, 'drop.bmp')
        code, text = run_style('dropshadow', white, out)
        check('drop shadow: exit 0', code == 0, code)
        check('drop shadow: extent', text == 'extent: 0 0 16 16', text)
        w, h, px = read_bmp32(out)
        check('drop shadow: 16 x 16', (w, h) == (16, 16), (w, h))
        check('drop shadow: source unchanged',
              all(px[y][x] == (255, 255, 255, 255) for y in range(10) for x in range(10)))
        check('drop shadow: (0, 15) transparent', px[15][0][3] == 0, px[15][0])
        check('drop shadow: black shadow at (12, 12)', px[12][12][:3] == (0, 0, 0) and px[12][12][3] > 0, px[12][12])

        out = os.path.join(work, 'glow.bmp')
        code, text = run_style('outerglow', white, out)
        check('outer glow: extent', code == 0 and text == 'extent: -9 -9 19 19', text)
        w, h, px = read_bmp32(out)
        check('outer glow: 28 x 28', (w, h) == (28, 28), (w, h))
        check('outer glow: glow colour beside the source', px[14][8][:3] == (255, 255, 0x77) and px[14][8][3] > 0,
              px[14][8])

        # A 40 x 40 grey square inside a transparent 60 x 60: an inner bevel of size 5 lit from the left changes
        # the 5 pixels at each end of the square's middle row and nothing between them.
        square = os.path.join(work, 'square.png')
        write_png(square, 60, 60,
                  lambda x, y: (128, 128, 128, 255) if 10 <= x < 50 and 10 <= y < 50 else (0, 0, 0, 0))
        out = os.path.join(work, 'bevel.bmp')
        code, text = run_style('bevel', square, out, 'size=5', 'soften=0', 'angle=180')
        check('bevel: extent', code == 0 and text == 'extent: 0 0 60 60', text)
        w, h, px = read_bmp32(out)
        grey = (128, 128, 128, 255)
        changed = [x for x in range(60) if px[30][x] != (grey if 10 <= x < 50 else (0, 0, 0, 0))]
        check('bevel: 5 pixels at each end of row 30', changed == list(range(10, 15)) + list(range(45, 50)), changed)
        check('bevel: highlight left, shadow right', px[30][10][0] > 128 and px[30][49][0] < 128,
              (px[30][10], px[30][49]))

        red = os.path.join(work, 'red.png')
        write_png(red, 100, 100, lambda x, y: (255, 0, 0, 255))
        out = os.path.join(work, 'border.bmp')
        code, text = run_style('border', red, out)
        check('border: extent', code == 0 and text == 'extent: -10 -10 110 130', text)
        w, h, px = read_bmp32(out)
        check('border: 120 x 140', (w, h) == (120, 140), (w, h))
        yellow = (255, 255, 0, 255)
        check('border: yellow at (0, 0) and (60, 135)', px[0][0] == yellow and px[135][60] == yellow,
              (px[0][0], px[135][60]))
        check('border: red at (10, 10)', px[10][10] == (255, 0, 0, 255), px[10][10])

        out = os.path.join(work, 'glass.bmp')
        code, text = run_style('glass', white, out)
        check('glass: extent', code == 0 and text == 'extent: 0 0 10 20', text)
        w, h, px = read_bmp32(out)
        check('glass: 10 x 20', (w, h) == (10, 20), (w, h))
        check('glass: (5, 10) white, alpha 255', px[10][5] == (255, 255, 255, 255), px[10][5])
        check('glass: (5, 19) white, alpha 25', px[19][5] == (255, 255, 255, 25), px[19][5])

        # "The input again": equal pixels, where a transparent pixel's colour does not count.
        def same_as_square(pixels):
            expected = [[(128, 128, 128, 255) if 10 <= x < 50 and 10 <= y < 50 else (0, 0, 0, 0) for x in range(60)]
                        for y in range(60)]
            return all(p == e or (p[3] == 0 and e[3] == 0) for row, erow in zip(pixels, expected)
                       for p, e in zip(row, erow))

        for kind, field in (('round', 'radius=0'), ('outline', 'width=0')):
            out = os.path.join(work, kind + '0.bmp')
            code, text = run_style(kind, square, out, field)
            w, h, px = read_bmp32(out)
            check('%s %s: the input again' % (kind, field),
                  code == 0 and text == 'extent: 0 0 60 60' and (w, h) == (60, 60) and same_as_square(px),
                  (code, text))

        corner = os.path.join(work, 'frame.png')
        write_png(corner, 6, 6, lambda x, y: (0, 0, 255, 255) if x < 2 and y < 2 else (0, 128, 0, 255))
        out = os.path.join(work, 'frame.bmp')
        code, text = run_style('frame', white, out, 'picture=' + corner, 'margins=2,2,2,2', 'insets=2,2,2,2')
        check('frame: extent', code == 0 and text == 'extent: -2 -2 12 12', text)
        w, h, px = read_bmp32(out)
        check('frame: corner, edge and layer', (w, h) == (14, 14) and px[0][0] == (0, 0, 255, 255) and
              px[0][7] == (0, 128, 0, 255) and px[7][7] == (255, 255, 255, 255), (w, h))
        code, _ = run_style('frame', white, out, 'picture=' + os.path.join(work, 'missing.png'))
        check('missing frame picture: exit 1', code == 1, code)
        code, _ = run_style('frame', white, out, 'margins=1,2,3')
        check('three margins: exit 2', code == 2, code)

        code, _ = run_style('bevel', square, out, 'size=five')
        check('bad field value: exit 2', code == 2, code)
        code, _ = run_style('sparkle', square, out)
        check('unknown kind: exit 2', code == 2, code)
        code, _ = run_style('dropshadow', os.path.join(work, 'missing.png'), out)
        check('missing input: exit 1', code == 1, code)

    print('%d failure(s)' % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == '__main__':
    sys.exit(main())
