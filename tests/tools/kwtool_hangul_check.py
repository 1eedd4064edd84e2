#!/usr/bin/env python3
"""Checks that kwtool takes file names and texts outside the ASCII range from its command line: info and convert
on Hangul-named files, and batch printing Hangul names. On Windows the arguments must not pass through the ANSI
code page (under wine with a UTF-8 locale that code page has no Hangul).

Usage: kwtool_hangul_check.py [--emulator RUNNER] KWTOOL [--native NATIVE_KWTOOL]

RUNNER starts KWTOOL (the wine runner for kwtool.exe). NATIVE_KWTOOL, when given and present, runs the same batch so
that its lines can be compared with KWTOOL's. Every run gets LC_ALL=C.UTF-8. Prints one line per check; the exit
code is 0 when everything matches.
"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from kwtool_check import FAILURES, check, read_bmp, write_bmp  # noqa: E402

ENV = dict(os.environ, LC_ALL='C.UTF-8', LANG='C.UTF-8')
PHOTO = '사진.bmp'
PICTURE = '그림 한글.bmp'
OUT = '출력 폴더'


def run(command, args, cwd):
    """(exit code, stdout lines, stderr text) of one run in the folder, names relative to it."""
    result = subprocess.run(command + args, cwd=cwd, env=ENV, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=120)
    return (result.returncode, result.stdout.decode('utf-8', 'replace').splitlines(),
            result.stderr.decode('utf-8', 'replace'))


def colour(x, y):
    return ((x * 8) & 255, (y * 12) & 255, (x * y) & 255)


def check_info_and_convert(kwtool, work):
    write_bmp(os.path.join(work, PHOTO), 30, 20, colour)
    code, lines, errors = run(kwtool, ['info', PHOTO], work)
    check('info: exit code 0', code == 0, '%d %s' % (code, errors.strip()))
    check('info: the size of the picture', 'size: 30x20' in lines, repr(lines))

    # Through a PNG and back: both codecs open Hangul names for reading and for writing.
    code, _, errors = run(kwtool, ['convert', PHOTO, '결과.png'], work)
    check('convert: to a Hangul-named PNG', code == 0 and os.path.isfile(os.path.join(work, '결과.png')),
          '%d %s' % (code, errors.strip()))
    code, _, errors = run(kwtool, ['convert', '결과.png', '다시.bmp'], work)
    check('convert: from a Hangul-named PNG', code == 0 and os.path.isfile(os.path.join(work, '다시.bmp')),
          '%d %s' % (code, errors.strip()))
    if code == 0:
        _, _, original = read_bmp(os.path.join(work, PHOTO))
        _, _, again = read_bmp(os.path.join(work, '다시.bmp'))
        check('convert: the pixels came back', original == again)


def batch_lines(kwtool, work):
    """kwtool batch on two Hangul-named pictures, with a Hangul text in the output name: (exit code, the lines as
    (input file name, result, output name), the written names, stderr)."""
    write_bmp(os.path.join(work, PHOTO), 6, 4, colour)
    write_bmp(os.path.join(work, PICTURE), 5, 3, colour)
    # The output folder is relative; on Windows the folder creation skips what would be a drive's "C:\", so the
    # name is longer than that.
    code, lines, errors = run(kwtool, ['batch', '--set', 'slot2=1:_사본', '--out', OUT, PHOTO, PICTURE], work)
    rows = []
    for line in lines:
        fields = line.split('\t')
        # The input column is the absolute path, '\' escaped as '\\' on Windows.
        name = fields[0].replace('\\\\', '/').rsplit('/', 1)[-1]
        rows.append(tuple([name] + fields[1:]))
    out = os.path.join(work, OUT)
    written = sorted(os.listdir(out)) if os.path.isdir(out) else []
    return code, rows, written, errors


def check_batch(kwtool, native, work):
    os.makedirs(os.path.join(work, 'tool'))
    code, rows, written, errors = batch_lines(kwtool, os.path.join(work, 'tool'))
    expected = [(PHOTO, 'True', '사진_사본.bmp'), (PICTURE, 'True', '그림 한글_사본.bmp')]
    check('batch: exit code 0', code == 0, '%d %s' % (code, errors.strip()))
    check('batch: the names keep their Hangul', rows == expected, repr(rows))
    check('batch: the files carry those names', written == sorted(name for _, _, name in expected), repr(written))
    if native is None:
        return
    if not os.path.isfile(native):
        print('skipped: batch against the native kwtool (%s not built)' % native)
        return
    os.makedirs(os.path.join(work, 'native'))
    native_code, native_rows, _, _ = batch_lines([native], os.path.join(work, 'native'))
    check('batch: the same lines as the native kwtool', (code, rows) == (native_code, native_rows),
          '%r against %r' % (rows, native_rows))


def main():
    args = sys.argv[1:]
    emulator = []
    native = None
    if len(args) >= 2 and args[0] == '--emulator':
        emulator = [args[1]]
        args = args[2:]
    if len(args) == 3 and args[1] == '--native':
        native = args[2]
        args = args[:1]
    if len(args) != 1:
        print(__doc__)
        return 2
    # The runs happen inside the work folder.
    kwtool = [os.path.abspath(path) for path in emulator + [args[0]]]
    native = os.path.abspath(native) if native is not None else None
    with tempfile.TemporaryDirectory(prefix='kw-hangul-check-') as work:
        os.makedirs(os.path.join(work, 'convert'))
        check_info_and_convert(kwtool, os.path.join(work, 'convert'))
        os.makedirs(os.path.join(work, 'batch'))
        check_batch(kwtool, native, os.path.join(work, 'batch'))
    return 1 if FAILURES else 0


if __name__ == '__main__':
    sys.exit(main())
