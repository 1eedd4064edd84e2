#!/usr/bin/env bash
# The result of one GoogleTest case, read from the log of its program's whole run (scripts/gtest-whole.sh): prints
# what the case printed between its RUN and its result line and exits 0 when it passed or was skipped.
# Usage: gtest-case.sh LOG FULL_NAME [COMMAND...]
# With COMMAND (the program, behind its emulator), a case that failed or was not reached in the shared run is run
# once more alone, in a process of its own as it was written to run, and that run's result counts; both outputs are
# printed, so a case that fails only beside others stays visible.
log=$1
name=$2
shift 2
alone() {
  [ $# -gt 0 ] || exit 1
  echo "gtest-case.sh: running the case again in a process of its own"
  "$@" "--gtest_filter=$name"
  exit $?
}
if [ ! -f "$log" ]; then
  echo "gtest-case.sh: no log of the whole run at $log"
  alone "$@"
fi
# Names are compared as strings (a parameterised name holds '/' and the like); a result line is the name followed
# by " (" or, for a failed parameterised case, ", where". A Windows program's lines end in CR LF.
awk -v name="$name" '
  function is(line, tag,   head, rest) {
    head = tag " " name
    if (index(line, head) != 1) return 0
    rest = substr(line, length(head) + 1, 7)
    return rest ~ /^( \(|, where)/
  }
  { sub(/\r$/, "") }
  state == 0 && $0 == "[ RUN      ] " name { state = 1; print; next }
  state == 1 {
    print
    if (is($0, "[       OK ]") || is($0, "[  SKIPPED ]")) { result = "pass"; exit }
    if (is($0, "[  FAILED  ]")) { result = "fail"; exit }
  }
  END {
    if (result == "pass") exit 0
    if (result == "fail") exit 1
    if (state == 1) print "gtest-case.sh: the program ended during this case (see the whole run test)"
    else print "gtest-case.sh: the whole run did not reach this case"
    exit 1
  }' "$log" || alone "$@"
