#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (in $KW_FUZZ_BUILD, default build-fuzz) and runs each for SECONDS
# (default 60) on a copy of its corpus with a memory cap. Prints "fuzz <name>: ok" or "fuzz <name>: FAILED".
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
build=${KW_FUZZ_BUILD:-$root/build-fuzz}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null || exit 1
cmake --build "$build" -j"$(nproc)" >/dev/null || { cmake --build "$build" 2>&1 | tail -n 40; exit 1; }
status=0
for exe in "$build"/fuzz/*_fuzz; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe"); name=${name%_fuzz}
  work=$(mktemp -d)
  [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$work/"
  if (cd "$work" && "$exe" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
        -print_final_stats=0 "$work" >"$work.log" 2>&1); then
    echo "fuzz $name: ok"
  else
    echo "fuzz $name: FAILED (log: $work.log)"; status=1
    grep -E 'ERROR|SUMMARY' "$work.log" | head -n 5
  fi
  rm -rf "$work"
done
exit $status
