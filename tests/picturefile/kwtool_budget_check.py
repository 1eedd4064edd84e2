#!/usr/bin/env python3
"""Checks kwtool's readers from the outside against small files that ask for huge pictures, and against memory that
runs out: under an address-space cap of 64 MB, `info` and `convert` end every small hostile file (the corpora's
TIFF and JPEG 2000 seeds, and variants that fit the pixel budget) with exit 1 and never for want of memory, those
above the budget as too large; `batch` reports the flat JPEG 2000 stream "too large"; a picture that does not fit
in the memory ends "out of memory" in every format; and a batch under a memory cap prints the same lines with one
and with eight threads.

Usage: kwtool_budget_check.py KWTOOL

The caps need a build without AddressSanitizer (see kwtool_check.sanitized); a sanitized build runs the checks
that need none. Prints one line per check; the exit code is 0 when everything holds.
"""

import os
import resource
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..'))
from kwtool_check import FAILURES, check, read, sanitized, write  # noqa: E402

CORPUS = os.path.join(HERE, '..', '..', 'fuzz', 'corpus')
KWTOOL = None
CAPPED = True


def kwtool(args, cap_mb=None, threads_env=None):
    """Exit code, stdout lines and stderr text of a kwtool run, under an address-space cap of cap_mb when given."""
    def cap():
        resource.setrlimit(resource.RLIMIT_AS, (cap_mb << 20, cap_mb << 20))
    env = dict(os.environ)
    # One malloc arena: the address space a run takes then depends on what it holds, not on how many threads
    # happened to allocate.
    env['MALLOC_ARENA_MAX'] = '1'
    result = subprocess.run([KWTOOL] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                            preexec_fn=cap if cap_mb is not None else None, timeout=300)
    return result.returncode, result.stdout.decode('utf-8').splitlines(), result.stderr.decode('utf-8')


def with_tags(data, values):
    """The little-endian TIFF with the values of some single-valued tags of its first directory replaced."""
    data = bytearray(data)
    directory = struct.unpack_from('<I', data, 4)[0]
    count = struct.unpack_from('<H', data, directory)[0]
    for i in range(count):
        entry = directory + 2 + 12 * i
        tag = struct.unpack_from('<H', data, entry)[0]
        if tag in values:
            struct.pack_into('<I', data, entry + 8, values[tag])
    return bytes(data)


def png(path, width, height):
    """An 8-bit RGB PNG of a repeating ramp, written row by row."""
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)
    ramp = bytes(range(256)) * (width * 3 // 256 + 2)
    packer = zlib.compressobj(6)
    data = bytearray()
    for y in range(height):
        data += packer.compress(b'\0' + ramp[y % 256:y % 256 + width * 3])
    data += packer.flush()
    write(path, b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
          chunk(b'IDAT', bytes(data)) + chunk(b'IEND', b''))


def check_small_files(work):
    fax = read(os.path.join(CORPUS, 'tiff', 'no_data_fax.tif'))
    jpeg = read(os.path.join(CORPUS, 'tiff', 'no_data_jpeg.tif'))
    flat = read(os.path.join(CORPUS, 'jpeg2000', 'flat.j2k'))
    inside = {256: 8192, 257: 8192}
    files = [('fax.tif', fax, True), ('jpeg.tif', jpeg, True), ('flat.j2k', flat, True),
             ('fax_inside.tif', with_tags(fax, inside), False), ('jpeg_inside.tif', with_tags(jpeg, inside), False),
             ('zstd_inside.tif', with_tags(jpeg, {**inside, 259: 50000}), False),
             ('webp_inside.tif', with_tags(jpeg, {**inside, 259: 50001}), False),
             ('jp2000_inside.tif', with_tags(jpeg, {**inside, 259: 34712}), False)]
    for name, data, too_large in files:
        path = os.path.join(work, name)
        write(path, data)
        for args in (['info', path], ['convert', path, os.path.join(work, 'out.png')]):
            code, _, err = kwtool(args, cap_mb=64 if CAPPED else None)
            what = '%s %s (%d bytes)' % (args[0], name, len(data))
            check('small: %s ends with exit 1' % what, code == 1, (code, err))
            check('small: %s does not run out of memory' % what, 'out of memory' not in err, err)
            if too_large:
                check('small: %s is too large' % what, '(too large)' in err, err)
    code, lines, _ = kwtool(['batch', '--out', os.path.join(work, 'batch'), os.path.join(work, 'flat.j2k')])
    check('small: batch says "too large" for the flat JPEG 2000 stream',
          code == 1 and len(lines) == 1 and lines[0].endswith('\tFalse\t\ttoo large'), lines)


def check_out_of_memory(work):
    # 3000 x 3000 pixels take 27 MB as read (JPEG 2000 decodes through 4 bytes a sample before that): none fits
    # beside kwtool itself under a 32 MB cap.
    source = os.path.join(work, 'ramp.png')
    png(source, 3000, 3000)
    for extension in ('png', 'jpg', 'tif', 'jp2'):
        path = os.path.join(work, 'ramp.' + extension)
        if extension != 'png':
            code, _, err = kwtool(['convert', source, path])
            check('memory: ramp.%s written' % extension, code == 0, err)
        code, _, err = kwtool(['info', path], cap_mb=32)
        check('memory: ramp.%s ends "out of memory" under the cap' % extension,
              code == 1 and '(out of memory)' in err, err)


def check_threads_under_cap(work):
    # Six copies of a JPEG 2000 picture that fits in the memory alone but not beside the others, and a PNG that
    # never fits: one thread and eight print the same lines.
    source = os.path.join(work, 'mid.png')
    png(source, 2000, 2000)
    middle = os.path.join(work, 'mid.jp2')
    code, _, err = kwtool(['convert', source, middle])
    check('threads: mid.jp2 written', code == 0, err)
    inputs = []
    for i in range(6):
        path = os.path.join(work, 'm%d.jp2' % i)
        write(path, read(middle))
        inputs.append(path)
    big = os.path.join(work, 'big.png')
    png(big, 10000, 10000)
    inputs.insert(3, big)
    runs = {}
    for threads in (1, 8):
        out = os.path.join(work, 'out%d' % threads)
        code, lines, err = kwtool(['batch', '--threads', str(threads), '--out', out, '--set', 'changeExtension=1',
                                   '--set', 'newExtension=bmp'] + inputs, cap_mb=256)
        runs[threads] = [line.split('\t', 1)[1] for line in lines]
    check('threads: 1 and 8 threads print the same lines under a memory cap', runs[1] == runs[8], runs)
    expected = ['True\tm%d.bmp' % i for i in range(6)]
    expected.insert(3, 'False\t\tout of memory')
    check('threads: every copy fits, the big picture is out of memory', runs[1] == expected, runs[1])


def main():
    global KWTOOL, CAPPED
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    KWTOOL = sys.argv[1]
    CAPPED = not sanitized(KWTOOL)
    with tempfile.TemporaryDirectory() as work:
        check_small_files(work)
        if CAPPED:
            check_out_of_memory(work)
            check_threads_under_cap(work)
        else:
            print('skipped: memory caps (sanitized build)')
    print('%d failed' % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == '__main__':
    sys.exit(main())
