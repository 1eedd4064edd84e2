#!/usr/bin/env python3
# Writes ToolStrip.bmp beside this script: the tool-window tests' image strip, four 16 x 16 images
# side by side in one 32-bit bottom-up bitmap with alpha (transparent background): a red square,
# a green disc, a blue triangle and an orange cross.
import os
import struct

W, H, N = 16, 16, 4


def pixel(image, x, y):
    """BGRA of image at (x, y) with y counted from the top."""
    if image == 0 and 2 <= x < 14 and 2 <= y < 14:
        return (0x30, 0x30, 0xE0, 0xFF)
    if image == 1 and (x - 7.5) ** 2 + (y - 7.5) ** 2 <= 36:
        return (0x30, 0xB0, 0x30, 0xFF)
    if image == 2 and 2 <= y < 14 and abs(x - 7.5) <= (y - 2) / 2 + 0.5:
        return (0xE0, 0x50, 0x20, 0xFF)
    if image == 3 and (6 <= x < 10 or 6 <= y < 10) and 1 <= x < 15 and 1 <= y < 15:
        return (0x10, 0x90, 0xF0, 0xFF)
    return (0, 0, 0, 0)


rows = []
for y in reversed(range(H)):
    row = bytearray()
    for x in range(W * N):
        row += bytes(pixel(x // W, x % W, y))
    rows.append(bytes(row))
bits = b"".join(rows)
info = struct.pack("<IiiHHIIiiII", 40, W * N, H, 1, 32, 0, len(bits), 2835, 2835, 0, 0)
header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "ToolStrip.bmp"), "wb") as out:
    out.write(header + info + bits)
