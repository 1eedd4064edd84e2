#!/usr/bin/env python3
"""Checks job files and documents through kwtool from the outside: a job saved by `kwtool batch --save-job` equals
the bytes built here from the format's tables; `--job` then `--save-job` writes it back unchanged, also from a
version-1 copy and from a copy with seven name slots; a run with `--job` writes the same files and prints the same
lines as the run that saved the job; a short job declaring 2^32 - 1 filters ends cleanly under a memory cap; a
picture converted to a document and back keeps its pixels.

Usage: kwtool_job_check.py KWTOOL

The builders of job bytes (job_bytes, settings_block, empty_scene_block) are also used by the fuzz seed script.
Prints one line per check; the exit code is 0 when everything matches.
"""

import os
import resource
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from kwtool_check import FAILURES, check, read, read_bmp, sanitized, write, write_bmp  # noqa: E402

KWTOOL = None

JOB_MAGIC = b'qvbp'


# ---- Values and blocks.

def u8(v):
    return struct.pack('<B', v)


def u16(v):
    return struct.pack('<H', v)


def i16(v):
    return struct.pack('<h', v)


def u32(v):
    return struct.pack('<I', v)


def i32(v):
    return struct.pack('<i', v)


def f32(v):
    return struct.pack('<f', v)


def wide(text):
    data = text.encode('utf-16-le')
    return u32(len(data) // 2) + data


def empty_scene_block():
    """The scene block of a scene without objects: canvas 0 x 0, 96 dpi, no Exif, the default guide settings, an
    empty root group and an empty enabled style list."""
    grid = u16(1) + i32(10) + i32(10) + u8(1) + u8(1) + u32(0) + u32(0)
    common = (u16(8) + wide('') + i32(0) + i32(0) + f32(0) + f32(1) + f32(1) + f32(0) + f32(0) + f32(0) + f32(0) +
              u8(1) + u8(0) + i32(0) + i16(-1) + u8(0) + u8(0))
    root = u16(0) + common + u8(1) + u32(0)
    style = u16(1) + u8(1) + u32(0)
    return u16(5) + wide('') + i32(0) + i32(0) + u32(96) + u8(0) + grid + root + style


# The fields of the job-settings block in file order, with the record's defaults.
DEFAULTS = {
    'resizeMode': 0, 'anchor': 4, 'width': 800, 'height': 600, 'rotation': 0,
    'rotateByExif': 0, 'flipHorizontal': 0, 'flipVertical': 0,
    'slots': [(0, '')] * 5,
    'serialStart': 1, 'serialDigits': 1, 'upperCaseName': 0, 'dateFormat': 'yyyymmdd', 'folderMode': 1,
    'subFolder': 'New', 'fixedFolder': '', 'changeExtension': 0, 'newExtension': '', 'upperCaseExtension': 0,
    'jpegQuality': 95, 'reserved': 0, 'removeExif': 0, 'crop': (0, 0, 0, 0),
}


def filter_block(file_version, filter_id):
    """One filter block for a filter made by its id with the default parameters; ids without a parameter record
    (no class, the photo looks) are stored as 88 and nothing more."""
    head = u16(0) if file_version > 1 else b''
    records = {
        19: u16(0),                       # invert: none
        62: u16(0) + i32(4),              # posterize: levels
        54: u16(0) + i32(3) + i32(1),     # maximum: size, then passes
        56: u16(0) + i32(1) + i32(3),     # minimum: passes, then size
    }
    if filter_id in records:
        return head + u32(filter_id) + records[filter_id]
    return head + u32(88)


def settings_block(fields, filters, file_version=2, block_version=1, slot_count=None, filter_count=None,
                   entries=None):
    """The job-settings block of the fields (DEFAULTS updated) and the filter ids (all enabled). slot_count adds
    slots of kind 9 and text "extra" after the five; filter_count and entries replace the count and the entries."""
    f = dict(DEFAULTS)
    f.update(fields)
    slots = list(f['slots'])
    if slot_count is not None:
        slots += [(9, 'extra')] * (slot_count - len(slots))
    b = u16(block_version)
    b += i32(f['resizeMode']) + i32(f['anchor']) + i32(f['width']) + i32(f['height']) + i32(f['rotation'])
    b += u8(f['rotateByExif']) + u8(f['flipHorizontal']) + u8(f['flipVertical'])
    b += u32(len(slots)) + b''.join(i32(kind) + wide(text) for kind, text in slots)
    b += i32(f['serialStart']) + i32(f['serialDigits']) + u8(f['upperCaseName']) + wide(f['dateFormat'])
    b += i32(f['folderMode']) + wide(f['subFolder']) + wide(f['fixedFolder'])
    b += u8(f['changeExtension']) + wide(f['newExtension']) + u8(f['upperCaseExtension'])
    b += i32(f['jpegQuality']) + i32(f['reserved'])
    if entries is None:
        entries = b''.join(u16(1) + u32(i) + u8(1) + filter_block(file_version, i) for i in filters)
    b += u32(len(filters) if filter_count is None else filter_count) + entries
    if block_version >= 1:
        b += u8(f['removeExif']) + b''.join(i32(v) for v in f['crop'])
    return b


def job_bytes(block, file_version=2, scene=None):
    return JOB_MAGIC + u32(file_version) + (empty_scene_block() if scene is None else scene) + block


# ---- Pictures.

def kwtool(args, limit_bytes=None):
    def cap():
        resource.setrlimit(resource.RLIMIT_AS, (limit_bytes, limit_bytes))
    use_cap = limit_bytes is not None and not sanitized(KWTOOL)
    result = subprocess.run([KWTOOL] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            preexec_fn=cap if use_cap else None, timeout=100)
    return result.returncode, result.stdout.decode('utf-8').splitlines()


# ---- Checks.

FILTERS = [19, 62, 54, 56, 40, 79]


def check_saved_job(work):
    out = os.path.join(work, 'out')
    job = os.path.join(work, 'job.qvbp')
    sets = ['resizeMode=4', 'anchor=2', 'width=640', 'height=480', 'rotation=3', 'rotateByExif=1',
            'flipHorizontal=1', 'slot2=1:_', 'slot3=3', 'slot5=5', 'serialStart=12', 'serialDigits=4',
            'upperCaseName=1', 'dateFormat=yy.mm.dd', 'subFolder=Done', 'changeExtension=1', 'newExtension=png',
            'upperCaseExtension=1', 'jpegQuality=77', 'removeExif=1', 'crop=3,4,50,60',
            'filters=' + ','.join(str(i) for i in FILTERS)]
    code, _ = kwtool(['batch', '--out', out] + sum((['--set', s] for s in sets), []) + ['--save-job', job])
    check('save: only saves without input files', code == 0 and not os.path.exists(out), str(code))
    fields = {
        'resizeMode': 4, 'anchor': 2, 'width': 640, 'height': 480, 'rotation': 3, 'rotateByExif': 1,
        'flipHorizontal': 1, 'slots': [(2, ''), (1, '_'), (3, ''), (0, ''), (5, '')], 'serialStart': 12,
        'serialDigits': 4, 'upperCaseName': 1, 'dateFormat': 'yy.mm.dd', 'folderMode': 2, 'subFolder': 'Done',
        'fixedFolder': out, 'changeExtension': 1, 'newExtension': 'png', 'upperCaseExtension': 1,
        'jpegQuality': 77, 'removeExif': 1, 'crop': (3, 4, 50, 60),
    }
    expected = job_bytes(settings_block(fields, FILTERS))
    saved = read(job) if os.path.exists(job) else b''
    first = next((i for i in range(min(len(saved), len(expected))) if saved[i] != expected[i]),
                 min(len(saved), len(expected)))
    check('save: the bytes of the tables', saved == expected,
          '%d bytes, expected %d, first difference at %d' % (len(saved), len(expected), first))

    # Loaded and saved again: the same bytes, from the file itself, a version-1 copy and a 7-slot copy.
    copies = {
        'itself': expected,
        'version 1': job_bytes(settings_block(fields, FILTERS, file_version=1), file_version=1),
        'seven slots': job_bytes(settings_block(fields, FILTERS, slot_count=7)),
    }
    for name, data in copies.items():
        source = os.path.join(work, 'copy.qvbp')
        write(source, data)
        resaved = os.path.join(work, 'resaved.qvbp')
        code, _ = kwtool(['batch', '--job', source, '--save-job', resaved])
        check('resave %s: identical' % name, code == 0 and os.path.exists(resaved) and read(resaved) == expected,
              'exit %d' % code)
        if os.path.exists(resaved):
            os.remove(resaved)

    # The document command takes job files too: dump names the filters, resave writes the same bytes.
    code, lines = kwtool(['doc', 'dump', job])
    check('doc dump: a job with its filters', code == 0 and lines[:1] == ['job: file version 2'] and
          ['  filter: id %d' % i in ' '.join(lines) for i in FILTERS].count(True) == len(FILTERS),
          'exit %d' % code)
    resaved = os.path.join(work, 'doc-resaved.qvbp')
    code, _ = kwtool(['doc', 'resave', job, resaved])
    check('doc resave: a job resaves identically', code == 0 and os.path.exists(resaved) and read(resaved) == expected,
          'exit %d' % code)

    # Files that cannot be read as jobs.
    for name, data in (('version 3', JOB_MAGIC + u32(3) + expected[8:]), ('document magic', b'tqv\0' + expected[4:]),
                       ('cut scene', expected[:20])):
        source = os.path.join(work, 'bad.qvbp')
        write(source, data)
        code, _ = kwtool(['batch', '--job', source, '--save-job', os.path.join(work, 'never.qvbp')])
        check('bad job %s: exit 1, nothing saved' % name,
              code == 1 and not os.path.exists(os.path.join(work, 'never.qvbp')), str(code))


def check_run_from_job(work):
    mark = os.path.join(work, 'mark.bmp')
    write_bmp(mark, 6, 5, lambda x, y: (200, x * 40, y * 50))
    inputs = []
    for i, (w, h) in enumerate(((40, 30), (25, 35), (16, 16))):
        path = os.path.join(work, 'in%d.bmp' % i)
        write_bmp(path, w, h, lambda x, y: ((x * 7 + i * 30) & 255, (y * 11) & 255, (x ^ y) & 255))
        inputs.append(path)
    job = os.path.join(work, 'marked.qvbp')
    sets = ['watermark=' + mark, 'watermarkAt=3,4', 'watermarkOpacity=180', 'anchor=8', 'slot2=3',
            'filters=19,62,40,56', 'crop=1,1,14,13']
    first_out = os.path.join(work, 'first')
    code, first = kwtool(['batch'] + sum((['--set', s] for s in sets), []) + ['--save-job', job, '--out', first_out]
                         + inputs)
    check('run: the saving run ends True', code == 0 and len(first) == 3, '%d %r' % (code, first))
    second_out = os.path.join(work, 'second')
    code, second = kwtool(['batch', '--job', job, '--out', second_out] + inputs)
    check('run: --job prints the same lines', code == 0 and second == first, repr(second))
    names = sorted(os.listdir(first_out)) if os.path.isdir(first_out) else []
    same = names == (sorted(os.listdir(second_out)) if os.path.isdir(second_out) else None) and all(
        read(os.path.join(first_out, n)) == read(os.path.join(second_out, n)) for n in names)
    check('run: --job writes the same bytes', same and len(names) == 3, repr(names))
    # Without --out the job's own folder is used.
    code, third = kwtool(['batch', '--job', job] + inputs[:1])
    check('run: the job file names the folder', code == 0 and third == first[:1], repr(third))


def check_hostile_job(work):
    # 2^32 - 1 filters declared, one present: the load ends with the bytes, under a memory cap.
    short = os.path.join(work, 'short.qvbp')
    entry = u16(1) + u32(19) + u8(1) + filter_block(2, 19)
    write(short, job_bytes(settings_block({}, [], block_version=0, filter_count=0xFFFFFFFF, entries=entry)))
    resaved = os.path.join(work, 'short-resaved.qvbp')
    code, _ = kwtool(['batch', '--job', short, '--save-job', resaved], limit_bytes=512 << 20)
    expected = job_bytes(settings_block({}, [19]))
    check('hostile: 2^32 - 1 filters end with the bytes under a memory cap',
          code == 0 and os.path.exists(resaved) and read(resaved) == expected, 'exit %d' % code)


def check_document_round_trip(work):
    bmp = os.path.join(work, 'a.bmp')
    write_bmp(bmp, 7, 5, lambda x, y: (x * 36, y * 60, (x * y * 9) & 255))
    tqv = os.path.join(work, 'a.tqv')
    code, _ = kwtool(['convert', bmp, tqv])
    check('document: convert a.bmp a.tqv', code == 0 and read(tqv)[:8] == b'tqv\0' + u32(1), str(code))
    code, lines = kwtool(['info', tqv])
    check('document: info', code == 0 and lines[:3] == ['class: Quorvane::cTQVFile', 'size: 7x5', 'format: Bgra32'],
          repr(lines))
    back = os.path.join(work, 'back.bmp')
    code, _ = kwtool(['convert', tqv, back])
    check('document: back to BMP with the same pixels', code == 0 and read_bmp(back) == read_bmp(bmp), str(code))


def main():
    global KWTOOL
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    KWTOOL = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        check_saved_job(work)
        check_run_from_job(work)
        check_hostile_job(work)
        check_document_round_trip(work)
    if FAILURES:
        print('%d check(s) failed' % len(FAILURES))
        return 1
    print('all checks passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
