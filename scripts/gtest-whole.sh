#!/usr/bin/env bash
# Runs a GoogleTest program once with all its cases and keeps its output in LOG, where scripts/gtest-case.sh finds
# each case's result. Usage: gtest-whole.sh LOG COMMAND [ARGUMENTS...]
# Succeeds when the program ran to its summary (failed cases are reported by their own tests) and, with no case
# failed, ended with code 0; a program that died or hung before its summary fails here with the end of its output.
log=$1
shift
rm -f "$log"
"$@" >"$log.part" 2>&1
rc=$?
mv -f "$log.part" "$log"
# The summary line that GoogleTest prints once every case has run.
if ! grep -E '^\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran\.' "$log"; then
  tail -n 60 "$log"
  echo "gtest-whole.sh: the program ended with code $rc before it had run all its cases"
  exit 1
fi
if [ "$rc" -ne 0 ] && ! grep -q -E '^\[  FAILED  \] [0-9]+ tests?, listed below' "$log"; then
  tail -n 20 "$log"
  echo "gtest-whole.sh: every case passed, but the program ended with code $rc"
  exit 1
fi
exit 0
