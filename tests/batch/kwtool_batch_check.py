#!/usr/bin/env python3
"""Checks `kwtool batch` end to end from the outside: names and sizes, watermark placement, Exif rotation, outputs
that clash within one run, names that need escaping, the same output with 1 and 4 threads, and a list of every
filter id.

Usage: kwtool_batch_check.py KWTOOL

Writes BMP inputs with its own writer, runs kwtool batch on them and reads the outputs back with its own BMP
reader (JPEG outputs are turned into BMP by `kwtool convert`; exiftool sets and reads the Exif Orientation).
Prints one line per check; the exit code is 0 when everything matches.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from kwtool_check import FAILURES, check, read_bmp, write_bmp  # noqa: E402

KWTOOL = None


def run_batch(args):
    result = subprocess.run([KWTOOL, 'batch'] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    return result.returncode, result.stdout.decode('utf-8').splitlines()


def check_names_and_sizes(work):
    inputs = []
    for name, w, h in (('a', 300, 200), ('b', 200, 300), ('c', 64, 64)):
        path = os.path.join(work, name + '.bmp')
        write_bmp(path, w, h, lambda x, y: (x & 255, y & 255, 128))
        inputs.append(path)
    code, lines = run_batch(['--set', 'folderMode=1', '--set', 'slot1=1:New', '--set', 'slot2=2', '--set', 'slot3=3',
                             '--set', 'resizeMode=4', '--set', 'width=100', '--out', os.path.join(work, 'unused')]
                            + inputs)
    check('names: exit code 0', code == 0, str(code))
    expected = [('Newa1.bmp', 100, 66), ('Newb2.bmp', 66, 100), ('Newc3.bmp', 100, 100)]
    check('names: one line per file',
          lines == ['%s\tTrue\t%s' % (path, name) for path, (name, _, _) in zip(inputs, expected)], repr(lines))
    folder = os.path.join(work, 'New')
    check('names: nothing else in the folder',
          sorted(os.listdir(folder)) == [name for name, _, _ in expected], repr(os.listdir(folder)))
    for name, w, h in expected:
        width, height, _ = read_bmp(os.path.join(folder, name))
        check('names: %s is %dx%d' % (name, w, h), (width, height) == (w, h), '%dx%d' % (width, height))
    check('names: the fixed folder was not used', not os.path.exists(os.path.join(work, 'unused')))


def check_watermark(work):
    mark = os.path.join(work, 'red.bmp')
    write_bmp(mark, 10, 10, lambda x, y: (255, 0, 0))
    source = os.path.join(work, 'w.bmp')
    write_bmp(source, 300, 200, lambda x, y: (0, 64, 255))
    out = os.path.join(work, 'marked')
    code, lines = run_batch(['--set', 'watermark=' + mark, '--set', 'watermarkAt=90,90', '--set', 'canvas=100,100',
                             '--set', 'anchor=8', '--out', out, source])
    check('watermark: exit code 0', code == 0, str(code))
    width, height, rows = read_bmp(os.path.join(out, 'w.bmp'))
    check('watermark: size kept', (width, height) == (300, 200), '%dx%d' % (width, height))
    wrong = [(x, y) for y in range(height) for x in range(width)
             if rows[y][x] != ((255, 0, 0) if 290 <= x < 300 and 190 <= y < 200 else (0, 64, 255))]
    check('watermark: red exactly at 290..299 x 190..199', not wrong, 'first wrong pixels %r' % wrong[:5])


def check_exif_rotation(work):
    exiftool = shutil.which('exiftool')
    if exiftool is None:
        print('skipped: exif rotation (no exiftool)')
        return
    bmp = os.path.join(work, 'top-red.bmp')
    write_bmp(bmp, 300, 200, lambda x, y: (255, 0, 0) if y < 100 else (0, 0, 255))
    jpg = os.path.join(work, 'turned.jpg')
    subprocess.run([KWTOOL, 'convert', bmp, jpg], check=True)
    subprocess.run([exiftool, '-q', '-n', '-Orientation=6', '-overwrite_original', jpg], check=True)

    def near(p, q):
        return all(abs(a - b) < 40 for a, b in zip(p, q))

    # Rotate by Exif, remove Exif: whether the output is turned upright, and the Orientation it carries ('' when it
    # has no Exif record at all). With both, the picture is turned before its record goes.
    cases = ((0, 0, False, '6'), (1, 0, True, '1'), (0, 1, False, ''), (1, 1, True, ''))
    for rotate, remove, turned, orientation in cases:
        name = 'exif rotate %d remove %d' % (rotate, remove)
        out = os.path.join(work, 'out-%d%d' % (rotate, remove))
        code, _ = run_batch(['--set', 'rotateByExif=%d' % rotate, '--set', 'removeExif=%d' % remove, '--out', out,
                             jpg])
        check('%s: exit code 0' % name, code == 0, str(code))
        written = os.path.join(out, 'turned.jpg')
        tags = subprocess.run([exiftool, '-n', '-s', '-EXIF:All', written], stdout=subprocess.PIPE)
        tags = tags.stdout.decode().splitlines()
        found = [line.split(':', 1)[1].strip() for line in tags if line.split(':', 1)[0].strip() == 'Orientation']
        if orientation:
            check('%s: Orientation %s in the output' % (name, orientation), found == [orientation], repr(tags))
        else:
            check('%s: no Exif record in the output' % name, tags == [], repr(tags))
        decoded = os.path.join(work, 'decoded-%d%d.bmp' % (rotate, remove))
        subprocess.run([KWTOOL, 'convert', written, decoded], check=True)
        width, height, rows = read_bmp(decoded)
        if turned:
            # Orientation 6 shows the stored top on the right: the red half is now the right half.
            check('%s: sides swapped' % name, (width, height) == (200, 300), '%dx%d' % (width, height))
            check('%s: upright' % name, near(rows[150][20], (0, 0, 255)) and near(rows[150][180], (255, 0, 0)),
                  'left %r right %r' % (rows[150][20], rows[150][180]))
        else:
            check('%s: as stored' % name, (width, height) == (300, 200) and near(rows[20][150], (255, 0, 0))
                  and near(rows[180][150], (0, 0, 255)), '%dx%d' % (width, height))


def check_exit_codes(work):
    source = os.path.join(work, 'one.bmp')
    write_bmp(source, 4, 4, lambda x, y: (1, 2, 3))
    out = os.path.join(work, 'codes')
    code, lines = run_batch(['--out', out, source, os.path.join(work, 'missing.bmp')])
    check('codes: a False file gives 1 and its reason',
          code == 1 and len(lines) == 2 and lines[1].endswith('\tFalse\t\tcannot read'), '%d %r' % (code, lines))
    code, _ = run_batch(['--set', 'noSuchField=1', '--out', out, source])
    check('codes: an unknown field gives 2', code == 2, str(code))
    code, _ = run_batch(['--set', 'rotateByExif=2', '--out', out, source])
    check('codes: a bad boolean gives 2', code == 2, str(code))
    code, _ = run_batch([source])
    check('codes: no --out gives 2', code == 2, str(code))


def check_clashes_and_names(work):
    inputs = []
    for name, w in (('same.bmp', 6), ('same.png', 5), ('same.tga', 4)):
        path = os.path.join(work, name)
        write_bmp(path, w, 3, lambda x, y: (x * 40, y * 60, 7))
        if not name.endswith('.bmp'):
            # The tool's own writer makes the other formats.
            subprocess.run([KWTOOL, 'convert', inputs[0], path], check=True)
        inputs.append(path)
    out = os.path.join(work, 'one')
    code, lines = run_batch(['--set', 'changeExtension=1', '--set', 'newExtension=jpg', '--out', out] + inputs)
    check('clash: exit code 1', code == 1, str(code))
    expected = ['%s\tTrue\tsame.jpg' % inputs[0]] + \
               ['%s\tFalse\t\tclashes with an earlier output' % path for path in inputs[1:]]
    check('clash: one True, two False with the reason', lines == expected, repr(lines))
    check('clash: one file written', os.listdir(out) == ['same.jpg'], repr(os.listdir(out)))

    # Names holding a tab, a line feed or a backslash stay on one line, escaped.
    # (The backslash goes in the folder: the name rules read it as a separator.)
    os.makedirs(os.path.join(work, 'x\\y'))
    odd = os.path.join(work, 'x\\y', 'a\tb\nc.bmp')
    write_bmp(odd, 2, 2, lambda x, y: (1, 2, 3))
    code, lines = run_batch(['--out', os.path.join(work, 'odd'), odd])
    escaped = 'a\\tb\\nc.bmp'
    check('names: escaped on one line',
          code == 0 and lines == ['%s\tTrue\t%s' % (os.path.join(work, 'x\\\\y', escaped), escaped)], repr(lines))


def check_thread_counts(work):
    inputs = []
    for i in range(12):
        path = os.path.join(work, 'm%02d.bmp' % i)
        write_bmp(path, 30 + i, 20 + 2 * i, lambda x, y: ((x * 9 + i) & 255, (y * 5) & 255, (x ^ y) & 255))
        inputs.append(path)
    inputs.insert(5, os.path.join(work, 'missing.bmp'))
    runs = {}
    for threads in (1, 4):
        out = os.path.join(work, 'out%d' % threads)
        code, lines = run_batch(['--threads', str(threads), '--set', 'resizeMode=4', '--set', 'width=17',
                                 '--set', 'changeExtension=1', '--set', 'newExtension=jpg', '--out', out] + inputs)
        files = {}
        for name in sorted(os.listdir(out)):
            with open(os.path.join(out, name), 'rb') as f:
                files[name] = f.read()
        runs[threads] = (code, lines, files)
    check('threads: 1 and 4 threads print the same lines', runs[1][:2] == runs[4][:2], repr(runs[4][1][:3]))
    check('threads: 1 and 4 threads write the same bytes', runs[1][2] == runs[4][2] and len(runs[1][2]) == 12,
          repr(sorted(runs[4][2])))
    code, _ = run_batch(['--threads', '0', '--out', os.path.join(work, 'bad'), inputs[0]])
    check('threads: 0 threads gives 2', code == 2, str(code))


def check_every_filter(work):
    """Every id 0..100 in one filter list: ids without a filter are left out, the others all run."""
    path = os.path.join(work, 'photo.bmp')
    write_bmp(path, 40, 30, lambda x, y: ((x * 7) & 255, (y * 9) & 255, (x * y) & 255))
    out = os.path.join(work, 'out')
    code, lines = run_batch(['--set', 'filters=' + ','.join(str(i) for i in range(101)), '--out', out, path])
    check('every filter: exit code 0', code == 0, str(code))
    check('every filter: ends True', lines == ['%s\tTrue\tphoto.bmp' % path], repr(lines))
    width, height, _ = read_bmp(os.path.join(out, 'photo.bmp'))
    check('every filter: size kept', (width, height) == (40, 30), repr((width, height)))


def main():
    global KWTOOL
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    KWTOOL = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix='kw-batch-check-') as work:
        for step in (check_names_and_sizes, check_watermark, check_exif_rotation, check_exit_codes,
                     check_clashes_and_names, check_thread_counts, check_every_filter):
            folder = os.path.join(work, step.__name__)
            os.makedirs(folder)
            step(folder)
    return 1 if FAILURES else 0


if __name__ == '__main__':
    sys.exit(main())
