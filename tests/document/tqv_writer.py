"""Builds document files byte by byte, independently of the program, for outside checks and fuzz seeds.

Every block is written at its newest version as its table gives it: little-endian values, uint16 block versions.
In the legacy layout (file version 0) every version word is a 16-byte record holding it at bytes 8-9, and each
object's type code is the 16-byte tag record that is read again as the object block's version.
"""

import struct

BGRA32 = 0x12000
DOCUMENT_MAGIC = b"tqv\0"


def rle_encode(plane):
    """The picture planes' run-length code, with the encoder's exact segmentation."""
    out = bytearray()
    i, n = 0, len(plane)
    while i < n:
        first = plane[i]
        if i + 1 < n and plane[i + 1] == first:
            j = i + 2
            end = min(n, i + 129)
            while j < end and plane[j] == first:
                j += 1
            out += bytes([j - i - 2, first])
        else:
            j = i + 1
            end = min(n, i + 128)
            while j < end and plane[j] != plane[j - 1]:
                j += 1
            out.append((256 - (j - i)) & 0xFF)
            out += plane[i:j]
        i = j
    return bytes(out)


class Writer:
    """A byte builder; `legacy` switches block versions to 16-byte records."""

    def __init__(self, legacy=False):
        self.data = bytearray()
        self.legacy = legacy

    def raw(self, b):
        self.data += b
        return self

    def u8(self, v):
        return self.raw(struct.pack("<B", v & 0xFF))

    def u16(self, v):
        return self.raw(struct.pack("<H", v & 0xFFFF))

    def i16(self, v):
        return self.raw(struct.pack("<h", v))

    def u32(self, v):
        return self.raw(struct.pack("<I", v & 0xFFFFFFFF))

    def i32(self, v):
        return self.raw(struct.pack("<i", v))

    def f32(self, v):
        return self.raw(struct.pack("<f", v))

    def wide(self, text):
        units = text.encode("utf-16-le")
        return self.u32(len(units) // 2).raw(units)

    def narrow(self, b):
        return self.u32(len(b)).raw(b)

    def version(self, v):
        if self.legacy:
            return self.raw(b"\0" * 8 + struct.pack("<H", v) + b"\0" * 6)
        return self.u16(v)

    def tag_record(self, tag, version):
        """A legacy tag record: the tag, NUL padding, and the version of the block it starts at bytes 8-9."""
        record = bytearray(tag.encode("ascii").ljust(16, b"\0"))
        record[8] |= version & 0xFF
        record[9] = (version >> 8) & 0xFF
        return self.raw(bytes(record))

    # ---- Shared blocks.

    def object_common(self, name="", x=0, y=0, angle=0.0, scale=(1.0, 1.0), shear=(0.0, 0.0), pivot=(0.0, 0.0),
                      visible=1, kept=0, kept_value=0, kept_short=-1, kept2=0, kept3=0):
        self.version(8).wide(name).i32(x).i32(y).f32(angle).f32(scale[0]).f32(scale[1])
        self.f32(shear[0]).f32(shear[1]).f32(pivot[0]).f32(pivot[1]).u8(visible).u8(kept)
        return self.i32(kept_value).i16(kept_short).u8(kept2).u8(kept3)

    def empty_style(self, enabled=1):
        return self.version(1).u8(enabled).u32(0)

    def picture(self, width, height, pixels=None, compressed=True):
        """A picture block of version 2; pixels are 0xAARRGGBB values row by row."""
        self.version(2).i32(width).i32(height).u32(BGRA32).u8(1 if compressed else 0)
        if width and height:
            for k in range(4):
                plane = bytes((p >> (8 * k)) & 0xFF for p in pixels)
                if compressed:
                    packets = rle_encode(plane)
                    self.u32(len(packets)).raw(packets)
                else:
                    self.raw(plane)
        return self

    def graphic_common(self, name="", x=0, y=0, opacity=255, blend=0, mask=None, **common):
        """Graphic common block of version 1; `mask` is (width, height, pixels, opacity, enabled)."""
        self.version(1).version(0).object_common(name, x, y, **common).u8(opacity).u8(blend).empty_style()
        if mask is None:
            return self.u8(0)
        width, height, pixels, mask_opacity, enabled = mask
        self.u8(1).version(0).version(0).object_common("", x, y)
        return self.picture(width, height, pixels).u8(mask_opacity).u8(enabled)

    # ---- Object records.

    def record(self, code, tag, version):
        """The type code (legacy: the tag record, which is also the block's version)."""
        if self.legacy:
            return self.tag_record(tag, version)
        return self.u32(code).u16(version)

    def image(self, name, x, y, width, height, pixels, compressed=True, **layer):
        self.record(256, "Image", 1)
        return self.graphic_common(name, x, y, **layer).picture(width, height, pixels, compressed)

    def background(self, width, height, pixels, name="Background"):
        # The leading word (the tag record in the legacy layout), then an image block.
        self.record(257, "Backgrnd", 0).version(1)
        return self.graphic_common(name, 0, 0).picture(width, height, pixels)

    def group_head(self, name="", count=0, flag=1, x=0, y=0, record=True):
        if record:
            self.record(1, "Group", 0)
        else:
            self.version(0)
        return self.object_common(name, x, y).u8(flag).u32(count)

    # ---- Text and shapes.

    def font(self, face, size, width, colour, style=0, before=0, after=0, rise=0, count=0):
        self.version(4).wide(face).f32(size).f32(width).u32(colour).u32(style)
        return self.i32(before).i32(after).i32(rise).i32(count)

    def text(self, name, x, y, runs, paragraphs, vertical=0, **layer):
        """A text block of version 2. `runs` are font() argument tuples; `paragraphs` are
        (default run index, alignment, [(character, run index), ...])."""
        self.record(512, "Text", 2).graphic_common(name, x, y, **layer).u8(vertical)
        self.version(0).u32(len(runs))
        for run in runs:
            self.font(*run)
        self.u32(len(paragraphs))
        for default, alignment, characters in paragraphs:
            self.version(0).u16(default).u8(alignment).u32(len(characters))
            for unit, run in characters:
                self.u16(unit).u16(run)
        return self

    def pen(self, colour=0xFF000000, width=1.0):
        self.version(1).u32(colour).f32(width).f32(0.0).u32(0).u32(0).u32(0).u32(0)
        return self.f32(1.0).f32(1.0).u32(0).u32(0)

    def stock_shape(self, name, x, y, width, height, kind=0, fill=0xFFFF0000, **layer):
        self.record(769, "SShape", 3).version(2).graphic_common(name, x, y, **layer)
        self.f32(width).f32(height).u8(1).version(1).u8(1).u32(fill).u8(0).pen()
        return self.u32(kind).u32(3).f32(0.5).f32(20.0).f32(20.0).u8(1)

    # ---- Scene and document.

    def scene_head(self, width, height, dpi=96, name="", guides=None):
        """The scene block up to its root group."""
        self.version(5).wide(name).i32(width).i32(height).u32(dpi).u8(0)
        first, second = guides or ([], [])
        self.version(1).i32(10).i32(10).u8(1).u8(1)
        self.u32(len(first))
        for g in first:
            self.i32(g)
        self.u32(len(second))
        for g in second:
            self.i32(g)
        return self

    def scene_tail(self):
        return self.empty_style()

    def bytes(self):
        return bytes(self.data)


def document(body, legacy=False):
    """The file: magic, file version (0 legacy, else 1), then the scene block that `body(writer)` writes."""
    w = Writer(legacy)
    w.raw(DOCUMENT_MAGIC).u32(0 if legacy else 1)
    body(w)
    return w.bytes()
