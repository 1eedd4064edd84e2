#!/usr/bin/env python3
"""Writes the text, shape and Exif seeds of the tqv fuzz corpus: documents holding text layers (Korean, a
surrogate pair, several runs, a paragraph without a default run), stock shapes and paths, a scene with an Exif
record, and a legacy (version 0) document with older text, stock shape and path block versions. The bytes are laid
down from the block tables through the outside checks' document writer (tests/document/tqv_writer.py),
independently of the program's own writers.

Usage: make_tqv_text_seeds.py [OUTDIR]   (default: the tqv folder beside this script)
"""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'document'))
from tqv_writer import DOCUMENT_MAGIC, Writer  # noqa: E402


def legacy_layer(b, version, name, x, y, size=None):
    """Legacy graphic common block of the given version (0 to 3)."""
    b.version(version).wide(name).i32(x).i32(y)
    if 2 <= version <= 4:
        b.i32(size[0]).i32(size[1])
    if 3 <= version <= 4:
        b.i32(0)
    if version >= 1:
        b.u8(1).u8(0)
    return b.u8(0).u8(255)


def paragraph(b, default_run, alignment, units):
    """Paragraph block: units is a list of (UTF-16 unit, run index)."""
    b.version(0).u16(default_run).u8(alignment).u32(len(units))
    for unit, run in units:
        b.u16(unit).u16(run)
    return b


def utf16_units(text, run):
    data = text.encode('utf-16-le')
    return [(struct.unpack_from('<H', data, i)[0], run) for i in range(0, len(data), 2)]


def text_layer(b):
    """A text block (version 2): two runs, a Korean paragraph with a surrogate pair, a paragraph without a default
    run (index = the font count)."""
    b.record(512, 'Text', 2)
    b.graphic_common('글자', 4, 6)
    b.u8(0)
    b.version(0).u32(2)
    first = utf16_units('한국어 ', 0) + utf16_units('\U0001F600', 1) + utf16_units('!', 0)
    second = utf16_units('ab', 1)
    # Each run's count is the number of references the paragraphs make to it (default runs included).
    references = [0] + [run for _, run in first + second]
    b.font('돋움', 14.0, 14.0, 0xFF2040C0, 1, 10, 0, 2, references.count(0))
    b.font('Tahoma', 20.0, 10.0, 0x80FF0000, 2, count=references.count(1))
    b.u32(2)
    paragraph(b, 0, 1, first)
    paragraph(b, 2, 2, second)
    return b


def solid_fill(b, colour, non_zero=1):
    return b.version(1).u8(non_zero).u32(colour)


def pen(b, colour, width, style=0, join=0, caps=(0, 0), dash_cap=0):
    b.version(1).u32(colour).f32(width).f32(0.0).u32(style).u32(join).u32(caps[0]).u32(caps[1])
    return b.f32(3.0).f32(3.0).u32(dash_cap).u32(0)


def shape_common(b, name, x, y, w, h, fill_colour, stroke=None):
    """Shape common block, version 2; stroke is (colour, width, style) or None."""
    b.version(2)
    b.graphic_common(name, x, y)
    b.f32(w).f32(h).u8(1)
    solid_fill(b, fill_colour)
    b.u8(1 if stroke else 0)
    if stroke:
        return pen(b, stroke[0], stroke[1], stroke[2], 2, (2, 20))
    return pen(b, 0xFF000000, 1.0)


def stock_shape(b, name, kind, x, y, w, h, count=3, ratio=0.5, corners=(20.0, 20.0), stroke=None):
    """Stock shape block, version 3."""
    b.record(769, 'SShape', 3)
    shape_common(b, name, x, y, w, h, 0xFF30A050, stroke)
    return b.u32(kind).u32(count).f32(ratio).f32(corners[0]).f32(corners[1]).u8(1)


def path_layer(b, name, x, y, sub_paths):
    """Path block, version 2: sub_paths is a list of (closed, [(x, y, in dx, in dy, out dx, out dy, word)])."""
    b.record(768, 'Path', 2)
    shape_common(b, name, x, y, 0.0, 0.0, 0xFFFFCC00, (0xFF000000, 2.0, 1))
    b.u32(len(sub_paths))
    for closed, nodes in sub_paths:
        b.u8(closed).u32(len(nodes))
        for node in nodes:
            for v in node[:6]:
                b.f32(v)
            b.u8(node[6])
    return b


def tag_list(b, entries):
    """Exif tag list: entries are (tag, type, count, value bytes); 4 bytes or fewer are padded to the field."""
    b.version(0).u32(len(entries))
    for tag, kind, count, value in entries:
        b.u16(tag).u16(kind).u32(count)
        b.raw(value.ljust(4, b'\0') if len(value) <= 4 else value)
    return b


def exif(b):
    """Exif block: IFD0 with Make, Orientation and both pointers, an Exif IFD, a maker note, GPS and a comment."""
    b.version(0).u8(1)
    tag_list(b, [(0x010F, 2, 7, b'Kestra\0'), (0x0112, 3, 1, struct.pack('<H', 6)),
                 (0x8769, 4, 1, struct.pack('<I', 0)), (0x8825, 4, 1, struct.pack('<I', 0))])
    tag_list(b, [(0x9003, 2, 20, b'2024:05:06 07:08:09\0'), (0x829A, 5, 1, struct.pack('<II', 1, 250)),
                 (0x9286, 7, 3, b'abc')])
    b.narrow(b'NOTE\0\1')
    tag_list(b, [(0x0001, 3, 3, struct.pack('<HHH', 1, 2, 3))])
    tag_list(b, [(0x0001, 2, 2, b'N\0'), (0x0002, 5, 3, struct.pack('<6I', 37, 1, 30, 1, 0, 1))])
    return b.narrow(b'a comment')


def document(children, legacy=False, with_exif=False, width=48, height=32):
    """A whole document: header, scene (version 5), grid, the root group holding `children` (callables that write
    one object record each), and the scene style."""
    b = Writer(legacy)
    b.raw(DOCUMENT_MAGIC).u32(0 if legacy else 1)
    b.version(5).wide('').i32(width).i32(height).u32(96).u8(1 if with_exif else 0)
    if with_exif:
        exif(b)
    b.version(1).i32(10).i32(10).u8(1).u8(1).u32(1).i32(5).u32(0)
    b.version(0)
    b.object_common('', 0, 0)
    b.u8(1).u32(len(children))
    for child in children:
        child(b)
    b.empty_style()
    return bytes(b.data)


def legacy_text(b):
    """Text block version 1: legacy layer fields, a position, the vertical flag, a font block of version 1."""
    b.record(512, 'Text', 1)
    legacy_layer(b, 1, 'old text', 1, 2)
    b.i32(8).i32(9).u8(1)
    b.version(0).u32(1)
    b.version(1).wide('굴림').i32(12).i32(50).u32(0xFF000000).u32(0).i32(3)
    b.u32(1)
    return paragraph(b, 0, 0, utf16_units('가나', 0))


def legacy_stock_shape(b):
    """Stock shape version 0 over a shape common block of version 0 (the fill colour only)."""
    b.record(769, 'SShape', 0)
    b.version(0)
    legacy_layer(b, 2, 'old shape', 3, 3, (20, 10))
    return b.u32(0xFF0000FF).u32(1).u8(1).i32(24).i32(12)


def legacy_path(b):
    """Path version 0 (whole-pixel nodes and a position) over a shape common block of version 1."""
    b.record(768, 'Path', 0)
    b.version(1)
    legacy_layer(b, 1, 'old path', 0, 0)
    b.i32(2).i32(2).f32(0.0).f32(0.0).u8(1)
    solid_fill(b, 0xFF00FF00)
    b.u8(0)
    pen(b, 0xFF000000, 1.0)
    b.i32(5).i32(5).u32(1).u8(1).u32(3)
    for node in ((0, 0, 0, 0, 0, 0, 1), (10, 0, 0, 0, 0, 4, 1), (5, 8, -2, 0, 0, 0, 0)):
        for v in node[:6]:
            b.i32(v)
        b.u8(node[6])
    return b


def seeds():
    star = lambda b: stock_shape(b, 'star', 4, 2, 2, 30, 20, count=5, ratio=0.4, stroke=(0xFF000000, 2.0, 1))
    rounded = lambda b: stock_shape(b, 'rounded', 2, 10, 4, 24, 16, corners=(25.0, 50.0))
    path = lambda b: path_layer(b, 'path', 3, 3, [
        (0, [(0.0, 0.0, 0.0, 0.0, 6.0, 0.0, 1), (20.0, 12.0, -4.0, -4.0, 0.0, 0.0, 0)]),
        (1, [(4.0, 4.0, 0.0, 0.0, 0.0, 0.0, 1), (14.0, 4.0, 0.0, 0.0, 0.0, 0.0, 1), (9.0, 14.0, 0.0, 0.0, 0.0, 0.0, 1)]),
    ])
    return {
        'text_v1.tqv': document([text_layer]),
        'shapes_v1.tqv': document([star, rounded, path]),
        'exif_v1.tqv': document([rounded], with_exif=True),
        'text_shapes_legacy_v0.tqv': document([legacy_text, legacy_stock_shape, legacy_path], legacy=True),
    }


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), 'tqv')
    os.makedirs(out, exist_ok=True)
    for name, data in seeds().items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)


if __name__ == '__main__':
    main()
