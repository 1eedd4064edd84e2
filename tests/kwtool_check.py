"""What the outside checks of kwtool share: the record of checks (one printed line each, the failures kept for the
exit code), whole-file reads and writes, a BMP writer and readers of their own, a PNG reader, and whether a kwtool
build is sanitized."""

import struct
import zlib

FAILURES = []


def check(name, condition, detail=''):
    """Prints the outcome of one check; a failure is kept in FAILURES and shows its detail."""
    shown = (' (' + str(detail) + ')') if detail != '' and not condition else ''
    print('%s: %s%s' % ('ok' if condition else 'FAIL', name, shown))
    if not condition:
        FAILURES.append(name)


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)


def sanitized(kwtool):
    """An AddressSanitizer build reserves terabytes of address space at start-up, so it cannot run under an
    address-space cap; its own allocator reports allocations beyond what the machine has instead."""
    return b'__asan_init' in read(kwtool)


def write_bmp(path, width, height, colour_at):
    """A 24-bit bottom-up BMP; colour_at(x, y) gives (r, g, b)."""
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = colour_at(x, y)
            row += bytes((b, g, r))
        row += b'\0' * (stride - len(row))
        data += row
    header = struct.pack('<2sIHHI', b'BM', 14 + 40 + len(data), 0, 0, 14 + 40)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    write(path, header + info + data)


def read_bmp(path):
    """(width, height, pixels[y][x] = (r, g, b)) of an uncompressed 24- or 32-bit BMP."""
    raw = read(path)
    magic, _, _, _, offset = struct.unpack_from('<2sIHHI', raw, 0)
    _, width, height, _, bits, compression = struct.unpack_from('<IiiHHI', raw, 14)
    assert magic == b'BM' and bits in (24, 32) and compression in (0, 3), 'unexpected BMP %s' % path
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for i in range(abs(height)):
        start = offset + i * stride
        rows.append([(raw[start + step * x + 2], raw[start + step * x + 1], raw[start + step * x])
                     for x in range(width)])
    if height > 0:
        rows.reverse()
    return width, abs(height), rows


def read_bmp32(path):
    """(width, height, rows of 0xAARRGGBB) of an uncompressed 32-bit BMP."""
    raw = read(path)
    magic, _, _, _, offset = struct.unpack_from('<2sIHHI', raw, 0)
    _, width, height, _, bits, compression = struct.unpack_from('<IiiHHI', raw, 14)
    assert magic == b'BM' and bits == 32 and compression in (0, 3), 'unexpected BMP %s' % path
    rows = []
    for i in range(abs(height)):
        start = offset + i * width * 4
        rows.append([struct.unpack_from('<I', raw, start + 4 * x)[0] for x in range(width)])
    if height > 0:
        rows.reverse()
    return width, abs(height), rows


def read_png(path):
    """(width, height, rows of (r, g, b)) of a non-interlaced PNG of any colour type (alpha dropped; 16-bit
    samples rounded to 8 bits)."""
    raw = read(path)
    assert raw[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG: %s' % path
    pos, header, palette, data = 8, None, b'', bytearray()
    while pos + 8 <= len(raw):
        length, kind = struct.unpack_from('>I4s', raw, pos)
        body = raw[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = body
        elif kind == b'IDAT':
            data += body
        elif kind == b'IEND':
            break
    width, height, depth, colour, _, _, interlace = header
    assert interlace == 0, 'interlaced PNG: %s' % path
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bits = channels * depth
    stride, step = (width * bits + 7) // 8, max(1, bits // 8)
    pixels = zlib.decompress(bytes(data))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = pixels[start], bytearray(pixels[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b = previous[i]
            c = previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = line
        if depth < 8:
            per = 8 // depth
            samples = [(line[x // per] >> (8 - depth * (x % per + 1))) & ((1 << depth) - 1) for x in range(width)]
        elif depth == 16:
            samples = [((line[i] << 8 | line[i + 1]) * 255 + 32767) // 65535 for i in range(0, len(line), 2)]
        else:
            samples = line
        if colour == 3:
            rows.append([tuple(palette[3 * v:3 * v + 3]) for v in samples[:width]])
        elif colour in (0, 4):
            scale = 255 // ((1 << depth) - 1) if depth < 8 else 1
            rows.append([(v * scale,) * 3 for v in samples[:width * channels:channels]])
        else:
            rows.append([tuple(samples[x * channels:x * channels + 3]) for x in range(width)])
    return width, height, rows
