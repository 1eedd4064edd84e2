#!/usr/bin/env python3
"""Writes the layer-style seeds of the tqv fuzz corpus: documents whose image layer and scene carry every style
kind, in the current layout and in the legacy layout of version-0 documents, and a document of older item block
versions. The bytes are laid down here from the block tables, independently of the program's own writers, so the
module also serves the outside checks that need hand-made documents (tests/document/kwtool_style_doc_check.py).

Usage: make_tqv_style_seeds.py [OUTDIR]   (default: the tqv folder beside this script)
"""

import os
import struct
import sys

DOCUMENT_MAGIC = b'tqv\0'
BGRA32 = 0x12000


class Bytes:
    """A little-endian byte builder; `legacy` writes block versions as 16-byte records."""

    def __init__(self, legacy=False):
        self.data = bytearray()
        self.legacy = legacy

    def u8(self, v):
        self.data += struct.pack('<B', v & 0xFF)
        return self

    def u16(self, v):
        self.data += struct.pack('<H', v & 0xFFFF)
        return self

    def i16(self, v):
        self.data += struct.pack('<h', v)
        return self

    def u32(self, v):
        self.data += struct.pack('<I', v & 0xFFFFFFFF)
        return self

    def i32(self, v):
        self.data += struct.pack('<i', v)
        return self

    def f32(self, v):
        self.data += struct.pack('<f', v)
        return self

    def colour(self, v):
        return self.u32(v)

    def wide(self, text):
        units = text.encode('utf-16-le')
        return self.u32(len(units) // 2).raw(units)

    def raw(self, data):
        self.data += bytes(data)
        return self

    def version(self, v):
        """A block version: uint16, or the legacy 16-byte record with the version at bytes 8-9."""
        if self.legacy:
            return self.raw(bytes(8) + struct.pack('<H', v) + bytes(6))
        return self.u16(v)

    def tagged(self, code, tag, version):
        """A code followed by its block's version: in the legacy layout one record carries both, the tag up to the
        NUL and the version at bytes 8-9."""
        if not self.legacy:
            return self.u32(code).u16(version)
        record = bytearray(tag.encode('ascii').ljust(16, b'\0'))
        assert len(tag) < 8 or version & 0xFF == 0, 'an eight-letter tag needs a version with a zero low byte'
        record[8:10] = struct.pack('<H', version)
        return self.raw(record)


def rle_encode(plane):
    """The plane codec's encoder with its exact segmentation: runs of 2 to 129, literals of 1 to 128."""
    out = bytearray()
    state, p, c, start = 'start', 0, 0, 0
    for i, x in enumerate(plane):
        if state == 'start':
            state, p, c, start = 'one', x, 1, i
        elif state == 'one':
            if x == p:
                state, c = 'run', 2
            else:
                state, c, p = 'literal', 2, x
        elif state == 'run':
            if x == p and c < 129:
                c += 1
            else:
                out += bytes([c - 2, p])
                state, p, c, start = 'one', x, 1, i
        else:
            if x != p and c < 128:
                p, c = x, c + 1
            else:
                out += bytes([256 - c]) + bytes(plane[i - c:i])
                state, p, c, start = 'one', x, 1, i
    if state == 'run':
        out += bytes([c - 2, p])
    elif state in ('one', 'literal'):
        out += bytes([256 - c]) + bytes(plane[len(plane) - c:])
    return bytes(out)


def picture(b, width, height, pixels):
    """A picture block (written version 2): pixels are 0xAARRGGBB, row by row; four compressed planes B, G, R, A."""
    b.version(2).i32(width).i32(height).u32(BGRA32).u8(1)
    if width and height:
        for k in range(4):
            packets = rle_encode(bytes((p >> (8 * k)) & 0xFF for p in pixels))
            b.u32(len(packets)).raw(packets)
    return b


def object_common(b, name='', x=0, y=0):
    """Object common block (written version 8) with no turn, scale 1, no shear, pivot 0, visible."""
    b.version(8).wide(name).i32(x).i32(y).f32(0.0).f32(1.0).f32(1.0).f32(0.0).f32(0.0).f32(0.0).f32(0.0)
    return b.u8(1).u8(0).i32(0).i16(-1).u8(0).u8(0)


# ---- Style items: each writes its code and block into b.

def item_fill(b, colour, non_zero=1):
    return b.version(1).u8(non_zero).colour(colour)


def gradient(b, alpha_stops, colour_stops):
    """Gradient block: alpha stops (position, alpha), then colour stops (position, colour, value)."""
    b.version(0).i32(len(alpha_stops))
    for position, alpha in alpha_stops:
        b.version(0).u8(position).u8(alpha)
    b.i32(len(colour_stops))
    for position, colour, value in colour_stops:
        b.version(0).u8(position).colour(colour).i32(value)
    return b


def gradient_fill(b, kind=0, name='', points=(0, 0, 100, 0), alpha_stops=((0, 255),),
                  colour_stops=((0, 0xFFFFFF, 0), (255, 0x000000, 0)), non_zero=0):
    b.version(1).u8(non_zero).u32(kind).wide(name)
    for v in points:
        b.i32(v)
    return gradient(b, alpha_stops, colour_stops)


def gradient_overlay_block(b, enabled=1, blend=0, angle=0, scale=100, opacity=255, luminance=0, centre=(50, 50),
                           fit=0, **fill):
    b.version(1).u8(enabled).u32(blend).i32(angle).i32(scale).u32(opacity).u8(luminance)
    gradient_fill(b, **fill)
    return b.i32(centre[0]).i32(centre[1]).u32(fit)


def outline(b, enabled=1, width=2, kind=0, colour=0xFFFFFFFF, blend=0):
    b.tagged(1, 'Outline', 0).u8(enabled).i32(width).u32(kind)
    b.version(0).u8(1).colour(colour).u32(blend)
    return gradient_overlay_block(b, kind=1, alpha_stops=((0, 255), (255, 128)),
                                  colour_stops=((0, 0xFF0000, 0), (128, 0x00FF00, 5), (255, 0x0000FF, 0)))


def drop_shadow(b, enabled=1, colour=0xFF000000, distance=5, angle=45, size=2):
    b.tagged(2, 'DShadow', 0).u8(enabled)
    return item_fill(b, colour).u32(distance).u32(angle).u32(size)


def inner_shadow(b, enabled=1, colour=0xFF000000, distance=5, angle=45, size=2, blend=0, tag='IShadow', version=1):
    b.tagged(3, tag, version).u8(enabled)
    item_fill(b, colour).u32(distance).u32(angle).u32(size)
    return b.u32(blend) if version >= 1 else b


def outer_glow(b, enabled=1, colour=0xFFFFFF00, spread=1, size=8):
    b.tagged(4, 'OGlow', 0).u8(enabled)
    return item_fill(b, colour).u32(spread).u32(size)


def inner_glow(b, enabled=1, colour=0xFFFFFF00, spread=1, size=8, blend=0, version=1):
    b.tagged(5, 'IGlow', version).u8(enabled)
    item_fill(b, colour).u32(spread).u32(size)
    return b.u32(blend) if version >= 1 else b


def bevel(b, enabled=1, kind=0, size=10, soften=2, depth=50, down=0, angle=225, altitude=45,
          highlight=0xFFFFFFFF, shadow=0xFF000000):
    b.tagged(6, 'Bevel', 0).u8(enabled).u32(kind).u32(size).u32(soften).u32(depth).u8(down)
    return b.u32(angle).u32(altitude).colour(highlight).colour(shadow)


def glass_shadow(b, enabled=1, tint=0xFFFFFFFF, gap=0, height=100, start=100, version=1):
    b.tagged(7, 'GShadow', version).u8(enabled).colour(tint).u32(gap).u32(height)
    return b.u32(start) if version >= 1 else b


def frame(b, width, height, pixels, enabled=1, blend=0, margins=(1, 1, 1, 1), opacity=255, insets=(1, 1, 1, 1),
          name='', mode=1, stretch=0, cut_out=0, scale=100):
    b.tagged(8, 'Frame', 0).u8(enabled).u32(blend)
    for v in margins:
        b.i32(v)
    picture(b, width, height, pixels).u32(opacity)
    for v in insets:
        b.i32(v)
    return b.wide(name).u32(mode).u8(stretch).u8(cut_out).u32(scale)


def colour_fill(b, enabled=1, colour=0xFFFFFFFF, blend=0):
    return b.tagged(9, 'CFill', 0).u8(enabled).colour(colour).u32(blend)


def gradient_overlay(b, **fields):
    block = Bytes(b.legacy)
    gradient_overlay_block(block, **fields)
    # The block's own version word is carried by the code (in the legacy layout by the tag record).
    return b.tagged(10, 'GFill', 1).raw(block.data[16 if b.legacy else 2:])


def texture(b, width, height, pixels, enabled=1, mode=0, blend=0, tile=(1.0, 1.0), opacity=255, flags=0, version=1):
    b.tagged(11, 'Texture', version)
    if version >= 1:
        b.u8(enabled)
    b.u32(mode).u32(blend).f32(tile[0]).f32(tile[1]).u32(opacity).u32(flags)
    return picture(b, width, height, pixels)


def round_corners(b, enabled=1, radius=10, version=1):
    b.tagged(12, 'Round', version)
    if version >= 1:
        b.u8(enabled)
    return b.u32(radius)


def border(b, enabled=1, colour=0xFFFFFF00, widths=(10, 10, 10, 30), version=1):
    b.tagged(13, 'Border', version)
    if version >= 1:
        b.u8(enabled)
    item_fill(b, colour)
    for v in widths:
        b.i32(v)
    return b


def style_list(b, items, enabled=1):
    """Style list block (written version 1): `items` are functions that each write one item record into b."""
    b.version(1).u8(enabled).u32(len(items))
    for item in items:
        item(b)
    return b


# ---- Objects and documents.

def image_record(b, width, height, pixels, items=(), x=0, y=0, name='', opacity=255, blend=0):
    """An image layer record: the current image block (version 1, graphic common 1, no mask)."""
    b.u32(256).u16(1).u16(1).u16(0)
    object_common(b, name, x, y).u8(opacity).u8(blend)
    style_list(b, list(items)).u8(0)
    return picture(b, width, height, pixels)


def document(width, height, children=(), scene_items=(), root=(0, 0)):
    """A version-1 document: scene block 5 without Exif, default grid, the root group with the given object
    records (functions writing into b) and the scene style. The root group's position is the top-left corner of
    its children's bounds, effects included, as the program keeps it."""
    b = Bytes()
    b.raw(DOCUMENT_MAGIC).u32(1)
    b.u16(5).wide('').i32(width).i32(height).u32(96).u8(0)
    b.u16(1).i32(10).i32(10).u8(1).u8(1).u32(0).u32(0)
    b.u16(0)
    object_common(b, '', root[0], root[1]).u8(1).u32(len(children))
    for child in children:
        child(b)
    style_list(b, list(scene_items))
    return bytes(b.data)


def legacy_document(width, height, image_size, pixels, items, scene_items):
    """A version-0 document in the legacy layout: scene block 3, a root group holding one image of block version 0
    whose legacy layer fields (version 4) carry the style list, then the scene style."""
    b = Bytes(legacy=True)
    b.raw(DOCUMENT_MAGIC).u32(0)
    b.version(3).wide('old').i32(width).i32(height)
    b.version(1).i32(10).i32(10).u8(1).u8(1).u32(0).u32(0)
    # Root group: object common 1 (name, position, visible, kept, dropped blend and opacity).
    b.version(0).version(1).wide('').i32(0).i32(0).u8(1).u8(0).u8(0).u8(255).u8(1).u32(1)
    # The image: its tag record is its block version 0; legacy layer fields 4.
    w, h = image_size
    b.tagged(256, 'Image', 0).version(4).wide('layer').i32(1).i32(1).i32(w).i32(h).i32(0).u8(1).u8(0).u8(0).u8(255)
    style_list(b, items)
    picture(b, w, h, pixels)
    style_list(b, scene_items)
    return bytes(b.data)


def pattern(width, height):
    return [0xFF000000 | (y * 60) << 16 | (x * 40) << 8 | 0x20 for y in range(height) for x in range(width)]


def every_kind_items():
    frame_pixels = pattern(4, 4)
    texture_pixels = pattern(3, 2)
    return [
        lambda b: outline(b, width=1, kind=1),
        lambda b: drop_shadow(b, colour=0x80000000, distance=2, angle=30, size=1),
        lambda b: inner_shadow(b, colour=0xC0102030, distance=1, angle=120, size=1, blend=14),
        lambda b: outer_glow(b, colour=0xFFFFD000, spread=1, size=2),
        lambda b: inner_glow(b, colour=0xFF00FFFF, spread=0, size=1, blend=19),
        lambda b: bevel(b, kind=3, size=2, soften=1),
        lambda b: glass_shadow(b, gap=10, height=50, start=80),
        lambda b: frame(b, 4, 4, frame_pixels, name='frame', stretch=1),
        lambda b: colour_fill(b, enabled=0, colour=0x80FF0000, blend=14),
        lambda b: gradient_overlay(b, blend=0, angle=30, scale=120, opacity=200, kind=1, centre=(40, 60), fit=1),
        lambda b: texture(b, 3, 2, texture_pixels, mode=1, tile=(0.5, 2.0), opacity=128, flags=5),
        lambda b: round_corners(b, radius=2),
        lambda b: border(b, colour=0xFF2040FF, widths=(1, 2, 3, 4)),
    ]


def seeds():
    image = pattern(4, 3)
    every = every_kind_items()
    yield 'style_every_kind.tqv', document(
        12, 10, [lambda b: image_record(b, 4, 3, image, every, x=3, y=3)],
        [lambda b: drop_shadow(b, distance=1, size=1), lambda b: round_corners(b, radius=3)], root=(-5, -6))
    # Older item block versions, and gradients whose counts are negative or empty.
    old = [
        lambda b: gradient_overlay(b, kind=2, alpha_stops=(), colour_stops=()),
        lambda b: inner_glow(b, version=0, size=2),
        lambda b: glass_shadow(b, version=0, height=40),
        lambda b: texture(b, 2, 2, pattern(2, 2), version=0, mode=1),
        lambda b: round_corners(b, version=0, radius=1),
        lambda b: border(b, version=0, widths=(1, 1, 1, 1)),
    ]
    negative = Bytes()
    negative.u32(10).u16(0).u8(1).u32(0).i32(0).i32(100).u32(255).u8(0)
    negative.u16(0).u32(0).wide('').i32(0).i32(0).i32(4).i32(0).u16(0).i32(-1).i32(-7)
    old.append(lambda b: b.raw(negative.data))
    yield 'style_old_versions.tqv', document(6, 5, [lambda b: image_record(b, 3, 3, pattern(3, 3), old, x=1, y=1)])
    # The legacy layout: tags (the eight-letter "InnerSha" with version 0) and 16-byte records for every version,
    # the gradient stops' included.
    legacy_items = [
        lambda b: inner_shadow(b, tag='InnerSha', version=0, distance=1, size=1),
        lambda b: inner_shadow(b, version=1, blend=14),
        lambda b: outline(b, width=1, kind=1),
        lambda b: gradient_overlay(b, kind=3),
        lambda b: border(b, widths=(1, 1, 2, 2)),
    ]
    yield 'style_legacy_tags.tqv', legacy_document(8, 6, (3, 2), pattern(3, 2), legacy_items,
                                                   [lambda b: outer_glow(b, size=1)])


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), 'tqv')
    os.makedirs(out, exist_ok=True)
    for name, data in seeds():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)
        print('%s: %d bytes' % (name, len(data)))


if __name__ == '__main__':
    main()
