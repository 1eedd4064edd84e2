#!/usr/bin/env python3
"""Checks `kwtool filter` against the filter formulas computed here independently.

Usage: filter_outside_check.py KWTOOL [WORK_FOLDER]

Writes a random 64x48 32-bit BMP with varied alpha, runs kwtool on it for grey scale, invert,
sepia, desaturate, posterize, solarize, quantize, threshold, brightness/contrast and levels, and
compares every output pixel with the value computed here. Parallel filters are also run with --threads 1 and
--threads 8, whose output files must be byte-identical. Prints one line per check; the exit code is
0 when everything matches.
"""

import os
import struct
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 64, 48


def f32(x):
    """x rounded to single precision."""
    return struct.unpack('<f', struct.pack('<f', x))[0]


def trunc(x):
    return int(x)  # toward zero


def clamp(v):
    return 0 if v < 0 else 255 if v > 255 else v


def random_pixels(seed):
    state = seed
    pixels = []
    for _ in range(WIDTH * HEIGHT):
        px = []
        for _ in range(4):
            state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
            px.append(state >> 24)
        pixels.append(tuple(px))  # B, G, R, A
    return pixels


def write_bmp(path, pixels):
    stride = WIDTH * 4
    data = bytearray()
    for y in range(HEIGHT - 1, -1, -1):  # bottom row first
        for x in range(WIDTH):
            data += bytes(pixels[y * WIDTH + x])
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 32, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)
    assert stride * HEIGHT == len(data)


def read_bmp(path):
    with open(path, 'rb') as f:
        raw = f.read()
    magic, _, _, _, offset = struct.unpack_from('<2sIHHI', raw, 0)
    _, width, height, _, bits, compression = struct.unpack_from('<IiiHHI', raw, 14)
    assert magic == b'BM' and width == WIDTH and abs(height) == HEIGHT, 'unexpected header'
    assert bits == 32 and compression in (0, 3), 'unexpected depth %d' % bits
    stride = width * 4
    rows = []
    for i in range(abs(height)):
        start = offset + i * stride
        rows.append([tuple(raw[start + 4 * x:start + 4 * x + 4]) for x in range(width)])
    if height > 0:
        rows.reverse()
    return [p for row in rows for p in row]


# ---- The formulas, per pixel (B, G, R, A) -> (B, G, R, A).

def grey(p):
    b, g, r, a = p
    y = (19595 * r + 38470 * g + 7471 * b) >> 16
    return (y, y, y, a)


def invert(p):
    b, g, r, a = p
    return (255 - b, 255 - g, 255 - r, a)


def sepia(p):
    b, g, r, a = p
    r2 = clamp(trunc(0.393 * r + 0.769 * g + 0.189 * b))
    g2 = clamp(trunc(0.349 * r + 0.686 * g + 0.168 * b))
    b2 = clamp(trunc(0.272 * r + 0.534 * g + 0.131 * b))
    return (b2, g2, r2, a)


def desaturate(p):
    b, g, r, a = p
    v = max(b, g, r)
    return (v, v, v, a)


def table_filter(table):
    return lambda p: (table[p[0]], table[p[1]], table[p[2]], p[3])


def posterize(levels):
    return table_filter([((levels * i) // 256) * 255 // (levels - 1) for i in range(256)])


solarize = table_filter([255 - i if i > 128 else i for i in range(256)])


def quantize(mask):
    def one(v, m):
        return 0 if m == 0 else (v & m) * 255 // m
    mb, mg, mr, ma = mask & 0xFF, (mask >> 8) & 0xFF, (mask >> 16) & 0xFF, mask >> 24
    return lambda p: (one(p[0], mb), one(p[1], mg), one(p[2], mr), one(p[3], ma))


def threshold_grey(level):
    def run(p):
        b, g, r, a = p
        v = 255 if ((19595 * r + 38470 * g + 7471 * b) >> 16) > level else 0
        return (v, v, v, a)
    return run


def threshold_rgb(red, green, blue):
    return lambda p: (255 if p[0] > blue else 0, 255 if p[1] > green else 0, 255 if p[2] > red else 0, p[3])


def brightness_contrast(brightness, contrast):
    f = f32((contrast * 2.56 + 256.0) * (1.0 / 256.0))
    o = f32(brightness + 128)
    table = []
    for c in range(256):
        v = o + f * f32(c - 128)  # double product and sum of single-precision operands
        table.append(clamp(trunc(v)))
    return table_filter(table)


def levels(records):
    """records: 4 x (inputBlack, gamma, inputWhite, outputBlack, outputWhite); 0 R, 1 G, 2 B, 3 all."""
    def table_of(gamma):
        return [trunc(f32(f32(i / 255.0) ** f32(1.0 / gamma)) * 255.99) for i in range(256)]

    def mapped(record, v):
        ib, gamma, iw, ob, ow = record
        t = table_of(gamma)
        if v < ib:
            v = ib
        elif v > iw:
            v = iw
        else:
            v = t[v]
        d = iw - ib or 1
        num = (ow - ob) * (v - ib)
        q = abs(num) // abs(d)
        return ob + (q if (num >= 0) == (d > 0) else -q)

    tables = []
    for own in (2, 1, 0):  # B, G, R
        tables.append([clamp(mapped(records[3], mapped(records[own], v))) for v in range(256)])
    return lambda p: (tables[0][p[0]], tables[1][p[1]], tables[2][p[2]], p[3])


IDENTITY = (0, 1.0, 255, 0, 255)

# (label, id, arguments, formula, parallel)
CHECKS = [
    ('grey', 20, [], grey, True),
    ('invert', 19, [], invert, True),
    ('sepia', 21, [], sepia, True),
    ('desaturate', 30, [], desaturate, True),
    ('posterize 4 (default)', 62, [], posterize(4), True),
    ('posterize 3', 62, ['levels=3'], posterize(3), True),
    ('solarize', 70, [], solarize, True),
    ('quantize sample', 2, ['--sample'], quantize(0xFF808080), True),
    ('quantize mixed', 2, ['mask=0xE0C0A0F0'], quantize(0xE0C0A0F0), True),
    ('threshold 125', 4, [], threshold_grey(125), True),
    ('threshold rgb', 4, ['rgbControl=1', 'redThreshold=10', 'greenThreshold=128', 'blueThreshold=200'],
     threshold_rgb(10, 128, 200), True),
    ('brightness 60 contrast 30', 26, ['brightness=60', 'contrast=30'], brightness_contrast(60, 30), True),
    ('brightness -40 contrast -55', 26, ['brightness=-40', 'contrast=-55'], brightness_contrast(-40, -55), True),
    ('levels master white 128', 1, ['channels[3].inputWhite=128'],
     levels([IDENTITY, IDENTITY, IDENTITY, (0, 1.0, 128, 0, 255)]), True),
    ('levels per channel', 1,
     ['channels[0].inputBlack=30', 'channels[0].outputWhite=200', 'channels[1].inputWhite=90',
      'channels[2].outputBlack=70', 'channels[3].inputBlack=20', 'channels[3].outputBlack=10'],
     levels([(30, 1.0, 255, 0, 200), (0, 1.0, 90, 0, 255), (0, 1.0, 255, 70, 255), (20, 1.0, 255, 10, 255)]), True),
    ('levels gamma 2', 1, ['channels[3].gamma=2'], levels([IDENTITY, IDENTITY, IDENTITY, (0, 2.0, 255, 0, 255)]),
     True),
]


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    kwtool = sys.argv[1]
    work = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix='filtercheck')
    os.makedirs(work, exist_ok=True)
    source = random_pixels(20240607)
    input_path = os.path.join(work, 'input.bmp')
    write_bmp(input_path, source)

    failures = 0
    for index, (label, fid, args, formula, parallel) in enumerate(CHECKS):
        outputs = []
        for threads in (['1', '8'] if parallel else ['1']):
            out = os.path.join(work, 'out%02d_t%s.bmp' % (index, threads))
            command = [kwtool, 'filter', str(fid), input_path, out] + args + ['--threads', threads]
            run = subprocess.run(command, capture_output=True, text=True)
            if run.returncode != 0:
                print('FAIL %-30s kwtool exit %d: %s' % (label, run.returncode, run.stderr.strip()))
                failures += 1
                break
            outputs.append(out)
        else:
            got = read_bmp(outputs[0])
            expected = [formula(p) for p in source]
            wrong = [i for i in range(len(source)) if got[i] != expected[i]]
            same = True
            if len(outputs) == 2:
                with open(outputs[0], 'rb') as a, open(outputs[1], 'rb') as b:
                    same = a.read() == b.read()
            if wrong or not same:
                failures += 1
                detail = ''
                if wrong:
                    i = wrong[0]
                    detail = '%d pixels differ, first at %d: source %s expected %s got %s' % (
                        len(wrong), i, source[i], expected[i], got[i])
                if not same:
                    detail += ' 1 and 8 threads differ'
                print('FAIL %-30s %s' % (label, detail))
            else:
                print('ok   %-30s %d pixels%s' % (label, len(source), ', 1 = 8 threads' if parallel else ''))
    print('%d of %d checks failed' % (failures, len(CHECKS)) if failures else 'all %d checks match' % len(CHECKS))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
