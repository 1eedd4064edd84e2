#!/usr/bin/env bash
# The run command: installs what is missing, builds the 64-bit Windows tree and starts the program under
# wine on $DISPLAY (or on a fresh Xvfb display when none is set).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/setup.sh || exit 1
cmake -S . -B build/win64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null || exit 1
cmake --build build/win64 -j"$(nproc)" || exit 1
exe=$(find build/win64 -name Kestrawindle.exe -print -quit)
if [ -z "$exe" ]; then
  echo "run.sh: the program Kestrawindle.exe does not exist yet; only its libraries and tests can be built." >&2
  exit 1
fi
source scripts/wine-env.sh
KW_USE_DISPLAY=1 kw_wine_start || exit 1
"$root/scripts/wine-run.sh" "$exe" "$@"
rc=$?
kw_wine_stop
exit $rc
