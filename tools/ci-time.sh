#!/usr/bin/env bash
# How long the test command takes from a fresh clone with an empty compiler cache, and where the
# time goes: each tree's build and tests, and the fuzzing, as wall time; the whole run's CPU time.
#   tools/ci-time.sh          on every core
#   tools/ci-time.sh 0,1      on the listed cores only (taskset -c 0,1: a two-core machine)
# The packages must be installed already (run tools/dev.sh test once); the clone goes to a
# temporary folder that is removed at the end. The figures go to standard output; the test
# command's own output to <temporary folder>.log, kept.
set -euo pipefail

cores=${1:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d /tmp/ci-time-XXXXXX)
log=$work.log
trap 'rm -rf "$work"' EXIT

git clone -q "$root" "$work/src"
# The working tree's uncommitted changes are not measured: the clone holds the last commit.
echo "== commit $(git -C "$work/src" rev-parse --short HEAD), cores: ${cores:-all ($(nproc))}"

run=(env CCACHE_DIR="$work/ccache" PILE_WERROR=ON bash "$work/src/tools/dev.sh" test)
[ -n "$cores" ] && run=(taskset -c "$cores" "${run[@]}")

# Every line of the run stamped with the seconds since the start, so that the phases can be timed.
start=$(date +%s.%N)
status=0
{ TIMEFORMAT='cpu %U %S'; time "${run[@]}" 2>&1; } 2>"$work/cpu" |
  while IFS= read -r line; do
    printf '%.1f %s\n' "$(echo "$(date +%s.%N) - $start" | bc)" "$line"
  done >"$log" || status=$?
end=$(date +%s.%N)

# The phases begin at the test command's "== " lines; each lasts until the next one.
awk -v end="$(echo "$end - $start" | bc)" '
  /^[0-9.]+ == / && !/ == fuzzing fuzz_/ { if (name != "") printf "%-70s %7.0f s\n", name, $1 - from; name = substr($0, index($0, "== ") + 3); from = $1 }
  /tests: [0-9]+ passed/ { result = substr($0, index($0, " ") + 1) }
  END { if (name != "") printf "%-70s %7.0f s\n", name, end - from; printf "%-70s %7.0f s\n", "whole run (wall)", end; print result }' "$log"
awk '/^cpu/ { printf "%-70s %7.0f s\n", "CPU time (user + system)", $2 + $3 }' "$work/cpu"
echo "log: $log"
exit "$status"
