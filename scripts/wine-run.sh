#!/usr/bin/env bash
# Runs a Windows program under wine64 (the emulator of the Windows test trees).
# The prefix, display and persistent wineserver come from `kw_wine_start` in wine-env.sh.
#
# The program's standard output passes through while it runs (the run command waits for the start
# panel's ready line), and a copy is kept to see whether any byte came.
#
# Rarely, under load, wine ends a program before it reaches its entry point: the process exits at
# once with a failure code and has written nothing. Every program run here writes to standard output
# first thing (GoogleTest names its filter), so such a run is started once more; a program that ran
# and failed is never repeated.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: WINEPREFIX is not set; source scripts/wine-env.sh and call kw_wine_start first" >&2
  exit 125
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for attempt in 1 2; do
  start=$(date +%s%N)
  /usr/lib/wine/wine64 "$@" | tee "$out"
  rc=${PIPESTATUS[0]}
  elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ "$rc" -ne 0 ] && [ ! -s "$out" ] && [ "$elapsed" -lt 2000 ] && [ "$attempt" -eq 1 ]; then
    echo "wine-run.sh: the program ended with code $rc after ${elapsed} ms without any output; starting it again" >&2
    continue
  fi
  break
done
exit "$rc"
