#!/usr/bin/env python3
"""The daily update check of the built program, from the outside: the program is copied into a temporary folder in
portable mode with a settings file whose update server is a listener of this script on 127.0.0.1, and started under
wine. The first start checks (one request, byte-equal to the request the program must send) and, once closed by
taskkill, records today's day number and the newer version the listener named; a second start the same day opens no
connection.

Usage: update_outside_check.py PROGRAM VERSION [--wine WINE]

PROGRAM is Kestrawindle.exe, VERSION the program's version ("1.0.0.0"). The wine prefix and display come from the
environment (scripts/wine-env.sh, kw_wine_start). Prints one line per check; the exit code is 0 when all pass.
"""

import argparse
import datetime
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
from kwtool_check import FAILURES, check  # noqa: E402

READY = b'Kestrawindle: start panel shown'
REPLY = (b'HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n'
         b'Update = { app = "Kestrawindle", url = "http://127.0.0.1/never-opened.exe", version = "9.0.0.0" };')


class Listener:
    """Accepts connections on 127.0.0.1, keeps each request up to its empty line and answers with REPLY."""

    def __init__(self):
        self.socket = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.socket.bind(('127.0.0.1', 0))
        self.socket.listen(4)
        self.socket.settimeout(0.1)
        self.port = self.socket.getsockname()[1]
        self.requests = []
        self.stopping = False
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        while not self.stopping:
            try:
                client, _ = self.socket.accept()
            except socket.timeout:
                continue
            client.settimeout(10)
            request = b''
            try:
                while b'\r\n\r\n' not in request:
                    data = client.recv(4096)
                    if not data:
                        break
                    request += data
                client.sendall(REPLY)
            except OSError:
                pass
            client.close()
            self.requests.append(request)

    def stop(self):
        self.stopping = True
        self.thread.join()
        self.socket.close()


def utf16_file(text):
    return b'\xff\xfe' + text.encode('utf-16-le')


def settings_text(path):
    with open(path, 'rb') as f:
        data = f.read()
    return data[2:].decode('utf-16-le') if data[:2] == b'\xff\xfe' else ''


def today():
    now = datetime.datetime.now(datetime.timezone.utc)
    return now.year * 365 + now.month * 30 + now.day


def wait_for(condition, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def run_once(wine, program, env, listener, expected_connections):
    """Starts the program, waits for its ready line and for the listener to have seen `expected_connections`
    requests, ends it with taskkill and returns (ready, taskkill exit code, program exit code)."""
    process = subprocess.Popen([wine, program, '/nosplash'], cwd=os.path.dirname(program), env=env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(process.stdout), daemon=True)
    reader.start()
    ready = wait_for(lambda: any(READY in line for line in lines), 60)
    wait_for(lambda: len(listener.requests) >= expected_connections, 20)
    killed = subprocess.run([wine, 'taskkill', '/im', 'Kestrawindle.exe'], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, timeout=60).returncode
    try:
        code = process.wait(timeout=60)
    except subprocess.TimeoutExpired:
        process.kill()
        code = None
    reader.join(5)
    return ready, killed, code


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('program')
    parser.add_argument('version')
    parser.add_argument('--wine', default='/usr/lib/wine/wine64')
    args = parser.parse_args()
    env = dict(os.environ, WINEDEBUG='-all')
    env['WINEDLLOVERRIDES'] = 'winedbg.exe=d'

    work = tempfile.mkdtemp(prefix='kw-update-')
    listener = Listener()
    try:
        program = os.path.join(work, 'Kestrawindle.exe')
        shutil.copy(args.program, program)
        with open(os.path.join(work, 'IsPortable.asl'), 'wb') as f:
            f.write(b'\n')
        settings = os.path.join(work, 'KestrawindleConfig.asl')
        server = 'http://127.0.0.1:%d' % listener.port
        with open(settings, 'wb') as f:
            f.write(utf16_file('Kestrawindle = {\r\n\tProgram = {\r\n\t\tUseSystemDisplayLanguage = false,\r\n'
                               '\t\tDisplayLanguageFileName = "English"\r\n\t},\r\n\tUpdate = {\r\n'
                               '\t\tLastUpdateDays = 0,\r\n\t\tIsPossibleToUpdate = false,\r\n'
                               '\t\tVersionText = "0.0.0.0",\r\n\t\tServer = "%s"\r\n\t}\r\n};\r\n' % server))

        ready, killed, code = run_once(args.wine, program, env, listener, 1)
        check('first start: the ready line', ready)
        check('first start: taskkill ends it (exit 0)', killed == 0, killed)
        check('first start: the program exits with 0', code == 0, code)
        check('first start: one request', len(listener.requests) == 1, len(listener.requests))
        expected = ('GET %s/checkupdate.php?app=Kestrawindle&version=%s HTTP/1.0\r\nFrom: \r\n'
                    'Referer: Tarvik Application\r\nUser-Agent: Tarvik Update Client Ver 0.1\r\n\r\n'
                    % (server, args.version)).encode('ascii')
        check('first start: the request is byte-equal to the expected lines',
              listener.requests[:1] == [expected], listener.requests[:1])
        text = settings_text(settings)
        day = today()
        check('settings: today\'s day number', 'LastUpdateDays = %d,' % day in text, text)
        check('settings: a newer version is recorded', 'IsPossibleToUpdate = true,' in text, text)
        check('settings: the reply\'s version', 'VersionText = "9.0.0.0"' in text, text)
        check('settings: the server is kept', 'Server = "%s"' % server in text, text)

        ready, killed, code = run_once(args.wine, program, env, listener, 1)
        check('second start: the ready line', ready)
        check('second start: taskkill ends it (exit 0)', killed == 0 and code == 0, (killed, code))
        check('second start: no connection the same day', len(listener.requests) == 1, len(listener.requests))
        check('second start: the day number stays', 'LastUpdateDays = %d,' % day in settings_text(settings))
    finally:
        listener.stop()
        shutil.rmtree(work, ignore_errors=True)
    print('update_outside_check: %s' % ('FAILED: ' + ', '.join(FAILURES) if FAILURES else 'all passed'))
    return 1 if FAILURES else 0


if __name__ == '__main__':
    sys.exit(main())
