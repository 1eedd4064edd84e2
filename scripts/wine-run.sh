#!/usr/bin/env bash
# Runs a Windows program under wine64 (the emulator of the Windows test trees).
# The prefix, display and persistent wineserver come from `kw_wine_start` in wine-env.sh.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winedbg.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"
if [ -z "${WINEPREFIX:-}" ]; then
  echo "wine-run.sh: WINEPREFIX is not set; source scripts/wine-env.sh and call kw_wine_start first" >&2
  exit 125
fi
exec /usr/lib/wine/wine64 "$@"
