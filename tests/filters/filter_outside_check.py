#!/usr/bin/env python3
"""Checks `kwtool filter` against the filter formulas computed here independently.

Usage: filter_outside_check.py KWTOOL [WORK_FOLDER]

Writes a random 64x48 32-bit BMP with varied alpha, runs kwtool on it for grey scale, invert,
sepia, desaturate, posterize, solarize, quantize, threshold, brightness/contrast, levels, the
toning filters, the channel mixer, the spatial filter, sharpen, edge, blur, box blur, Gaussian blur,
high-pass, minimum, maximum, median, outlining, unsharp mask, the glows, mosaic, checkerboard, add noise
and cloud (both drawing from the filters' generator), zoom and motion blur, portrait glow, the pencil sketch of a flat picture,
diffuse (from the generator), marble, pinch, twirl (also of radius 0), ripple in the three edge modes, and compares every output pixel with the value computed here. Filters that measure the whole picture run on pictures made
for them (automatic level on a 100x60 picture whose red spans 20..230). Parallel filters are also run with --threads 1 and
--threads 8, whose output files must be byte-identical. Prints one line per check; the exit code is
0 when everything matches.
"""

import math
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


def random_pixels(seed, count=WIDTH * HEIGHT):
    state = seed
    pixels = []
    for _ in range(count):
        px = []
        for _ in range(4):
            state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
            px.append(state >> 24)
        pixels.append(tuple(px))  # B, G, R, A
    return pixels


def write_bmp(path, pixels, width=WIDTH, height=HEIGHT):
    stride = width * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):  # bottom row first
        for x in range(width):
            data += bytes(pixels[y * width + x])
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 32, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)
    assert stride * height == len(data)


def read_bmp(path, expected_width=WIDTH, expected_height=HEIGHT):
    with open(path, 'rb') as f:
        raw = f.read()
    magic, _, _, _, offset = struct.unpack_from('<2sIHHI', raw, 0)
    _, width, height, _, bits, compression = struct.unpack_from('<IiiHHI', raw, 14)
    assert magic == b'BM' and width == expected_width and abs(height) == expected_height, 'unexpected header'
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


def tdiv(n, d):
    """Integer division truncating toward zero, as C does."""
    q = abs(n) // abs(d)
    return q if (n >= 0) == (d > 0) else -q


def colour_bytes(colour):
    """0xAARRGGBB as (B, G, R, A)."""
    return (colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF, colour >> 24)


def tone_map(table):
    """table: 256 x (B, G, R, A); the grey level's colour laid over the pixel, the pixel's alpha as coverage."""
    def run(p):
        b, g, r, a = p
        t = table[(b + g + r) // 3]
        ea = t[3] * a // 255
        if ea == 0:
            return p
        if a == 0 or ea == 255:
            return (t[0], t[1], t[2], ea)
        if a == 255:
            out_a, w = 255, ea
        else:
            out_a = ea + ((255 - ea) * a + 127) // 255
            w = ea * 255 // out_a
        return tuple(p[c] + tdiv((t[c] - p[c]) * w, 255) for c in range(3)) + (out_a,)
    return run


def tritone(highlight, midtone, shadow):
    hi, mid, sh = colour_bytes(highlight), colour_bytes(midtone), colour_bytes(shadow)
    table = []
    for i in range(256):
        if i <= 127:
            table.append(tuple(sh[c] + tdiv((mid[c] - sh[c]) * i, 127) for c in range(4)))
        else:
            table.append(tuple(mid[c] + tdiv((hi[c] - mid[c]) * (i - 127), 128) for c in range(4)))
    return tone_map(table)


def duotone(highlight, shadow):
    hi, sh = colour_bytes(highlight), colour_bytes(shadow)
    return tone_map([tuple(sh[c] + tdiv((hi[c] - sh[c]) * i, 256) for c in range(4)) for i in range(256)])


def mixer_monochrome(red, green, blue):
    def run(p):
        b, g, r, a = p
        v = clamp(tdiv(r * red, 100) + tdiv(g * green, 100) + tdiv(b * blue, 100))
        return (v, v, v, a)
    return run


def convolution(kernel, divisor, subtract=False, invert=False, add=False):
    """A square kernel over the whole picture: 16.16 weights, neighbours outside take the centre pixel."""
    n = int(len(kernel) ** 0.5)
    half = n // 2
    total = sum(tdiv(k, divisor) for k in kernel)
    scale = 1.0 / total if total != 0 else 1.0
    weights = [trunc(f32(k) * scale / divisor * 65536.0) for k in kernel]

    def run(pixels):
        out = []
        for y in range(HEIGHT):
            for x in range(WIDTH):
                centre = pixels[y * WIDTH + x]
                sums = [0, 0, 0]
                for i in range(n):
                    for j in range(n):
                        yy, xx = y + i - half, x + j - half
                        q = pixels[yy * WIDTH + xx] if 0 <= yy < HEIGHT and 0 <= xx < WIDTH else centre
                        for c in range(3):
                            sums[c] += weights[i * n + j] * q[c]
                values = []
                for c in range(3):
                    v = tdiv(sums[c], 65536)
                    if subtract:
                        v -= centre[c]
                    elif invert:
                        v = centre[c] - v
                    if add:
                        v += centre[c]
                    values.append(clamp(v))
                out.append(tuple(values) + (centre[3],))
        return out
    return run


def edge(offset):
    kx = (-1, 0, 1, -2, 0, 2, -1, 0, 1)
    ky = (1, 2, 1, 0, 0, 0, -1, -2, -1)

    def run(pixels):
        out = []
        for y in range(HEIGHT):
            for x in range(WIDTH):
                centre = pixels[y * WIDTH + x]
                window = []
                for yy in (y - 1, y, y + 1):
                    for xx in (x - 1, x, x + 1):
                        inside = 0 <= yy < HEIGHT and 0 <= xx < WIDTH
                        window.append(pixels[yy * WIDTH + xx] if inside else centre)
                values = []
                for c in range(3):
                    gx = sum(kx[i] * window[i][c] for i in range(9))
                    gy = sum(ky[i] * window[i][c] for i in range(9))
                    values.append(clamp(abs(gx) + abs(gy) + offset))
                out.append(tuple(values) + (centre[3],))
        return out
    return run


def box_blur(radius):
    """The alpha-weighted mean of the box clamped into the picture; alpha the plain mean."""
    rx, ry = min(radius, WIDTH), min(radius, HEIGHT)
    area = (2 * rx + 1) * (2 * ry + 1)

    def run(pixels):
        out = []
        for y in range(HEIGHT):
            for x in range(WIDTH):
                sa, sums = 0, [0, 0, 0]
                for j in range(-ry, ry + 1):
                    for i in range(-rx, rx + 1):
                        q = pixels[min(max(y + j, 0), HEIGHT - 1) * WIDTH + min(max(x + i, 0), WIDTH - 1)]
                        sa += q[3]
                        for c in range(3):
                            sums[c] += q[c] * q[3]
                if sa == 0:
                    out.append((0, 0, 0, 0))
                else:
                    out.append(tuple(s // sa for s in sums) + (sa // area,))
        return out
    return run


# The 16.16 taps of the Gaussian of sigma 1.
GAUSSIAN_1 = [290, 3539, 15862, 26152, 15862, 3539, 290]


def gaussian_pass(pixels, taps, vertical):
    r = (len(taps) - 1) // 2
    out = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            sw = saw = swa = 0
            sums = [0, 0, 0]
            for k, w in enumerate(taps):
                xx, yy = (x, min(max(y - r + k, 0), HEIGHT - 1)) if vertical else (min(max(x - r + k, 0), WIDTH - 1), y)
                q = pixels[yy * WIDTH + xx]
                aw = q[3] * w
                wa = aw // 255
                sw, saw, swa = sw + w, saw + aw, swa + wa
                for c in range(3):
                    sums[c] += q[c] * wa
            out.append((0, 0, 0, 0) if swa == 0 else tuple(s // swa for s in sums) + (saw // sw,))
    return out


def gaussian(taps):
    """Horizontal then vertical pass; colours weighted by alpha × weight ÷ 255, alpha by the weights."""
    return lambda pixels: gaussian_pass(gaussian_pass(pixels, taps, False), taps, True)


def high_pass(taps):
    def run(pixels):
        blurred = gaussian(taps)(pixels)
        return [tuple((p[c] - b[c] + 255) // 2 for c in range(3)) + (p[3],) for p, b in zip(pixels, blurred)]
    return run


def luma(p):
    """Y with each channel's term shifted on its own (0..218)."""
    return ((66 * p[2]) >> 8) + ((129 * p[1]) >> 8) + ((25 * p[0] + 128) >> 8)


def neighbourhood(x, y, before, after, width=WIDTH, height=HEIGHT):
    """The in-picture positions of rows y - before .. y + after and the same columns, in scan order."""
    return [(i, j) for j in range(max(y - before, 0), min(y + after + 1, height))
            for i in range(max(x - before, 0), min(x + after + 1, width))]


def extremum(passes, maximum):
    """Minimum or maximum over 3x3 neighbourhoods keyed by alpha x Y, first in scan order on ties."""
    def run(pixels):
        result = list(pixels)
        for _ in range(passes):
            work = result
            keys = [p[3] * luma(p) for p in work]
            result = []
            for y in range(HEIGHT):
                for x in range(WIDTH):
                    best, choice = (0, y * WIDTH + x) if maximum else (2 ** 31 - 1, y * WIDTH + x)
                    for i, j in neighbourhood(x, y, 1, 1):
                        k = keys[j * WIDTH + i]
                        if (k > best) if maximum else (k < best):
                            best, choice = k, j * WIDTH + i
                    result.append(work[choice])
        return result
    return run


def median(size):
    """The clipped window ordered by Y (equal Y in scan order), the pixel at n // 2."""
    def run(pixels):
        half = size // 2
        out = []
        for y in range(HEIGHT):
            for x in range(WIDTH):
                window = [pixels[j * WIDTH + i] for i, j in neighbourhood(x, y, half, size - half - 1)]
                window.sort(key=luma)
                out.append(window[len(window) // 2])
        return out
    return run


def outlining(passes):
    def run(pixels):
        eroded = extremum(passes, False)(pixels)
        return [tuple(max(p[c] - e[c], 0) for c in range(3)) + (p[3],) for p, e in zip(pixels, eroded)]
    return run


def composite(t, b, alpha, f):
    """The layer composite: t's colours laid over the backdrop pixel b with opacity alpha by blend function f."""
    if alpha == 0:
        return b
    a = b[3]
    if a == 0:
        return tuple(t[:3]) + (alpha,)
    if a == 255:
        return tuple(c + tdiv((f(tc, c) - c) * alpha, 255) for tc, c in zip(t[:3], b[:3])) + (255,)
    out_a = ((255 - alpha) * a + 127) // 255 + alpha
    k = alpha * 255 // out_a
    colours = []
    for tc, c in zip(t[:3], b[:3]):
        m = tc * (255 - a) // 255 + f(tc, c) * a // 255
        colours.append(c + tdiv((m - c) * k, 255))
    return tuple(colours) + (out_a,)


def blend_add(t, c):
    return min(t + c, 255)


def blend_darken(t, c):
    return min(t, c)


def blend_screen(t, c):
    return 255 - (255 - t) * (255 - c) // 256


def unsharp(taps, amount, threshold):
    """Each colour pushed away from its blur: trunc(amount / 100 * d + s) in double where |d| >= threshold."""
    def one(s, t):
        d = s - t
        return s if abs(d) < threshold else clamp(trunc(amount / 100.0 * d + s))

    def run(pixels):
        blurred = gaussian(taps)(pixels)
        return [tuple(one(p[c], b[c]) for c in range(3)) + (p[3],) for p, b in zip(pixels, blurred)]
    return run


def glow(taps, strength):
    """The blur with its colours times strength / 25 added over the source, the blurred alpha as opacity."""
    def run(pixels):
        blurred = gaussian(taps)(pixels)
        out = []
        for p, b in zip(pixels, blurred):
            g = tuple(clamp(tdiv(b[c] * strength, 25)) for c in range(3)) + (b[3],)
            out.append(composite(g, p, b[3], blend_add))
        return out
    return run


def advanced_glow(taps, darken, screen):
    """D = blur darkened over the source; then D screened over the source."""
    def run(pixels):
        blurred = gaussian(taps)(pixels)
        out = []
        for p, b in zip(pixels, blurred):
            d = composite(b, p, b[3] * darken // 255, blend_darken)
            out.append(composite(d, p, d[3] * screen // 255, blend_screen))
        return out
    return run


def mosaic(cell_width, cell_height):
    """Each cell the truncated mean of its pixels, positions past an edge repeating the last column or row."""
    def run(pixels):
        out = [None] * len(pixels)
        for y0 in range(0, HEIGHT, cell_height):
            for x0 in range(0, WIDTH, cell_width):
                sums = [0, 0, 0, 0]
                for l in range(cell_height):
                    for m in range(cell_width):
                        q = pixels[min(y0 + l, HEIGHT - 1) * WIDTH + min(x0 + m, WIDTH - 1)]
                        for c in range(4):
                            sums[c] += q[c]
                colour = tuple(s // (cell_width * cell_height) for s in sums)
                for y in range(y0, min(y0 + cell_height, HEIGHT)):
                    for x in range(x0, min(x0 + cell_width, WIDTH)):
                        out[y * WIDTH + x] = colour
        return out
    return run


def argb(value):
    return (value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF, value >> 24)


def checkerboard(color1, color2, cell_width, cell_height):
    def run(pixels):
        return [argb(color2 if ((x // cell_width) ^ (y // cell_height)) & 1 else color1)
                for y in range(HEIGHT) for x in range(WIDTH)]
    return run


class Lcg:
    """The filters' generator: state × 214013 + 2531011, the draw bits 16..30."""

    def __init__(self, state):
        self.state = state

    def next(self):
        self.state = (self.state * 214013 + 2531011) & 0xFFFFFFFF
        return (self.state >> 16) & 0x7FFF


def transform(mapping, edge_mode=1):
    """Bilinear sampling at mapping(x, y) -> (fx, fy); neighbours outside by the edge mode (0 black, 2 wrap, else clamp)."""
    def fetch(pixels, px, py):
        if 0 <= px < WIDTH and 0 <= py < HEIGHT:
            return pixels[py * WIDTH + px]
        if edge_mode == 0:
            return (0, 0, 0, 255)
        if edge_mode == 2:
            return pixels[(py % HEIGHT) * WIDTH + px % WIDTH]
        return pixels[min(max(py, 0), HEIGHT - 1) * WIDTH + min(max(px, 0), WIDTH - 1)]

    def run(pixels):
        out = []
        for y in range(HEIGHT):
            for x in range(WIDTH):
                fx, fy = mapping(x, y)
                ix, iy = math.floor(fx), math.floor(fy)
                dx, dy = f32(fx - ix), f32(fy - iy)
                ox, oy = f32(1 - dx), f32(1 - dy)
                weights = (ox * oy, dx * oy, ox * dy, dx * dy)
                corners = (fetch(pixels, ix, iy), fetch(pixels, ix + 1, iy), fetch(pixels, ix, iy + 1),
                           fetch(pixels, ix + 1, iy + 1))
                out.append(tuple(trunc(weights[0] * corners[0][c] + weights[1] * corners[1][c] +
                                       weights[2] * corners[2][c] + weights[3] * corners[3][c]) for c in range(4)))
        return out
    return run


PI_F = 3.1415927410125732  # pi as its float value


def diffuse(amount, edge_mode=1):
    """Each pixel from t × the table entry k away, t then k drawn from the generator seeded with 0."""
    angles = [f32(f32(i) * PI_F * 0.00390625) for i in range(256)]
    xs = [f32(f32(math.sin(a)) * f32(amount)) for a in angles]
    ys = [f32(f32(math.cos(a)) * f32(amount)) for a in angles]

    def run(pixels):
        lcg = Lcg(0)

        def mapping(x, y):
            t = f32(lcg.next() / 32767.0 * 2 - 1.0)
            k = lcg.next() % 255
            return f32(xs[k] * t + x), f32(t * ys[k] + y)
        return transform(mapping, edge_mode)(pixels)
    return run


def disc_offset(center_x, center_y, x, y):
    cxd, cyd = f32(center_x * WIDTH) / 100.0, f32(center_y * HEIGHT) / 100.0
    dx, dy = f32(x - f32(cxd)), f32(y - f32(cyd))
    return cxd, cyd, dx, dy, f32(dx * dx + dy * dy)


def pinch(radius, amount, angle, center_x, center_y):
    def mapping(x, y):
        cxd, cyd, dx, dy, d2 = disc_offset(center_x, center_y, x, y)
        r = tdiv(radius * min(WIDTH, HEIGHT), 100)
        r2 = f32(float(r) * r)
        if d2 > r2 or d2 == 0:
            return float(x), float(y)
        t = f32(math.sqrt(d2 / r2))
        p = f32(math.pow(f32(math.sin(f32(t * PI_F * 0.5))), f32(-amount / 100.0)))
        dx, dy = f32(p * dx), f32(p * dy)
        u = f32(1 - t)
        phi = f32(f32(angle) * u * u * PI_F / 180)
        s, c = f32(math.sin(phi)), f32(math.cos(phi))
        return f32(cxd + c * dx - s * dy), f32(cyd + s * dx + c * dy)
    return mapping


def twirl(radius, angle, center_x, center_y):
    def mapping(x, y):
        cxd, cyd, dx, dy, d2 = disc_offset(center_x, center_y, x, y)
        r = tdiv(radius * max(WIDTH, HEIGHT), 100)
        if d2 > f32(float(r) * r) or r == 0:
            return float(x), float(y)
        rf = f32(r)
        dist = f32(math.sqrt(d2))
        theta = f32(f32(math.atan2(dy, dx)) + f32(angle) * PI_F / 180 * (rf - dist) / rf)
        return f32(f32(math.cos(theta)) * dist + cxd), f32(f32(math.sin(theta)) * dist + cyd)
    return mapping


def ripple(x, y):
    """Waves of 5 pixels over 32: each row moves sideways with sin of y, each column up and down with sin of x."""
    return f32(x + 5 * math.sin(2 * math.pi * y / 32)), f32(y + 5 * math.sin(2 * math.pi * x / 32))


def noise(amount, monochrome):
    """Each colour of a non-transparent pixel mixed with a level in 0..254; draws red, green, blue from seed 0."""
    def run(pixels):
        rng = Lcg(0)
        out = []
        for p in pixels:
            if p[3] == 0:
                out.append(p)
                continue
            r = rng.next() % 255
            g = r if monochrome else rng.next() % 255
            b = r if monochrome else rng.next() % 255
            out.append(tuple((100 - amount) * c // 100 + n * amount // 100 for c, n in zip(p[:3], (b, g, r))) + (p[3],))
        return out
    return run


def cloud(color1, color2):
    """The plasma cloud from a fresh thread's generator (state 1): corners, then depth-first subdivision."""
    def colour(level):
        return tuple((c1 * (255 - level) + c2 * level) // 255 for c1, c2 in zip(argb(color1)[:3], argb(color2)[:3])) + (255,)

    def run(pixels):
        rng = Lcg(1)
        out = [None] * len(pixels)

        def subdivide(x0, y0, x1, y1, c0, c1, c2, c3, scale):
            mx, my = (x0 + x1) // 2, (y0 + y1) // 2
            r = rng.next() % 512 - 256
            centre = min(max((c0 + c1 + c2 + c3) // 4 + trunc(r * scale), 0), 255)
            top, left, right, bottom = (c0 + c1) // 2, (c0 + c2) // 2, (c1 + c3) // 2, (c2 + c3) // 2
            children = [((x0, y0, mx, my), (c0, top, left, centre)), ((mx, y0, x1, my), (top, c1, centre, right)),
                        ((x0, my, mx, y1), (left, centre, c2, bottom)), ((mx, my, x1, y1), (centre, right, bottom, c3))]
            for (a0, b0, a1, b1), corners in children:
                if a1 - a0 == 1 or b1 - b0 == 1:
                    value = colour(min(max(sum(corners) // 4, 0), 255))
                    for y in range(b0, b1):
                        for x in range(a0, a1):
                            out[y * WIDTH + x] = value
                elif a1 - a0 != 0 and b1 - b0 != 0:
                    subdivide(a0, b0, a1, b1, *corners, scale * 0.5)

        corners = [rng.next() % 255 for _ in range(4)]
        subdivide(0, 0, WIDTH, HEIGHT, *corners, 1.0)
        return out
    return run


# A 100x60 picture for automatic level (at least 5000 pixels, so the clip count is 1): red spans
# 20..230 with many pixels at both ends, green and blue span 0..255, alpha varies.
def directional_average(pixels, positions):
    """Each pixel with itself and its inside samples (positions(x, y) gives float positions, truncated toward
    zero; outside ones are skipped): colours weighted by alpha (own colour when no weight), alpha over the count."""
    out = []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            own = pixels[y * WIDTH + x]
            samples = [own]
            for fx, fy in positions(x, y):
                sx, sy = trunc(fx), trunc(fy)
                if -1 < fx and fx < WIDTH and -1 < fy and fy < HEIGHT:
                    samples.append(pixels[sy * WIDTH + sx])
            sa = sum(q[3] for q in samples)
            colours = tuple(sum(q[c] * q[3] for q in samples) // sa for c in range(3)) if sa else tuple(own[:3])
            out.append(colours + (sa // len(samples),))
    return out


def zoom_blur(amount, center_x, center_y):
    """N = ((M / 2) * amount) / 100 samples drawn towards the centre by the float factor t = (M - j) / M."""
    m = max(WIDTH, HEIGHT)
    n = (m // 2) * amount // 100
    cx, cy = trunc(center_x * WIDTH / 100), trunc(center_y * HEIGHT / 100)
    table = []
    for j in range(n):
        t = f32((m - j) / m)
        table.append((t, f32(cx - f32(cx * t)), f32(cy - f32(cy * t))))

    def run(pixels):
        return directional_average(pixels, lambda x, y: [(f32(f32(t * x) + ox), f32(f32(t * y) + oy))
                                                         for t, ox, oy in table])
    return run


def motion_blur_rows(radius, spacing):
    """Angle 0: samples (i - radius) * spacing pixels along the row, i = 0 .. 2 * radius."""
    def run(pixels):
        return directional_average(pixels, lambda x, y: [(x + (i - radius) * spacing, y) for i in range(2 * radius + 1)])
    return run


def portrait_glow(taps, brightness, contrast, strength):
    """The blur screened over the picture with opacity blurred alpha * (strength * 255 / 100) / 255, then
    brightness and contrast."""
    opacity = strength * 255 // 100
    adjust = brightness_contrast(brightness, contrast)

    def run(pixels):
        blurred = gaussian(taps)(pixels)
        return [adjust(composite(b, p, b[3] * opacity // 255, blend_screen)) for p, b in zip(pixels, blurred)]
    return run


LEVEL_SIZE = (100, 60)


def level_source():
    width, height = LEVEL_SIZE
    pixels = []
    for i, p in enumerate(random_pixels(99, width * height)):
        b, g, r, a = p
        pixels.append((b, g, 20 + r * 210 // 255, a))
    return pixels


def auto_level(pixels, width, height):
    clip = width * height // 5000
    tables = []
    for c in (0, 1, 2):  # B, G, R
        counts = [0] * 256
        for p in pixels:
            counts[p[c]] += 1
        low = next((i for i in range(256) if counts[i] >= clip), 0)
        high = next((i for i in range(255, -1, -1) if counts[i] >= clip), 255)
        if high != low and (high < 255 or low > clip):
            scale = trunc(255.0 / f32(high - low) * 65536.0)
            tables.append([clamp(tdiv((v - low) * scale, 65536)) for v in range(256)])
        else:
            tables.append(list(range(256)))
    return [(tables[0][p[0]], tables[1][p[1]], tables[2][p[2]], p[3]) for p in pixels]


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
    ('tritone', 74, [], tritone(0xFF00A5FF, 0xFF405986, 0xFF150718), True),
    ('tritone translucent colours', 74, ['highlightColor=0x80FFFFFF', 'midtoneColor=0x00102030'],
     tritone(0x80FFFFFF, 0x00102030, 0xFF150718), True),
    ('duotone', 75, [], duotone(0xFFFEF23C, 0xFF3266B1), True),
    ('mixer monochrome', 77, ['monochrome=1'], mixer_monochrome(34, 33, 33), True),
    ('mixer monochrome 250 -40 7', 77, ['monochrome=1', 'monoMix.red=250', 'monoMix.green=-40', 'monoMix.blue=7'],
     mixer_monochrome(250, -40, 7), True),
]

# (label, id, arguments, formula over the whole picture, parallel); the 64x48 source.
PICTURE_CHECKS = [
    ('spatial default (mean)', 12, [], convolution([1] * 9, 9), True),
    ('spatial 1 2 1 over 1', 12, ['kernel=1,2,1,2,4,2,1,2,1', 'divisor=1'], convolution([1, 2, 1, 2, 4, 2, 1, 2, 1], 1),
     True),
    ('spatial 5x5 invert', 12,
     ['kernelSize=5', 'kernel=' + ','.join(str(v) for v in range(-12, 13)), 'divisor=3', 'invertResult=1'],
     convolution(list(range(-12, 13)), 3, invert=True), True),
    ('sharpen', 22, [], convolution([0, -2, 0, -2, 18, -2, 0, -2, 0], 10), True),
    ('sharpen edge', 68, [], convolution([0, -2, 0, -2, 18, -2, 0, -2, 0], 10), True),
    ('edge offset 5', 33, [], edge(5), True),
    ('edge offset -300', 33, ['offset=-300'], edge(-300), True),
    ('blur', 24, [], convolution([1, 2, 1, 2, 2, 2, 1, 2, 1], 14), True),
    ('box blur 1', 25, [], box_blur(1), False),
    ('box blur 3', 25, ['radius=3'], box_blur(3), False),
    ('gaussian sigma 1', 36, ['radius=1'], gaussian(GAUSSIAN_1), True),
    ('high-pass', 51, [], high_pass(GAUSSIAN_1), True),
    ('minimum 2 passes', 56, ['passes=2'], extremum(2, False), False),
    ('maximum', 54, [], extremum(1, True), False),
    ('median 3', 55, [], median(3), True),
    ('median 4', 55, ['size=4'], median(4), True),
    ('outlining', 59, [], outlining(1), False),
    ('unsharp sigma 1 amount 50', 10, ['radius=1', 'amount=50'], unsharp(GAUSSIAN_1, 50, 1), True),
    ('unsharp sigma 1 amount 130 threshold 6', 10, ['radius=1', 'amount=130', 'threshold=6'],
     unsharp(GAUSSIAN_1, 130, 6), True),
    ('glow sigma 1', 37, ['radius=1'], glow(GAUSSIAN_1, 50), True),
    ('advanced glow sigma 1', 13, ['radius=1', 'darkenAmount=200', 'screenAmount=120'],
     advanced_glow(GAUSSIAN_1, 200, 120), True),
    ('mosaic 8 (default)', 57, [], mosaic(8, 8), False),
    ('mosaic 5x7', 57, ['cellWidth=5', 'cellHeight=7'], mosaic(5, 7), False),
    ('checkerboard sample', 65, ['--sample'], checkerboard(0xFF000000, 0xFFFFFFFF, 4, 4), False),
    ('checkerboard 5x3', 65, ['cellWidth=5', 'cellHeight=3', 'color1=0x80112233', 'color2=0x00FFEEDD'],
     checkerboard(0x80112233, 0x00FFEEDD, 5, 3), False),
    ('noise 20', 23, [], noise(20, False), False),
    ('noise monochrome 55', 23, ['monochrome=1', 'amount=55'], noise(55, True), False),
    ('cloud', 11, ['color1=0xFF2060A0', 'color2=0x00F0C010'], cloud(0xFF2060A0, 0x00F0C010), False),
    ('marble (default)', 53, [], transform(lambda x, y: (float(x), float(y + 3))), True),
    ('marble wrapped', 53, ['edgeMode=2'], transform(lambda x, y: (float(x), float(y + 3)), 2), True),
    ('pinch radius 0', 61, ['radius=0', 'amount=100', 'angle=45'], lambda pixels: list(pixels), True),
    ('twirl radius 0', 72, ['radius=0', 'angle=200'], lambda pixels: list(pixels), True),
    ('diffuse 3 (default)', 31, [], diffuse(3), True),
    ('diffuse 6 wrapped', 31, ['amount=6', 'edgeMode=2'], diffuse(6, 2), True),
    ('pinch 50 (default)', 61, [], transform(pinch(50, 50, 0, 50, 50)), True),
    ('pinch -80 turned, black edges', 61, ['amount=-80', 'angle=60', 'centerX=30', 'centerY=60', 'edgeMode=0'],
     transform(pinch(50, -80, 60, 30, 60), 0), True),
    ('twirl 10 (default)', 72, [], transform(twirl(50, 10, 50, 50)), True),
    ('twirl 300 wrapped', 72, ['angle=300', 'radius=70', 'centerX=20', 'edgeMode=2'],
     transform(twirl(70, 300, 20, 50), 2), True),
    ('ripple', 67, [], transform(ripple), True),
    ('ripple black edges', 67, ['edgeMode=0'], transform(ripple, 0), True),
    ('ripple wrapped', 67, ['edgeMode=2'], transform(ripple, 2), True),
    ('zoom blur 20 (default)', 6, [], zoom_blur(20, 50, 50), True),
    ('zoom blur 100 centre 10,70', 6, ['amount=100', 'centerX=10', 'centerY=70'], zoom_blur(100, 10, 70), True),
    ('motion blur 10 along rows', 8, [], motion_blur_rows(10, 1), True),
    ('motion blur 4 spacing 3', 8, ['radius=4', 'spacing=3'], motion_blur_rows(4, 3), True),
    ('portrait glow sigma 1', 9, ['radius=1'], portrait_glow(GAUSSIAN_1, 5, 5, 80), True),
]


def run_filter(kwtool, fid, source, out, args=(), threads='1'):
    return subprocess.run([kwtool, 'filter', str(fid), source, out] + list(args) + ['--threads', threads],
                          capture_output=True, text=True).returncode


def same_file(a, b):
    with open(a, 'rb') as fa, open(b, 'rb') as fb:
        return fa.read() == fb.read()


def check_vintage_equivalence(kwtool, work, input_path):
    """Vintage without its four optional steps is brightness/contrast 20/20 followed by its three curves."""
    vintage = os.path.join(work, 'vintage.bmp')
    adjusted = os.path.join(work, 'vintage_bc.bmp')
    curved = os.path.join(work, 'vintage_curves.bmp')
    codes = [run_filter(kwtool, 15, input_path, vintage,
                        ['tintOpacity=0', 'washAmount=0', 'duotoneOpacity=0', 'vignette=0']),
             run_filter(kwtool, 26, input_path, adjusted, ['brightness=20', 'contrast=20']),
             run_filter(kwtool, 0, adjusted, curved,
                        ['curves[0].points=0:0,141:105,255:255', 'curves[1].points=0:0,84:84,194:216,255:255',
                         'curves[2].points=0:23,255:232'])]
    if codes != [0, 0, 0] or not same_file(vintage, curved):
        print('FAIL %-30s exits %s' % ('vintage equivalence', codes))
        return 1
    print('ok   %-30s' % 'vintage = brightness/contrast then curves')
    return 0


def check_every_id(kwtool, work, input_path):
    """kwtool filter exits 0 with a picture for every id of the table and 1 for the others; 1 = 8 threads."""
    table = set(range(88)) - set(range(38, 51)) - {63, 64}
    wrong = []
    for fid in list(range(101)) + [2 ** 32 - 1]:
        outs = []
        for threads in ('1', '8'):
            out = os.path.join(work, 'id%d_t%s.bmp' % (fid, threads))
            code = run_filter(kwtool, fid, input_path, out, threads=threads)
            if code != (0 if fid in table else 1) or os.path.exists(out) != (fid in table):
                wrong.append('%d exit %d' % (fid, code))
                break
            outs.append(out)
        else:
            if fid in table and not same_file(*outs):
                wrong.append('%d 1 and 8 threads differ' % fid)
    if wrong:
        print('FAIL %-30s %s' % ('every id', ', '.join(wrong)))
        return 1
    print('ok   %-30s %d ids, 1 = 8 threads' % ('every id through kwtool', 102))
    return 0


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

    level_pixels = level_source()
    level_path = os.path.join(work, 'level.bmp')
    write_bmp(level_path, level_pixels, *LEVEL_SIZE)

    # (label, id, arguments, input path, source pixels, size, expected pixels, parallel)
    runs = [(label, fid, args, input_path, source, (WIDTH, HEIGHT), [formula(p) for p in source], parallel)
            for label, fid, args, formula, parallel in CHECKS]
    runs += [(label, fid, args, input_path, source, (WIDTH, HEIGHT), formula(source), parallel)
             for label, fid, args, formula, parallel in PICTURE_CHECKS]
    runs.append(('automatic level', 17, [], level_path, level_pixels, LEVEL_SIZE,
                 auto_level(level_pixels, *LEVEL_SIZE), True))

    # A pencil sketch of one opaque colour: the grey and its blurred negative add up to white.
    flat_pixels = [(200, 120, 37, 255)] * (WIDTH * HEIGHT)
    flat_path = os.path.join(work, 'flat.bmp')
    write_bmp(flat_path, flat_pixels)
    runs.append(('pencil sketch, flat picture', 60, [], flat_path, flat_pixels, (WIDTH, HEIGHT),
                 [(255, 255, 255, 255)] * (WIDTH * HEIGHT), True))

    failures = 0
    for index, (label, fid, args, path, pixels, size, expected, parallel) in enumerate(runs):
        outputs = []
        for threads in (['1', '8'] if parallel else ['1']):
            out = os.path.join(work, 'out%02d_t%s.bmp' % (index, threads))
            command = [kwtool, 'filter', str(fid), path, out] + args + ['--threads', threads]
            run = subprocess.run(command, capture_output=True, text=True)
            if run.returncode != 0:
                print('FAIL %-30s kwtool exit %d: %s' % (label, run.returncode, run.stderr.strip()))
                failures += 1
                break
            outputs.append(out)
        else:
            got = read_bmp(outputs[0], *size)
            wrong = [i for i in range(len(pixels)) if got[i] != expected[i]]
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
                        len(wrong), i, pixels[i], expected[i], got[i])
                if not same:
                    detail += ' 1 and 8 threads differ'
                print('FAIL %-30s %s' % (label, detail))
            else:
                print('ok   %-30s %d pixels%s' % (label, len(pixels), ', 1 = 8 threads' if parallel else ''))
    failures += check_vintage_equivalence(kwtool, work, input_path)
    failures += check_every_id(kwtool, work, input_path)
    print('%d of %d checks failed' % (failures, len(runs)) if failures else 'all %d checks match' % len(runs))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
