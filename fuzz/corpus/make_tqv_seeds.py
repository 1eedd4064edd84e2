#!/usr/bin/env python3
"""Writes the starting inputs of the document fuzz target into fuzz/corpus/tqv/ (run from anywhere)."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "document"))

from tqv_writer import Writer, document  # noqa: E402


def gradient(width, height, alpha=0xFF):
    return [(alpha << 24) | ((x * 40) << 16) | ((y * 60) << 8) | ((x + y) * 20) for y in range(height)
            for x in range(width)]


def full(w):
    """Version 1: background, an image with a mask, a nested group with a hidden image, raw planes."""
    w.scene_head(4, 3, dpi=72, guides=([1, 2], [3]))
    w.group_head(count=3, record=False)
    w.background(4, 3, gradient(4, 3))
    w.image("masked", 1, 1, 2, 2, [0x80FF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000], opacity=200, blend=3,
            mask=(2, 2, [0xFFFFFFFF, 0xFF808080, 0xFF000000, 0xFF404040], 255, 1))
    w.group_head("inner", count=2, flag=0)
    w.image("hidden", 0, 0, 3, 1, [0x11111111] * 3, visible=0, angle=0.5, scale=(2.0, 0.5), kept_value=7,
            kept_short=3)
    w.group_head("empty", count=0)
    w.scene_tail()


def legacy(w):
    """Version 0 with the newest blocks: 16-byte version records and tag records."""
    w.scene_head(3, 2, dpi=150, guides=([1], []))
    w.group_head(count=3, record=False)
    w.background(3, 2, gradient(3, 2))
    w.image("layer", 1, 0, 2, 1, [0xFF123456, 0x80654321], blend=1, opacity=128,
            mask=(1, 1, [0xFF7F7F7F], 200, 0))
    w.group_head("group", count=1)
    w.image("deep", 0, 1, 1, 1, [0xFFABCDEF])
    w.scene_tail()


def legacy_old(w):
    """Version 0 with old blocks: scene 1, object common 1, legacy layer fields 1 and 3, picture rows."""
    w.version(1).wide("old").i32(3).i32(2)
    w.version(0).version(1).wide("").i32(0).i32(0).u8(1).u8(0).u8(0).u8(0).u8(1).u32(2)
    w.tag_record("Backgrnd", 0).version(0)
    w.version(1).wide("bg").i32(0).i32(0).u8(1).u8(0).u8(0).u8(255)
    w.version(1).i32(3).i32(2).u32(0x12000)
    for p in gradient(3, 2):
        w.u32(p)
    w.tag_record("Image", 0)
    w.version(3).wide("turned").i32(1).i32(1).i32(2).i32(1).i32(30).u8(1).u8(0).u8(4).u8(180)
    w.picture(2, 1, [0xFF0000FF, 0xFF00FF00])


def old_versions(w):
    """Older blocks: scene 0 with its composite, object common 3 in degrees, graphic common 0, picture rows."""
    w.u16(0).wide("scene").i32(2).i32(1)
    w.u16(1).i32(2).i32(1).u32(0x12000).u32(0xFF000000).u32(0xFFFFFFFF)  # composite, picture 1
    w.u16(0).u16(3).wide("").i32(0).i32(0).i32(2).i32(1).i32(90).u8(1).u8(0).u8(0).u8(0).u8(1).u32(1)
    w.u32(256).u16(1).u16(0)  # image 1, graphic common 0
    w.u16(4).wide("old").i32(1).i32(0).i32(1).i32(1).i32(45).u8(1).u8(0).u8(0).u8(0).u16(0).u32(0)  # common 4
    w.u8(2).u8(99).u16(0).u32(0)  # blend, opacity, style 0 without its enabled byte
    w.u16(0).i32(1).i32(1).u32(0).u32(0xFF00FF00)  # picture 0


def single_image(w):
    w.scene_head(2, 2)
    w.group_head(count=1, record=False)
    w.image("only", 0, 0, 2, 2, gradient(2, 2, 0x80), compressed=False)
    w.scene_tail()


def empty_scene(w):
    w.scene_head(1, 1)
    w.group_head(count=0, record=False)
    w.scene_tail()


SEEDS = {
    "v1-full.tqv": (full, False),
    "legacy-v0.tqv": (legacy, True),
    "legacy-v0-old-blocks.tqv": (legacy_old, True),
    "old-versions.tqv": (old_versions, False),
    "single-image-raw-planes.tqv": (single_image, False),
    "empty-scene.tqv": (empty_scene, False),
}


def main():
    out = os.path.join(HERE, "tqv")
    os.makedirs(out, exist_ok=True)
    for name, (body, is_legacy) in SEEDS.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(document(body, is_legacy))


if __name__ == "__main__":
    main()
