"""What the outside checks of kwtool share: the record of checks (one printed line each, the failures kept for the
exit code), whole-file reads and writes, a BMP writer and readers of their own, and whether a kwtool build is
sanitized."""

import struct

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
