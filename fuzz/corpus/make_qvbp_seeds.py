#!/usr/bin/env python3
"""Writes the starting inputs of the job file fuzz target into fuzz/corpus/qvbp/ (run from anywhere)."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "batch"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "document"))

from kwtool_job_check import FILTERS, filter_block, job_bytes, settings_block, u8, u16, u32  # noqa: E402
from tqv_writer import Writer  # noqa: E402

FIELDS = {
    'resizeMode': 4, 'anchor': 2, 'width': 640, 'height': 480, 'rotation': 3, 'rotateByExif': 1,
    'slots': [(2, ''), (1, '_'), (3, ''), (0, ''), (5, '한')], 'serialStart': 12, 'serialDigits': 4,
    'dateFormat': 'yy.mm.dd', 'folderMode': 2, 'fixedFolder': 'C:\\out', 'changeExtension': 1,
    'newExtension': 'png', 'jpegQuality': 77, 'reserved': 5, 'removeExif': 1, 'crop': (3, 4, 50, 60),
}


def watermark_scene():
    """A scene with one faded image layer, as the watermark page makes it."""
    w = Writer()
    w.scene_head(0, 0)
    w.group_head(count=1, record=False)
    w.image("mark", 3, 4, 2, 2, [0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00000000], opacity=180)
    w.scene_tail()
    return w.bytes()


def seeds():
    entries_without_classes = b''.join(u16(1) + u32(i) + u8(i & 1) + filter_block(2, i) for i in (40, 79, 88, 200))
    version0_entries = b''.join(u16(0) + u32(i) + u8(1) for i in (19, 40))
    return {
        'full-v2.qvbp': job_bytes(settings_block(FIELDS, FILTERS)),
        'full-v1.qvbp': job_bytes(settings_block(FIELDS, FILTERS, file_version=1), file_version=1),
        'block-v0.qvbp': job_bytes(settings_block(FIELDS, FILTERS, block_version=0), file_version=0),
        'seven-slots.qvbp': job_bytes(settings_block(FIELDS, FILTERS, slot_count=7)),
        'no-classes.qvbp': job_bytes(settings_block(FIELDS, [40, 79, 88, 200], entries=entries_without_classes)),
        'entry-v0.qvbp': job_bytes(settings_block({}, [19, 40], entries=version0_entries)),
        'huge-count.qvbp': job_bytes(settings_block({}, [19], block_version=0, filter_count=0xFFFFFFFF)),
        'watermark.qvbp': job_bytes(settings_block(FIELDS, [19, 62]), scene=watermark_scene()),
        'empty.qvbp': b'',
    }


def main():
    folder = os.path.join(HERE, "qvbp")
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds().items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
