#!/usr/bin/env python3
"""Writes the layer-style seeds of the tqv fuzz corpus: documents whose image layer and scene carry every style
kind, in the current layout and in the legacy layout of version-0 documents, and a document of older item block
versions. The bytes are laid down from the block tables through the outside checks' document writer
(tests/document/tqv_writer.py), independently of the program's own writers, so the module also serves the outside
checks that need hand-made documents (tests/document/kwtool_style_doc_check.py).

Usage: make_tqv_style_seeds.py [OUTDIR]   (default: the tqv folder beside this script)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'document'))
from tqv_writer import DOCUMENT_MAGIC, Writer  # noqa: E402


# ---- Style items: each writes its code and block into b.

def item_fill(b, colour, non_zero=1):
    return b.version(1).u8(non_zero).u32(colour)


def gradient(b, alpha_stops, colour_stops):
    """Gradient block: alpha stops (position, alpha), then colour stops (position, colour, value)."""
    b.version(0).i32(len(alpha_stops))
    for position, alpha in alpha_stops:
        b.version(0).u8(position).u8(alpha)
    b.i32(len(colour_stops))
    for position, colour, value in colour_stops:
        b.version(0).u8(position).u32(colour).i32(value)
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
    b.record(1, 'Outline', 0).u8(enabled).i32(width).u32(kind)
    b.version(0).u8(1).u32(colour).u32(blend)
    return gradient_overlay_block(b, kind=1, alpha_stops=((0, 255), (255, 128)),
                                  colour_stops=((0, 0xFF0000, 0), (128, 0x00FF00, 5), (255, 0x0000FF, 0)))


def drop_shadow(b, enabled=1, colour=0xFF000000, distance=5, angle=45, size=2):
    b.record(2, 'DShadow', 0).u8(enabled)
    return item_fill(b, colour).u32(distance).u32(angle).u32(size)


def inner_shadow(b, enabled=1, colour=0xFF000000, distance=5, angle=45, size=2, blend=0, tag='IShadow', version=1):
    b.record(3, tag, version).u8(enabled)
    item_fill(b, colour).u32(distance).u32(angle).u32(size)
    return b.u32(blend) if version >= 1 else b


def outer_glow(b, enabled=1, colour=0xFFFFFF00, spread=1, size=8):
    b.record(4, 'OGlow', 0).u8(enabled)
    return item_fill(b, colour).u32(spread).u32(size)


def inner_glow(b, enabled=1, colour=0xFFFFFF00, spread=1, size=8, blend=0, version=1):
    b.record(5, 'IGlow', version).u8(enabled)
    item_fill(b, colour).u32(spread).u32(size)
    return b.u32(blend) if version >= 1 else b


def bevel(b, enabled=1, kind=0, size=10, soften=2, depth=50, down=0, angle=225, altitude=45,
          highlight=0xFFFFFFFF, shadow=0xFF000000):
    b.record(6, 'Bevel', 0).u8(enabled).u32(kind).u32(size).u32(soften).u32(depth).u8(down)
    return b.u32(angle).u32(altitude).u32(highlight).u32(shadow)


def glass_shadow(b, enabled=1, tint=0xFFFFFFFF, gap=0, height=100, start=100, version=1):
    b.record(7, 'GShadow', version).u8(enabled).u32(tint).u32(gap).u32(height)
    return b.u32(start) if version >= 1 else b


def frame(b, width, height, pixels, enabled=1, blend=0, margins=(1, 1, 1, 1), opacity=255, insets=(1, 1, 1, 1),
          name='', mode=1, stretch=0, cut_out=0, scale=100):
    b.record(8, 'Frame', 0).u8(enabled).u32(blend)
    for v in margins:
        b.i32(v)
    b.picture(width, height, pixels).u32(opacity)
    for v in insets:
        b.i32(v)
    return b.wide(name).u32(mode).u8(stretch).u8(cut_out).u32(scale)


def colour_fill(b, enabled=1, colour=0xFFFFFFFF, blend=0):
    return b.record(9, 'CFill', 0).u8(enabled).u32(colour).u32(blend)


def gradient_overlay(b, **fields):
    block = Writer(b.legacy)
    gradient_overlay_block(block, **fields)
    # The block's own version word is carried by the code (in the legacy layout by the tag record).
    return b.record(10, 'GFill', 1).raw(block.data[16 if b.legacy else 2:])


def texture(b, width, height, pixels, enabled=1, mode=0, blend=0, tile=(1.0, 1.0), opacity=255, flags=0, version=1):
    b.record(11, 'Texture', version)
    if version >= 1:
        b.u8(enabled)
    b.u32(mode).u32(blend).f32(tile[0]).f32(tile[1]).u32(opacity).u32(flags)
    return b.picture(width, height, pixels)


def round_corners(b, enabled=1, radius=10, version=1):
    b.record(12, 'Round', version)
    if version >= 1:
        b.u8(enabled)
    return b.u32(radius)


def border(b, enabled=1, colour=0xFFFFFF00, widths=(10, 10, 10, 30), version=1):
    b.record(13, 'Border', version)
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
    b.object_common(name, x, y).u8(opacity).u8(blend)
    style_list(b, list(items)).u8(0)
    return b.picture(width, height, pixels)


def document(width, height, children=(), scene_items=(), root=(0, 0)):
    """A version-1 document: scene block 5 without Exif, default grid, the root group with the given object
    records (functions writing into b) and the scene style. The root group's position is the top-left corner of
    its children's bounds, effects included, as the program keeps it."""
    b = Writer()
    b.raw(DOCUMENT_MAGIC).u32(1)
    b.u16(5).wide('').i32(width).i32(height).u32(96).u8(0)
    b.u16(1).i32(10).i32(10).u8(1).u8(1).u32(0).u32(0)
    b.u16(0)
    b.object_common('', root[0], root[1]).u8(1).u32(len(children))
    for child in children:
        child(b)
    style_list(b, list(scene_items))
    return bytes(b.data)


def legacy_document(width, height, image_size, pixels, items, scene_items):
    """A version-0 document in the legacy layout: scene block 3, a root group holding one image of block version 0
    whose legacy layer fields (version 4) carry the style list, then the scene style."""
    b = Writer(legacy=True)
    b.raw(DOCUMENT_MAGIC).u32(0)
    b.version(3).wide('old').i32(width).i32(height)
    b.version(1).i32(10).i32(10).u8(1).u8(1).u32(0).u32(0)
    # Root group: object common 1 (name, position, visible, kept, dropped blend and opacity).
    b.version(0).version(1).wide('').i32(0).i32(0).u8(1).u8(0).u8(0).u8(255).u8(1).u32(1)
    # The image: its tag record is its block version 0; legacy layer fields 4.
    w, h = image_size
    b.record(256, 'Image', 0).version(4).wide('layer').i32(1).i32(1).i32(w).i32(h).i32(0).u8(1).u8(0).u8(0).u8(255)
    style_list(b, items)
    b.picture(w, h, pixels)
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
    negative = Writer()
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
