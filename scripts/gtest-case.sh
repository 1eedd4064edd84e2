#!/usr/bin/env bash
# The result of one GoogleTest case, read from the log of its program's whole run (scripts/gtest-whole.sh): prints
# what the case printed between its RUN and its result line and exits 0 when it passed or was skipped.
# Usage: gtest-case.sh LOG FULL_NAME
log=$1
name=$2
if [ ! -f "$log" ]; then
  echo "gtest-case.sh: no log of the whole run at $log"
  exit 1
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
  }' "$log"
