#!/usr/bin/env bash
# The run command: installs what is missing, builds the program in the 64-bit Windows tree and starts it under
# wine on $DISPLAY (or on a fresh Xvfb display when none is set), passing the script's arguments on to it
# ("bash scripts/run.sh /nosplash /language:한국어"). Once the start panel is shown it prints the path of a
# screenshot. It exits with the program's exit code and stops what it started, also on Ctrl+C.
# KW_RUN_BUILD_DIR names another build folder (absolute, or relative to the checkout).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${KW_RUN_BUILD_DIR:-build/win64}
bash scripts/setup.sh || exit 1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null || exit 1
cmake --build "$build" -j"$(nproc)" --target Kestrawindle || exit 1
exe="$(cd "$build" && pwd)/Kestrawindle.exe"
[ -f "$exe" ] || { echo "run.sh: $exe was not built" >&2; exit 1; }

# Wine decodes the program's arguments in the Unix locale's character set: without a UTF-8 locale a Hangul
# argument arrives garbled.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  *[Uu][Tt][Ff]-8* | *[Uu][Tt][Ff]8*) ;;
  *) export LC_ALL=C.UTF-8 ;;
esac

source scripts/wine-env.sh
KW_USE_DISPLAY=1 kw_wine_start || exit 1

program=""
stop() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  kw_wine_stop
}
trap 'stop; exit 130' INT
trap 'stop; exit 143' TERM

# A PNG of the wine desktop window when there is one, else of the whole screen.
screenshot() {
  local file window
  file=$(mktemp /tmp/kestrawindle-XXXXXX.png)
  window=$(xwininfo -root -tree 2>/dev/null | awk '/Wine desktop"/ { print $1; exit }')
  if [ -n "$window" ] && import -window "$window" "$file" 2>/dev/null; then :
  else import -window root "$file" 2>/dev/null || { rm -f "$file"; return 1; }
  fi
  echo "screenshot: $file"
}

# The program's output passes through; the start panel's ready line triggers the screenshot.
"$root/scripts/wine-run.sh" "$exe" "$@" > >(
  while IFS= read -r line; do
    printf '%s\n' "$line"
    case "$line" in "Kestrawindle: start panel shown"*) screenshot ;; esac
  done
) &
program=$!
wait "$program"
rc=$?
program=""
kw_wine_stop
exit $rc
