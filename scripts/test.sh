#!/usr/bin/env bash
# The test command: installs what is missing, builds the four trees under build/ and runs every test:
# native (Release) and asan (ASan + UBSan) natively, win64 under wine; win32 is compiled and linked only;
# then a short libFuzzer run of every fuzz target (clang, ASan + UBSan), each target counting as one test.
# Exits non-zero when any step fails.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=$(nproc)
logs="$root/build/logs"

# Wall time of each step, printed as it ends and once more as a table at the end (kept in a file, since the wine
# tests run in a subshell).
timings=$(mktemp)
trap 'rm -f "$timings"' EXIT
step_began=$SECONDS
step_done() { # name
  local took=$((SECONDS - step_began))
  printf '  %-14s %5d s\n' "$1" "$took" >>"$timings"
  echo "   ($1: ${took} s)"
  step_began=$SECONDS
}

echo "== setup"
bash scripts/setup.sh || { echo "test.sh: setup failed"; exit 1; }
mkdir -p "$logs"
step_done setup

# Compiler cache: kept between runs in ccache's own folder; paths under the checkout are hashed relative to it, so
# another clone of the tree reuses the same objects.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export KW_LAUNCHER_ARGS="${launcher[*]}"
fi

failed=()
passed_total=0
failed_total=0

configure_and_build() { # tree, cmake arguments...
  local tree=$1; shift
  echo "== build $tree"
  step_began=$SECONDS
  cmake -S . -B "build/$tree" -G Ninja "${launcher[@]}" "$@" >"$logs/$tree-configure.txt" 2>&1 \
    || { cat "$logs/$tree-configure.txt"; return 1; }
  cmake --build "build/$tree" -j"$jobs" >"$logs/$tree-build.txt" 2>&1 \
    || { grep -E -B2 -A12 'error|FAILED' "$logs/$tree-build.txt" | head -n 200; step_done "$tree build"; return 1; }
  step_done "$tree build"
}

run_ctest() { # tree
  local tree=$1 out="$logs/$1-ctest.txt"
  echo "== test $tree"
  step_began=$SECONDS
  ctest --test-dir "build/$tree" --output-on-failure --no-tests=error -j"$jobs" >"$out" 2>&1
  local rc=$?
  step_done "$tree tests"
  grep -v -E '^ *([0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|Start +[0-9]+: )' "$out"
  local line p f
  line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$out" | tail -n 1)
  if [ -n "$line" ]; then
    f=$(echo "$line" | sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/')
    p=$(( $(echo "$line" | sed -E 's/.*out of ([0-9]+).*/\1/') - f ))
    passed_total=$((passed_total + p)); failed_total=$((failed_total + f))
  fi
  return $rc
}

if configure_and_build native -DCMAKE_BUILD_TYPE=Release; then
  run_ctest native || failed+=("native tests")
else
  failed+=("native build")
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Line tables (-g1) are all a sanitizer report needs for its stack traces, and a third cheaper to build than
# full debug information; -O1 builds the instrumented code in little more than half the time of -O2.
if configure_and_build asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKW_SANITIZE=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"; then
  run_ctest asan || failed+=("asan tests")
else
  failed+=("asan build")
fi

# The win64 tree compares kwtool.exe and the program's outputs with the native kwtool built above.
win64_built=0
configure_and_build win64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
  -DKW_NATIVE_KWTOOL="$root/build/native/tools/kwtool" && win64_built=1

# The win64 tests run mostly one at a time (the window tests share one desktop and one display), so the 32-bit tree
# and the fuzz programs build beside them, at a lower priority. The 32-bit build cannot run here: it builds what
# ships and what reviewers use (the libraries, the program and kwtool), not the test programs.
rm -f "$logs/background-failed.txt"
(
  renice -n 10 "$BASHPID" >/dev/null 2>&1
  configure_and_build win32 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
    -DKW_TESTS=OFF || echo "win32 build" >>"$logs/background-failed.txt"
  echo "== build fuzz"
  step_began=$SECONDS
  KW_FUZZ_BUILD="$root/build/fuzz" bash scripts/fuzz.sh --build-only >"$logs/fuzz-build.txt" 2>&1 \
    || { cat "$logs/fuzz-build.txt"; echo "fuzz build" >>"$logs/background-failed.txt"; }
  step_done "fuzz build"
) >"$logs/background.txt" 2>&1 &
background=$!

if [ $win64_built = 1 ]; then
  (
    source scripts/wine-env.sh
    step_began=$SECONDS
    kw_wine_start || exit 1
    step_done "wine start"
    trap kw_wine_stop EXIT
    run_ctest win64
    rc=$?
    echo "$passed_total $failed_total" >"$logs/win64-counts.txt"
    exit $rc
  ) || failed+=("win64 tests")
  if [ -f "$logs/win64-counts.txt" ]; then
    read -r p f <"$logs/win64-counts.txt"; passed_total=$p; failed_total=$f; rm -f "$logs/win64-counts.txt"
  fi
else
  failed+=("win64 build")
fi

step_began=$SECONDS
wait "$background"
cat "$logs/background.txt"
step_done "waiting after"
if [ -f "$logs/background-failed.txt" ]; then
  while read -r what; do failed+=("$what"); done <"$logs/background-failed.txt"
fi

echo "== fuzz (short run)"
step_began=$SECONDS
KW_FUZZ_BUILD="$root/build/fuzz" KW_FUZZ_PARALLEL="$jobs" bash scripts/fuzz.sh "${KW_FUZZ_SECONDS:-20}" \
  >"$logs/fuzz.txt" 2>&1
fuzz_rc=$?
cat "$logs/fuzz.txt"
step_done "fuzz"
fuzz_ok=$(grep -c -E '^fuzz [a-z0-9_]+: ok' "$logs/fuzz.txt")
fuzz_bad=$(grep -c -E '^fuzz [a-z0-9_]+: FAILED' "$logs/fuzz.txt")
passed_total=$((passed_total + fuzz_ok)); failed_total=$((failed_total + fuzz_bad))
if [ $fuzz_rc -ne 0 ]; then
  failed+=("fuzz")
  [ "$fuzz_bad" -gt 0 ] || failed_total=$((failed_total + 1))
fi

echo
echo "wall time by step:"
cat "$timings"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
fi
echo "tests: $passed_total passed, $failed_total failed"
[ ${#failed[@]} -eq 0 ]
