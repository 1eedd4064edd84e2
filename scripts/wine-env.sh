# Sourced by the test and run scripts: brings up and tears down the wine environment of one run.
#   kw_wine_start  starts Xvfb (display KW_DISPLAY_NUM, else the first free one from :90; with KW_USE_DISPLAY=1
#                  and DISPLAY set, that display is used instead), creates a fresh wine prefix (WINEPREFIX when
#                  set, else a temporary folder) with our registry settings and fonts, and starts one persistent
#                  wineserver so that each test process starts quickly.
#   kw_wine_stop   stops the wineserver and Xvfb and removes a temporary prefix.

KW_WINE=/usr/lib/wine/wine64
KW_WINESERVER=/usr/lib/wine/wineserver64
KW_SCRIPTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

kw_start_xvfb() {
  local n i
  if [ -n "${KW_DISPLAY_NUM:-}" ]; then
    n=$KW_DISPLAY_NUM
  else
    n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  fi
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  KW_XVFB_PID=$!
  for i in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$n" ] && break
    if ! kill -0 "$KW_XVFB_PID" 2>/dev/null; then echo "kw_wine_start: Xvfb :$n did not start" >&2; return 1; fi
    sleep 0.1
  done
  export DISPLAY=":$n"
}

kw_wine_start() {
  KW_XVFB_PID=""
  if [ "${KW_USE_DISPLAY:-}" != 1 ] || [ -z "${DISPLAY:-}" ]; then
    kw_start_xvfb || return 1
  fi

  KW_WINE_OWN_PREFIX=""
  if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX=$(mktemp -d /tmp/kw-wine.XXXXXX)
    KW_WINE_OWN_PREFIX=$WINEPREFIX
  fi
  export WINEPREFIX WINEDEBUG=-all
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    WINEDLLOVERRIDES="mscoree,mshtml=" "$KW_WINE" wineboot -i >/dev/null 2>&1
    # The registry file is UTF-8 (it names Korean faces); regedit takes a Unicode file as UTF-16LE with its mark.
    local reg="$WINEPREFIX/drive_c/kestrawindle.reg" f
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$KW_SCRIPTS/kestrawindle.reg"; } >"$reg"
    "$KW_WINE" regedit /S 'C:\kestrawindle.reg' >/dev/null 2>&1
    rm -f "$reg"
    for f in marlett symbol webdings wingding; do
      [ -f "/usr/share/wine/fonts/$f.ttf" ] && cp "/usr/share/wine/fonts/$f.ttf" "$WINEPREFIX/drive_c/windows/Fonts/"
    done
    "$KW_WINESERVER" -w
  fi
  "$KW_WINESERVER" -p
  "$KW_WINE" wineboot >/dev/null 2>&1
  return 0
}

kw_wine_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    "$KW_WINESERVER" -k >/dev/null 2>&1
    "$KW_WINESERVER" -w >/dev/null 2>&1
  fi
  if [ -n "${KW_XVFB_PID:-}" ]; then kill "$KW_XVFB_PID" 2>/dev/null; wait "$KW_XVFB_PID" 2>/dev/null; fi
  KW_XVFB_PID=""
  if [ -n "${KW_WINE_OWN_PREFIX:-}" ]; then
    rm -rf "$KW_WINE_OWN_PREFIX"
    unset WINEPREFIX
    KW_WINE_OWN_PREFIX=""
  fi
  return 0
}
