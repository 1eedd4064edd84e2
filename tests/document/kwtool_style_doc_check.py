#!/usr/bin/env python3
"""Checks the layer-style blocks of document files from the outside with `kwtool doc`, on documents laid down from
the block tables by fuzz/corpus/make_tqv_style_seeds.py (not by the program's writers):

- an image layer carrying a border style flattens to the exact pixels (the border band in its colour, the layer
  inside it, the canvas clear elsewhere, the band cut at the canvas edge) and resaves byte-identically;
- a layer and a scene carrying every style kind resave byte-identically;
- a document of older item block versions, and one in the legacy layout, load and resave into documents that
  resave byte-identically in turn.

Usage: kwtool_style_doc_check.py KWTOOL
Prints one line per check; the exit code is 0 when everything matches.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'fuzz', 'corpus'))
import make_tqv_style_seeds as tqv  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from kwtool_check import FAILURES, check, read, read_bmp32, write  # noqa: E402

KWTOOL = None


def doc(*args):
    result = subprocess.run([KWTOOL, 'doc'] + list(args), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return result.returncode, result.stderr.decode('utf-8', 'replace').strip()


def check_resave(work, name, data, identical=True):
    """Resaves the document; with `identical` the copy must equal it, otherwise the copy must resave to itself."""
    source = os.path.join(work, name + '.tqv')
    copy = os.path.join(work, name + '-resaved.tqv')
    write(source, data)
    code, err = doc('resave', source, copy)
    check('%s: resave exit 0' % name, code == 0, err)
    if code != 0:
        return
    if identical:
        check('%s: resaved byte-identically' % name, read(copy) == data, '%d vs %d bytes' % (len(read(copy)), len(data)))
        return
    again = os.path.join(work, name + '-again.tqv')
    code, err = doc('resave', copy, again)
    check('%s: the resaved copy resaves byte-identically' % name, code == 0 and read(again) == read(copy), err)


def check_border(work):
    # A 4 x 3 opaque layer at (3, 2) on a 10 x 8 canvas with a border of widths 1, 2, 4, 1: the band covers
    # x 2..10 (cut at the canvas's right edge) and y 0..5.
    width, height, x0, y0 = 4, 3, 3, 2
    left, top, right, bottom = 1, 2, 4, 1
    colour = 0xFF2040FF
    pixels = tqv.pattern(width, height)
    data = tqv.document(10, 8, [lambda b: tqv.image_record(b, width, height, pixels, [
        lambda b: tqv.border(b, colour=colour, widths=(left, top, right, bottom))], x=x0, y=y0)],
        root=(x0 - left, y0 - top))
    path = os.path.join(work, 'border.tqv')
    write(path, data)
    out = os.path.join(work, 'border.bmp')
    code, err = doc('flatten', path, out)
    check('border: flatten exit 0', code == 0, err)
    if code == 0:
        w, h, px = read_bmp32(out)
        check('border: canvas size', (w, h) == (10, 8), (w, h))
        wrong = []
        for y in range(min(h, 8)):
            for x in range(min(w, 10)):
                if x0 <= x < x0 + width and y0 <= y < y0 + height:
                    expected = pixels[(y - y0) * width + (x - x0)]
                elif x0 - left <= x < x0 + width + right and y0 - top <= y < y0 + height + bottom:
                    expected = colour
                else:
                    expected = 0
                if px[y][x] != expected:
                    wrong.append((x, y, '%08X' % px[y][x], '%08X' % expected))
        check('border: exact pixels', not wrong, wrong[:4])
    check_resave(work, 'border', data)


def main():
    global KWTOOL
    KWTOOL = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        check_border(work)
        for name, data in tqv.seeds():
            stem = os.path.splitext(name)[0]
            # Older versions and the legacy layout are written back in the current form.
            check_resave(work, stem, data, identical=stem == 'style_every_kind')
    if FAILURES:
        print('%d check(s) failed' % len(FAILURES))
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
