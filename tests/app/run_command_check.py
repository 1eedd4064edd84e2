#!/usr/bin/env python3
"""The run command checked from outside, as a new user meets it: `bash scripts/run.sh /nosplash` without a display,
in a fresh wine prefix on a display of its own, must print its screenshot line while the program still runs, the
picture must show the start panel, and the program must end with code 0 when wine's taskkill closes it. The same
with "/language:한국어" and no locale set shows the Start button with another caption. Nothing is left behind: no settings
file or portable marker beside the program, no process of the prefix, no display, no prefix, no screenshot.

Arguments: the source folder and the 64-bit Windows build folder that holds Kestrawindle.exe."""

import glob
import os
import queue
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from kwtool_check import FAILURES, check, read_png  # noqa: E402

WINE = '/usr/lib/wine/wine64'
WINESERVER = '/usr/lib/wine/wineserver64'
# The screenshot line comes after the set-up and build checks, a fresh prefix and the program's start.
READY_SECONDS = 180
END_SECONDS = 60
LOCALE_VARIABLES = ('LANG', 'LANGUAGE', 'LC_ALL', 'LC_CTYPE', 'LC_MESSAGES', 'LC_COLLATE', 'LC_NUMERIC',
                    'LC_TIME', 'LC_MONETARY')
# The Start button as the start panel lays it out and the default look draws it: 170 x 50 pixels on the panel's
# white, framed in the border colour (the focus colour while it has the focus, as on a fresh start), its face a
# vertical gradient through the face colour at its middle.
BUTTON_WIDTH, BUTTON_HEIGHT = 170, 50
WHITE, FACE = (255, 255, 255), (0xea, 0xea, 0xea)
BORDERS = ((0x8c, 0x8c, 0x8c), (0x77, 0xbb, 0xff))


def free_display():
    """A display number that no X server holds, drawn from a range that the test runs' own displays (from :90)
    do not reach."""
    numbers = list(range(300, 900))
    random.shuffle(numbers)
    for n in numbers:
        if not os.path.exists('/tmp/.X%d-lock' % n) and not os.path.exists('/tmp/.X11-unix/X%d' % n):
            return n
    raise RuntimeError('no free display number')


def prefix_processes(prefix):
    """The ids of this user's processes that run in the wine prefix (wine programs and the wineserver carry it in
    their environment)."""
    marker = ('WINEPREFIX=' + prefix).encode()
    found = []
    for entry in os.listdir('/proc'):
        if not entry.isdigit() or int(entry) == os.getpid():
            continue
        try:
            with open('/proc/%s/environ' % entry, 'rb') as f:
                if marker in f.read().split(b'\0'):
                    found.append(int(entry))
        except OSError:
            pass
    return found


def display_server(number):
    """The id of the X server that holds the display, from its lock file; None when there is none."""
    try:
        with open('/tmp/.X%d-lock' % number) as f:
            return int(f.read().strip())
    except (OSError, ValueError):
        return None


def colour_count(rows):
    return len({pixel for row in rows for pixel in row})


def find_start_button(width, height, rows):
    """(left, top) of the Start button: a frame of 170 x 50 pixels in one border colour on white, its face at the
    middle in the face colour, and centred across the white panel it sits on. None when there is none."""
    for top in range(1, height - BUTTON_HEIGHT):
        row, bottom = rows[top], top + BUTTON_HEIGHT - 1
        x = 1
        while x < width - BUTTON_WIDTH:
            if row[x] not in BORDERS or row[x - 1] != WHITE:
                x += 1
                continue
            border = row[x]
            left, right = x, x + BUTTON_WIDTH - 1
            x += 1
            if row[right + 1] != WHITE or any(p != border for p in row[left:right + 1]):
                continue
            if any(p != border for p in rows[bottom][left:right + 1]):
                continue
            if any(rows[y][left] != border or rows[y][right] != border for y in range(top, bottom + 1)):
                continue
            if rows[top + BUTTON_HEIGHT // 2][left + 10] != FACE:
                continue
            # The panel's edges on the button's middle row: the first pixels that are not white on either side.
            middle = rows[top + BUTTON_HEIGHT // 2]
            panel_left, panel_right = left - 1, right + 1
            while panel_left > 0 and middle[panel_left - 1] == WHITE:
                panel_left -= 1
            while panel_right < width - 1 and middle[panel_right + 1] == WHITE:
                panel_right += 1
            if abs((left + right) - (panel_left + panel_right)) <= 2:
                return left, top
    return None


class cRun:
    """One run of the run command in a fresh prefix on a display of its own, ended by wine's taskkill."""

    def __init__(self, root, build, arguments, keep_locale):
        self.root, self.build, self.arguments = root, build, arguments
        self.prefix = tempfile.mkdtemp(prefix='kw-run-check.')
        self.display = free_display()
        self.env = dict(os.environ)
        for name in ('DISPLAY', 'KW_USE_DISPLAY', 'WINESERVER', 'WINELOADER'):
            self.env.pop(name, None)
        if not keep_locale:
            for name in LOCALE_VARIABLES:
                self.env.pop(name, None)
        self.env.update(WINEPREFIX=self.prefix, KW_DISPLAY_NUM=str(self.display), KW_RUN_BUILD_DIR=build)
        self.process = None
        self.lines = queue.Queue()
        self.screenshot = None

    def start(self):
        self.process = subprocess.Popen(['bash', os.path.join(self.root, 'scripts', 'run.sh')] + self.arguments,
                                        cwd=self.root, env=self.env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, start_new_session=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in iter(self.process.stdout.readline, b''):
            self.lines.put(line.decode('utf-8', 'replace').rstrip('\n'))
        self.lines.put(None)

    def wait_for_screenshot(self):
        """The screenshot's path, printed while the program still runs; None when the run command ended or the
        deadline passed first."""
        deadline = time.monotonic() + READY_SECONDS
        while time.monotonic() < deadline:
            try:
                line = self.lines.get(timeout=max(0.1, deadline - time.monotonic()))
            except queue.Empty:
                break
            if line is None:
                return None
            print('  run.sh: ' + line)
            if line.startswith('screenshot: '):
                self.screenshot = line[len('screenshot: '):].strip()
                return self.screenshot if self.process.poll() is None else None
        return None

    def taskkill(self):
        """wine's taskkill in the run's prefix and display: it asks the program's windows to close."""
        env = dict(self.env, DISPLAY=':%d' % self.display, WINEDEBUG='-all')
        result = subprocess.run([WINE, 'taskkill', '/im', 'Kestrawindle.exe'], env=env, capture_output=True,
                                timeout=60)
        said = result.stdout.decode('utf-8', 'replace').strip()
        print('  taskkill: ' + said)
        if result.returncode != 0:
            print('  taskkill exit code %d: %s' % (result.returncode, result.stderr.decode('utf-8', 'replace').strip()))
            # Under load wine's taskkill has ended non-zero after telling that it sent the close message; the
            # message was sent all the same, and the run's end and exit code are checked on their own.
            if 'Close message sent' in said:
                return 0
        return result.returncode

    def wait_for_end(self):
        """The run command's exit code; None when it did not end in time."""
        try:
            code = self.process.wait(timeout=END_SECONDS)
        except subprocess.TimeoutExpired:
            return None
        while True:
            try:
                line = self.lines.get(timeout=5)
            except queue.Empty:
                break
            if line is None:
                break
            print('  run.sh: ' + line)
        return code

    def settings_files(self):
        return glob.glob(os.path.join(self.prefix, 'drive_c', 'users', '*', 'AppData', 'Roaming', '**',
                                      'KestrawindleConfig.asl'), recursive=True)

    def leftovers(self):
        """What the run left behind: processes of the prefix, the display's server."""
        left = ['process %d' % pid for pid in prefix_processes(self.prefix)]
        if display_server(self.display) is not None or os.path.exists('/tmp/.X11-unix/X%d' % self.display):
            left.append('display :%d' % self.display)
        return left

    def clean_up(self):
        """Stops whatever is still running (the run command by its own stop, then by force) and removes the prefix
        and the screenshot."""
        if self.process is not None and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        if prefix_processes(self.prefix):
            subprocess.run([WINESERVER, '-k'], env=self.env, capture_output=True, timeout=60)
        for pid in prefix_processes(self.prefix):
            os.kill(pid, signal.SIGKILL)
        server = display_server(self.display)
        if server is not None:
            try:
                with open('/proc/%d/cmdline' % server, 'rb') as f:
                    if f.read().startswith(b'Xvfb'):
                        os.kill(server, signal.SIGTERM)
            except OSError:
                pass
        shutil.rmtree(self.prefix, ignore_errors=True)
        if self.screenshot:
            try:
                os.remove(self.screenshot)
            except OSError:
                pass


def beside_program(build):
    """The settings file and the portable marker, when either is beside the built program."""
    return [name for name in ('KestrawindleConfig.asl', 'IsPortable.asl')
            if os.path.exists(os.path.join(build, name))]


def run_and_look(root, build, arguments, keep_locale):
    """Runs the command and checks its screenshot, its end and what it leaves; the pixels of the Start button in
    the screenshot, or None."""
    what = ' '.join(arguments)
    run = cRun(root, build, arguments, keep_locale)
    pixels = None
    try:
        run.start()
        shot = run.wait_for_screenshot()
        check('%s: screenshot line while the program runs' % what, shot is not None)
        if shot is not None:
            check('%s: screenshot file' % what, os.path.isfile(shot), shot)
        if shot is not None and os.path.isfile(shot):
            width, height, rows = read_png(shot)
            check('%s: at least 640 x 480' % what, width >= 640 and height >= 480, '%d x %d' % (width, height))
            colours = colour_count(rows)
            check('%s: at least 16 colours' % what, colours >= 16, colours)
            button = find_start_button(width, height, rows)
            check('%s: the start panel with its Start button' % what, button is not None)
            if button is not None:
                print('  Start button at %d, %d' % button)
                left, top = button
                pixels = [row[left:left + BUTTON_WIDTH] for row in rows[top:top + BUTTON_HEIGHT]]
        check('%s: taskkill closes the program' % what, run.taskkill() == 0)
        code = run.wait_for_end()
        check('%s: exit code 0' % what, code == 0, code)
        check('%s: settings in the prefix' % what, len(run.settings_files()) == 1, run.settings_files())
        check('%s: nothing beside the program' % what, not beside_program(build), beside_program(build))
        check('%s: no process or display left' % what, not run.leftovers(), run.leftovers())
    finally:
        run.clean_up()
    return pixels


def main():
    root, build = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    check('the program is built', os.path.isfile(os.path.join(build, 'Kestrawindle.exe')))
    check('nothing beside the program before the runs', not beside_program(build), beside_program(build))
    if FAILURES:
        return 1
    english = run_and_look(root, build, ['/nosplash'], True)
    korean = run_and_look(root, build, ['/nosplash', '/language:한국어'], False)
    if english is not None and korean is not None:
        check('the Korean Start button differs from the English one', english != korean)
    print('%d failed' % len(FAILURES))
    return 1 if FAILURES else 0


if __name__ == '__main__':
    sys.exit(main())
