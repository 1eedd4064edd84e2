#!/usr/bin/env python3
"""Checks `kwtool doc` from the outside on document files this script lays down from the block tables.

Usage: kwtool_doc_check.py KWTOOL

- A version-1 document (background, image layer, stock shape, a text layer in Korean, guides, dpi) resaves to the
  same bytes; the same document in the legacy layout (16-byte version records, tag records) resaves to those bytes.
- flatten gives the exact pixels of a background with an image over it (32-bit BMP read back here).
- info prints the canvas size; a version-2 document fails with "error: 3".
- 100 000 nested groups and a 32767 x 32767 picture in a tiny file fail (exit 1) under a memory cap.
- rle enc and rle dec on stdin and stdout.
Prints one line per check; the exit code is 0 when everything matches.
"""

import os
import resource
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tqv_writer import Writer, document  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from kwtool_check import FAILURES, check, read, read_bmp32, sanitized, write  # noqa: E402

KWTOOL = None
MEMORY_CAP = 512 << 20


def kwtool(args, stdin=b'', limit_bytes=None):
    """(exit code, stdout bytes, stderr text)."""
    def cap():
        resource.setrlimit(resource.RLIMIT_AS, (limit_bytes, limit_bytes))
    use_cap = limit_bytes and not sanitized(KWTOOL)
    result = subprocess.run([KWTOOL] + args, input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            preexec_fn=cap if use_cap else None, timeout=100)
    return result.returncode, result.stdout, result.stderr.decode('utf-8', 'replace')


BACKGROUND = [0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203]


def full_document(w):
    """Background, image layer, stock shape and a Korean text layer on a 3 x 2 canvas with guides and dpi 200.
    The shape and the text lie right of and below the background, so that the root group, which reading places at
    the top-left of its children's bounds, stays at (0, 0) as written."""
    w.scene_head(3, 2, dpi=200, guides=([1], [2, 0]))
    w.group_head(count=4, record=False)
    w.background(3, 2, BACKGROUND)
    w.image('이미지', 1, 0, 2, 1, [0xFF00FF00, 0x80FF0000], opacity=200, blend=2)
    w.stock_shape('도형', 10, 10, 2.0, 1.0, kind=1)
    runs = [('NanumGothic', 12.0, 12.0, 0xFF000000, 0, 0, 0, 0, 2),
            ('NanumGothic', 14.0, 7.0, 0xFFFF0000, 1, 1, 2, 3, 3)]
    paragraphs = [(0, 0, [(ord('가'), 0), (ord('나'), 1)]),
                  (1, 2, [(ord('x'), 1)])]
    w.text('글자', 20, 10, runs, paragraphs)
    w.scene_tail()


def flat_document(w):
    """A background with an opaque image pixel over (1, 1)."""
    w.scene_head(3, 2)
    w.group_head(count=2, record=False)
    w.background(3, 2, BACKGROUND)
    w.image('dot', 1, 1, 1, 1, [0xFF7F0000])
    w.scene_tail()


def nested_groups(depth):
    w = Writer()
    w.raw(b'tqv\0').u32(1)
    w.scene_head(3, 2)
    w.group_head(count=1, record=False)
    for i in range(depth):
        w.group_head(count=1 if i + 1 < depth else 0)
    w.scene_tail()
    return w.bytes()


def huge_picture():
    """A 3 x 2 canvas with an image layer declaring a 32767 x 32767 picture, in a few hundred bytes."""
    w = Writer()
    w.raw(b'tqv\0').u32(1)
    w.scene_head(3, 2)
    w.group_head(count=1, record=False)
    w.record(256, 'Image', 1).graphic_common('huge')
    w.version(2).i32(32767).i32(32767).u32(0x12000).u8(1)
    for _ in range(4):
        w.u32(2).u8(0x7F).u8(0)
    w.scene_tail()
    return w.bytes()


def check_resaves(work):
    current = os.path.join(work, 'current.tqv')
    legacy = os.path.join(work, 'legacy.tqv')
    out = os.path.join(work, 'out.tqv')
    write(current, document(full_document))
    write(legacy, document(full_document, legacy=True))

    code, _, err = kwtool(['doc', 'resave', current, out])
    check('resave: version 1 document loads and saves', code == 0, err)
    check('resave: version 1 document gives the same bytes', code == 0 and read(out) == read(current))

    code, _, err = kwtool(['doc', 'resave', legacy, out])
    check('resave: legacy layout loads and saves', code == 0, err)
    check('resave: legacy layout gives the version 1 bytes', code == 0 and read(out) == read(current))

    code, text, _ = kwtool(['doc', 'dump', legacy])
    lines = text.decode('utf-8').splitlines()
    check('dump: one line per block of the legacy document',
          code == 0 and lines[0] == 'document: file version 0 (legacy layout)' and
          any(line.strip().startswith('text: version 2 "글자"') for line in lines) and
          any(line.strip().startswith('stock-shape: version 3 "도형"') for line in lines), lines)


def check_flatten_and_info(work):
    path = os.path.join(work, 'flat.tqv')
    bmp = os.path.join(work, 'flat.bmp')
    write(path, document(flat_document))
    code, _, err = kwtool(['doc', 'flatten', path, bmp])
    ok = code == 0 and os.path.exists(bmp)
    check('flatten: written', ok, err)
    if ok:
        width, height, rows = read_bmp32(bmp)
        expected = [BACKGROUND[0:3], [BACKGROUND[3], 0xFF7F0000, BACKGROUND[5]]]
        check('flatten: exact pixels', (width, height, rows) == (3, 2, expected), rows)

    code, text, _ = kwtool(['doc', 'info', path])
    check('info: canvas size', code == 0 and text == b'size: 3x2\n', text)

    newer = os.path.join(work, 'newer.tqv')
    data = bytearray(document(flat_document))
    data[4] = 2
    write(newer, bytes(data))
    code, _, err = kwtool(['doc', 'dump', newer])
    check('version 2 document: error 3, exit 1', code == 1 and 'error: 3' in err, (code, err))
    code, _, err = kwtool(['doc', 'resave', newer, os.path.join(work, 'never.tqv')])
    check('version 2 document: nothing written', code == 1 and not os.path.exists(os.path.join(work, 'never.tqv')),
          (code, err))


def check_hostile(work):
    deep = os.path.join(work, 'deep.tqv')
    write(deep, nested_groups(100000))
    code, _, err = kwtool(['doc', 'dump', deep], limit_bytes=MEMORY_CAP)
    check('hostile: 100 000 nested groups fail under a memory cap', code == 1 and 'error: 0' in err, (code, err))

    huge = os.path.join(work, 'huge.tqv')
    data = huge_picture()
    write(huge, data)
    code, _, err = kwtool(['doc', 'flatten', huge, os.path.join(work, 'huge.bmp')], limit_bytes=MEMORY_CAP)
    check('hostile: a 32767 x 32767 picture in %d bytes fails under a memory cap' % len(data),
          code == 1 and 'error: 0' in err, (code, err))


def check_rle():
    code, out, _ = kwtool(['doc', 'rle', 'enc'], stdin=b'ABB')
    check('rle enc: A B B', code == 0 and out == bytes([0xFE, 0x41, 0x42, 0xFF, 0x42]), out.hex())
    plane = bytes([7] * 300) + bytes(range(200)) + b'xyzzy'
    code, packets, _ = kwtool(['doc', 'rle', 'enc'], stdin=plane)
    code2, back, _ = kwtool(['doc', 'rle', 'dec', str(len(plane))], stdin=packets)
    check('rle dec: restores the encoded plane', code == 0 and code2 == 0 and back == plane)
    code, _, _ = kwtool(['doc', 'rle', 'dec', '2'], stdin=bytes([0x7F, 1]))
    check('rle dec: a run past the plane fails', code == 1)
    code, _, _ = kwtool(['doc', 'rle', 'dec', '-1'])
    check('rle dec: a bad size is a bad argument', code == 2)
    code, _, _ = kwtool(['doc', 'resave', 'only-one'])
    check('doc: missing argument is a bad argument', code == 2)


def main():
    global KWTOOL
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    KWTOOL = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        check_resaves(work)
        check_flatten_and_info(work)
        check_hostile(work)
    check_rle()
    if FAILURES:
        print('%d check(s) failed' % len(FAILURES))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
