#!/usr/bin/env python3
"""The finished program from outside: a batch set up and run through the wizard, its jobs run again headless.

Makes a folder of inputs with the reference tools (convert-im6.q16, exiftool), runs the scenario tests of
app_tests.exe under wine (the wizard in English and in Korean, then a second process that opens a saved job), and
checks what they left: the result rows, the names, sizes, orientation and quality of the outputs, the same bytes in
both languages and from the reopened job, the text layer's glyphs, and the saved jobs run again by kwtool.exe under
wine and by the native kwtool.

Usage: scenario_check.py WIN64_BUILD NATIVE_KWTOOL

WIN64_BUILD is the 64-bit Windows build folder (app_tests/app_tests.exe, tools/kwtool.exe), NATIVE_KWTOOL the native
kwtool. It runs where a wine environment is started (WINEPREFIX and DISPLAY set, as under ctest). With
KW_SCENARIO_DIR set to a folder that does not exist yet, it works there and keeps it; otherwise in a temporary folder
that it removes. Prints one line per check; the exit code is 0 when everything holds."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from kwtool_check import FAILURES, check, read  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WINE_RUN = os.path.join(ROOT, 'scripts', 'wine-run.sh')
# Hangul names pass through unchanged: wine shows them to Linux as UTF-8.
ENV = dict(os.environ, LC_ALL='C.UTF-8', LANG='C.UTF-8')
CONVERT = 'convert-im6.q16'
IDENTIFY = 'identify-im6.q16'
PROCESS_SECONDS = 600

BROKEN = 'broken.jpg'
ROTATED = 'b-exif6.jpg'
# The inputs, all 320 x 240 as stored: the convert arguments after the size, and the output format.
INPUTS = [
    ('a-photo.jpg', ['gradient:#d04010-#1040d0', '-fill', '#f0e020', '-draw', 'rectangle 20,20 140,90',
                     '-quality', '90']),
    (ROTATED, ['gradient:#20a040-#f0f0f0', '-fill', '#2020c0', '-draw', 'rectangle 10,10 60,200',
               '-quality', '90']),
    ('c-rings.jpg', ['radial-gradient:#ffffff-#402080', '-fill', '#c02020', '-draw', 'circle 160,120 160,60',
                     '-quality', '85']),
    ('사진 한 장.jpg', ['gradient:#806040-#40c0e0', '-fill', '#101010', '-draw', 'polygon 20,220 160,20 300,220',
                    '-quality', '92']),
    ('d-alpha.png', ['xc:none', '-fill', 'rgba(0,120,255,0.6)', '-draw', 'circle 160,120 160,20', '-fill',
                     '#e0e000', '-draw', 'rectangle 0,0 80,60'], 'PNG32:'),
    ('e-palette.gif', ['gradient:#ff8000-#0080ff', '-fill', '#ffffff', '-draw', 'rectangle 200,40 300,200',
                       '-colors', '64']),
]


def windows_path(path):
    """The path as a Windows program under wine names it (the Unix root is drive Z:)."""
    return 'Z:' + os.path.abspath(path).replace('/', '\\')


def tool(args, cwd=None):
    """(exit code, stdout text, stderr text) of a reference tool or kwtool."""
    result = subprocess.run(args, cwd=cwd, env=ENV, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=PROCESS_SECONDS)
    return result.returncode, result.stdout.decode('utf-8', 'replace'), result.stderr.decode('utf-8', 'replace')


def make_inputs(folder):
    """The inputs in folder/inputs and the watermark picture folder/mark.png."""
    inputs = os.path.join(folder, 'inputs')
    os.makedirs(inputs)
    for entry in INPUTS:
        name, args = entry[0], entry[1]
        prefix = entry[2] if len(entry) > 2 else ''
        code, _, errors = tool([CONVERT, '-size', '320x240'] + args + [prefix + name], cwd=inputs)
        assert code == 0, 'convert %s: %s' % (name, errors)
    code, _, errors = tool(['exiftool', '-q', '-Orientation=6', '-n', '-overwrite_original', ROTATED], cwd=inputs)
    assert code == 0, 'exiftool: %s' % errors
    with open(os.path.join(inputs, BROKEN), 'wb') as f:
        f.write(b'this file is not a picture\n')
    # Large enough to reach into the crop rectangle from the bottom-right corner of either orientation.
    code, _, errors = tool([CONVERT, '-size', '300x360', 'xc:rgba(255,255,255,0.7)', '-fill', 'none', '-stroke',
                            '#000000', '-strokewidth', '12', '-draw', 'rectangle 20,20 279,339', '-draw',
                            'line 20,20 279,339', 'PNG32:mark.png'], cwd=folder)
    assert code == 0, 'convert mark.png: %s' % errors
    for name in sorted(os.listdir(inputs)):
        if name != BROKEN:
            code, size, _ = tool([IDENTIFY, '-format', '%w %h', name], cwd=inputs)
            check('input %s: 320 x 240 as stored' % name, code == 0 and size == '320 240', size)


def copy_inputs(source, target):
    """A folder holding copies of the input files only."""
    os.makedirs(target)
    for name in os.listdir(source):
        path = os.path.join(source, name)
        if os.path.isfile(path):
            shutil.copyfile(path, os.path.join(target, name))


def run_scenario(build, scenario, test):
    """One scenario test of app_tests.exe in its own process: it must run (not skip) and pass."""
    program = os.path.join(build, 'app_tests', 'app_tests.exe')
    env = dict(ENV, KW_SCENARIO_DIR=windows_path(scenario))
    began = time.monotonic()
    result = subprocess.run(['bash', WINE_RUN, program, '--gtest_filter=' + test], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=PROCESS_SECONDS)
    output = result.stdout.decode('utf-8', 'replace')
    passed = result.returncode == 0 and '[  PASSED  ] 1 test' in output and '[  SKIPPED ]' not in output
    check('%s ran and passed (%.0f s)' % (test, time.monotonic() - began), passed,
          'exit %d\n%s' % (result.returncode, output[-4000:]))
    return passed


def read_rows(path):
    """The result rows: (input file name, result, new name) in list order."""
    rows = []
    with open(path, encoding='utf-8') as f:
        for line in f.read().splitlines():
            fields = line.split('\t')
            if len(fields) == 3:
                rows.append((fields[0].replace('/', '\\').rsplit('\\', 1)[-1], fields[1], fields[2]))
    return rows


def files_of(folder):
    return sorted(n for n in os.listdir(folder) if os.path.isfile(os.path.join(folder, n))) \
        if os.path.isdir(folder) else []


def same_files(name, expected, actual):
    """Two folders with the same names and the same bytes."""
    names = files_of(expected)
    check('%s: the same names' % name, names == files_of(actual) and names != [],
          '%r against %r' % (names, files_of(actual)))
    differing = [n for n in names if os.path.isfile(os.path.join(actual, n)) and
                 read(os.path.join(expected, n)) != read(os.path.join(actual, n))]
    check('%s: the same bytes' % name, not differing, differing)


def identify(path, fields):
    code, text, _ = tool([IDENTIFY, '-format', fields, path])
    return text if code == 0 else None


def rgba(path):
    """(width, height, RGBA bytes) of a picture, through the reference tool."""
    size = identify(path, '%w %h')
    width, height = (int(v) for v in size.split())
    result = subprocess.run([CONVERT, path, '-depth', '8', 'RGBA:-'], stdout=subprocess.PIPE, timeout=120)
    return width, height, result.stdout


def difference_box(first, second):
    """The box (left, top, right, bottom) holding every pixel where the two pictures differ; None when none does
    or the sizes differ."""
    w1, h1, a = rgba(first)
    w2, h2, b = rgba(second)
    if (w1, h1) != (w2, h2) or len(a) != w1 * h1 * 4 or len(b) != len(a):
        return None
    stride = w1 * 4
    rows = [y for y in range(h1) if a[y * stride:(y + 1) * stride] != b[y * stride:(y + 1) * stride]]
    if not rows:
        return None
    left, right = w1, 0
    for y in rows:
        start = y * stride
        columns = [x for x in range(w1) if a[start + 4 * x:start + 4 * x + 4] != b[start + 4 * x:start + 4 * x + 4]]
        left, right = min(left, columns[0]), max(right, columns[-1] + 1)
    return left, rows[0], right, rows[-1] + 1


def kwtool_batch(command, job, copy, names, extra=()):
    """kwtool batch --job JOB over the copy's files in row order, run in the copy: (exit code, {name: fields})."""
    code, output, errors = tool(command + ['batch', '--job', job] + list(extra) + names, cwd=copy)
    lines = {}
    for line in output.splitlines():
        fields = line.split('\t')
        lines[fields[0].replace('\\\\', '/').replace('\\', '/').rsplit('/', 1)[-1]] = fields[1:]
    return code, lines, errors


def check_outputs(en, rows):
    inputs = os.path.join(en, 'inputs')
    expected_names = set(n for n in os.listdir(inputs) if os.path.isfile(os.path.join(inputs, n)))
    check('rows: one per input', sorted(r[0] for r in rows) == sorted(expected_names), rows)
    written = []
    for index, (name, result, new_name) in enumerate(rows):
        if name == BROKEN:
            check('rows: %s ends False with no name' % name, result == 'False' and new_name == '', (result, new_name))
            continue
        expected = 'KW%s%d.png' % (os.path.splitext(name)[0], index + 1)
        check('rows: %s ends True as %s' % (name, expected), result == 'True' and new_name == expected,
              (result, new_name))
        written.append(expected)
    out = os.path.join(inputs, 'out')
    check('out: the outputs and nothing else', files_of(out) == sorted(written), files_of(out))
    for index, (name, result, new_name) in enumerate(rows):
        path = os.path.join(out, new_name)
        if result != 'True' or not os.path.isfile(path):
            continue
        code, info, _ = tool([NATIVE_KWTOOL, 'info', path])
        sizes = [line[6:] for line in info.splitlines() if line.startswith('size: ')]
        seen = identify(path, '%m %w %h')
        format_, width, height = seen.split() if seen else ('?', '0', '0')
        width, height = int(width), int(height)
        check('out %s: kwtool info reads it' % new_name, code == 0 and sizes == ['%dx%d' % (width, height)], info)
        check('out %s: a PNG with longer side 640' % new_name, format_ == 'PNG' and max(width, height) == 640, seen)
        if name == ROTATED:
            check('out %s: the Exif-6 input comes out upright' % new_name, (width, height) == (480, 640), seen)
        else:
            check('out %s: landscape as stored' % new_name, (width, height) == (640, 480), seen)
    # The cropped runs: 400 x 300 each, the last one as JPEGs of the quality set in the options.
    for sub, extension, fields, expected in (('out-picture', '.png', '%m %w %h', 'PNG 400 300'),
                                             ('out-jpeg', '.jpg', '%m %w %h %Q', 'JPEG 400 300 75')):
        folder = os.path.join(inputs, sub)
        names = sorted(os.path.splitext(n)[0] + extension for n in written)
        check('%s: the outputs and nothing else' % sub, files_of(folder) == names, files_of(folder))
        for name in files_of(folder):
            seen = identify(os.path.join(folder, name), fields)
            check('%s %s: %s' % (sub, name, expected), seen == expected, seen)
    return written


def check_text(en, work, rows):
    """The text layer is drawn: each output differs from the native kwtool's run of the text job, which draws no
    glyphs, and only inside one box about the size of the text with its shadow."""
    copy = os.path.join(work, 'native-text')
    copy_inputs(os.path.join(en, 'inputs'), copy)
    code, _, errors = kwtool_batch([NATIVE_KWTOOL], os.path.join(en, 'text.qvbp'), copy, [r[0] for r in rows])
    check('native text job: exit code 1 (broken.jpg)', code == 1, errors)
    for name in files_of(os.path.join(en, 'inputs', 'out')):
        box = difference_box(os.path.join(en, 'inputs', 'out', name), os.path.join(copy, 'out', name))
        # The text at 28 pixels: some 200 x 40 with its shadow.
        small = box is not None and 0 < box[2] - box[0] <= 320 and 0 < box[3] - box[1] <= 80
        check('text in %s: the difference lies in one box around the text' % name, small, box)


def check_headless(en, work, rows, kwtool_exe):
    """The saved jobs run again by kwtool.exe under wine and by the native kwtool, on copies of the inputs in the
    order of the rows."""
    inputs = os.path.join(en, 'inputs')
    names = [r[0] for r in rows]
    wine = ['bash', WINE_RUN, kwtool_exe]

    for label, extra in (('text job', []), ('text job with Sepia alone', ['--set', 'filters=21'])):
        copy = os.path.join(work, 'wine-text-%d' % len(extra))
        copy_inputs(inputs, copy)
        code, lines, errors = kwtool_batch(wine, windows_path(os.path.join(en, 'text.qvbp')), copy, names, extra)
        check('kwtool.exe %s: exit code 1 (broken.jpg)' % label, code == 1, errors)
        results = [(n, lines.get(n, ['?'])[0]) for n in names]
        check('kwtool.exe %s: the same True and False per file' % label,
              results == [(r[0], r[1]) for r in rows], results)
        broken = lines.get(BROKEN, [])
        check('kwtool.exe %s: the False line with its reason' % label, broken == ['False', '', 'cannot read'],
              broken)
        same_files('kwtool.exe %s' % label, os.path.join(inputs, 'out'), os.path.join(copy, 'out'))

    copy = os.path.join(work, 'wine-jpeg')
    copy_inputs(inputs, copy)
    kwtool_batch(wine, windows_path(os.path.join(en, 'jpeg.qvbp')), copy, names)
    same_files('kwtool.exe jpeg job', os.path.join(inputs, 'out-jpeg'), os.path.join(copy, 'out-jpeg'))

    for label, extra in (('all threads', []), ('one thread', ['--threads', '1'])):
        copy = os.path.join(work, 'native-picture-%d' % len(extra))
        copy_inputs(inputs, copy)
        kwtool_batch([NATIVE_KWTOOL], os.path.join(en, 'picture.qvbp'), copy, names, extra)
        same_files('native picture job, %s' % label, os.path.join(inputs, 'out-picture'),
                   os.path.join(copy, 'out-picture'))


def main():
    global NATIVE_KWTOOL
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    build, NATIVE_KWTOOL = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    kwtool_exe = os.path.join(build, 'tools', 'kwtool.exe')
    for path in (os.path.join(build, 'app_tests', 'app_tests.exe'), kwtool_exe, NATIVE_KWTOOL):
        if not os.path.isfile(path):
            print('FAIL: %s is missing' % path)
            return 1
    if not os.environ.get('WINEPREFIX') or not os.environ.get('DISPLAY'):
        print('FAIL: no wine environment: start one first (source scripts/wine-env.sh; kw_wine_start)')
        return 1
    kept = os.environ.get('KW_SCENARIO_DIR')
    if kept:
        if os.path.exists(kept):
            print('FAIL: KW_SCENARIO_DIR %s exists already' % kept)
            return 1
        scenario = os.path.abspath(kept)
        os.makedirs(scenario)
    else:
        scenario = tempfile.mkdtemp(prefix='kw-scenario.')
    began = time.monotonic()
    try:
        en, ko = os.path.join(scenario, 'en'), os.path.join(scenario, 'ko')
        make_inputs(en)
        shutil.copytree(en, ko)
        copy_inputs(os.path.join(en, 'inputs'), os.path.join(en, 'reopened'))
        ran = run_scenario(build, scenario, 'AppScenario.WizardInEnglish')
        ran = run_scenario(build, scenario, 'AppScenario.WizardInKorean') and ran
        ran = run_scenario(build, scenario, 'AppScenario.SavedJobReopened') and ran
        rows = read_rows(os.path.join(en, 'rows.txt')) if os.path.isfile(os.path.join(en, 'rows.txt')) else []
        if ran and rows:
            check_outputs(en, rows)
            for sub in ('out', 'out-picture', 'out-jpeg'):
                same_files('English and Korean %s' % sub, os.path.join(en, 'inputs', sub),
                           os.path.join(ko, 'inputs', sub))
            check('the Korean run has the same rows but for the folder',
                  read_rows(os.path.join(ko, 'rows.txt')) == rows)
            same_files('the reopened job', os.path.join(en, 'inputs', 'out'), os.path.join(en, 'reopened', 'out'))
            work = os.path.join(scenario, 'headless')
            check_text(en, work, rows)
            check_headless(en, work, rows, kwtool_exe)
        leftovers = [os.path.join(d, n) for d, _, files in os.walk(scenario) for n in files if n.endswith('.tmp')]
        check('no temporary file left', not leftovers, leftovers)
    finally:
        if not kept:
            shutil.rmtree(scenario, ignore_errors=True)
    print('%d failed; %.0f s' % (len(FAILURES), time.monotonic() - began))
    return 1 if FAILURES else 0


if __name__ == '__main__':
    sys.exit(main())
