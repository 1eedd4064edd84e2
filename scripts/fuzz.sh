#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS] [NAME ...]    or    scripts/fuzz.sh --build-only
# Builds the libFuzzer targets with clang (in $KW_FUZZ_BUILD, default build-fuzz) and runs each named target
# (every target without names) for SECONDS (default 60) on a copy of its corpus with a memory cap, up to
# $KW_FUZZ_PARALLEL targets at a time (default 1). Prints "fuzz <name>: ok (<runs> runs)" or
# "fuzz <name>: FAILED"; a failing target keeps its log and its crash input in the work folder it names.
# $KW_FUZZ_SEEDS, a colon-separated list of folders, adds their files to every named target's starting inputs
# (public pictures of the target's format, for longer runs). Running out of the memory cap counts as a failure.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_only=0
if [ "${1:-}" = "--build-only" ]; then build_only=1; shift; fi
seconds=${1:-60}
shift || true
build=${KW_FUZZ_BUILD:-$root/build-fuzz}
parallel=${KW_FUZZ_PARALLEL:-1}
# Line tables (-g1) are all a sanitizer report needs for its stack traces, and much cheaper to build than full
# debug information.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_FUZZ=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ ${KW_LAUNCHER_ARGS:-} >/dev/null || exit 1
# Only the fuzz programs and what they link: the rest of the tree (kwtool, the window toolkit) is never run here.
cmake --build "$build" -j"$(nproc)" --target kw_fuzz_targets >/dev/null \
  || { cmake --build "$build" --target kw_fuzz_targets 2>&1 | tail -n 40; exit 1; }
[ $build_only = 1 ] && exit 0

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for exe in "$build"/fuzz/*_fuzz; do
    [ -x "$exe" ] || continue
    n=$(basename "$exe"); names+=("${n%_fuzz}")
  done
fi

# Runs one target; its verdict goes to $results/<name>.
run_one() {
  local name=$1 exe="$build/fuzz/$1_fuzz" work
  if [ ! -x "$exe" ]; then echo "fuzz $name: FAILED (no such target)" >"$results/$name"; return; fi
  work=$(mktemp -d)
  mkdir -p "$work/corpus"
  [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$work/corpus/"
  local seeds=() dir
  if [ -n "${KW_FUZZ_SEEDS:-}" ]; then
    IFS=: read -r -a seeds <<<"$KW_FUZZ_SEEDS"
    mkdir -p "$work/seeds"
    for dir in "${seeds[@]}"; do
      [ -d "$dir" ] && find "$dir" -maxdepth 1 -type f -size -1024k -exec cp -t "$work/seeds/" {} + 2>/dev/null
    done
    seeds=("$work/seeds")
  fi
  if (cd "$work" && "$exe" -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=1024 \
        -print_final_stats=1 "$work/corpus" "${seeds[@]}" >"$work/log" 2>&1); then
    local runs
    runs=$(grep -E '^stat::number_of_executed_units' "$work/log" | awk '{print $2}')
    echo "fuzz $name: ok (${runs:-?} runs)" >"$results/$name"
    rm -rf "$work"
  else
    { echo "fuzz $name: FAILED (work: $work)"; grep -E 'ERROR|SUMMARY' "$work/log" | head -n 5; } >"$results/$name"
  fi
}

results=$(mktemp -d)
running=0
for name in "${names[@]}"; do
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
done
wait
status=0
for name in "${names[@]}"; do
  cat "$results/$name"
  grep -q ": ok" "$results/$name" || status=1
done
rm -rf "$results"
exit $status
