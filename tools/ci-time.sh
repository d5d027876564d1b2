#!/usr/bin/env bash
# How long the test command takes from a fresh clone with an empty compiler cache, and where the
# time goes: each tree's build and tests, and the fuzzing, as wall time; the whole run's CPU time.
#   tools/ci-time.sh                on every core
#   tools/ci-time.sh 0,1            on the listed cores only (taskset -c 0,1: a two-core machine)
#   tools/ci-time.sh twice [cores]  the same, then once more from a second fresh clone in another
#                                   folder that shares the first one's compiler cache (what CI meets
#                                   after the work's own builds); adds the second run's cache hit rate
#   tools/ci-time.sh again [cores]  one fresh clone in another folder with this machine's own compiler
#                                   cache, as filled by the work's builds (what CI meets here); adds
#                                   its cache hit rate
# The packages must be installed already (run tools/dev.sh test once); the clones go to a
# temporary folder that is removed at the end. The figures go to standard output; the test
# command's own output to <temporary folder>.<run>.log and each tree's compile times to
# <temporary folder>.<run>.<tree>.ninja_log, kept.
set -euo pipefail

mode=once
if [ "${1:-}" = twice ] || [ "${1:-}" = again ]; then
  mode=$1
  shift
fi
cores=${1:-}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d /tmp/ci-time-XXXXXX)
trap 'rm -rf "$work"' EXIT
# One private cache, empty at the start, for every run here; "again" uses the machine's own.
[ "$mode" = again ] || export CCACHE_DIR=$work/ccache

measure() {  # measure <name>: clones the checkout to <work>/<name>/src and runs the test command there
  local src=$work/$1/src log=$work.$1.log
  git clone -q "$root" "$src"
  # The working tree's uncommitted changes are not measured: the clone holds the last commit.
  echo "== $1: $src, commit $(git -C "$src" rev-parse --short HEAD), cores: ${cores:-all ($(nproc))}, load: $(cut -d' ' -f1-3 /proc/loadavg)"

  local run=(bash "$src/tools/dev.sh" test)
  [ -n "$cores" ] && run=(taskset -c "$cores" "${run[@]}")

  # Every line of the run stamped with the seconds since the start, so that the phases can be timed.
  local start end status=0
  start=$(date +%s.%N)
  { TIMEFORMAT='cpu %U %S'; time "${run[@]}" 2>&1; } 2>"$work/$1/cpu" |
    while IFS= read -r line; do
      printf '%.1f %s\n' "$(echo "$(date +%s.%N) - $start" | bc)" "$line"
    done >"$log" || status=$?
  end=$(date +%s.%N)

  # The phases begin at the test command's "== " lines; each lasts until the next one.
  awk -v end="$(echo "$end - $start" | bc)" '
    /^[0-9.]+ == / && !/ == fuzzing fuzz_/ { if (name != "") printf "%-70s %7.0f s\n", name, $1 - from; name = substr($0, index($0, "== ") + 3); from = $1 }
    /tests: [0-9]+ passed/ { result = substr($0, index($0, " ") + 1) }
    END { if (name != "") printf "%-70s %7.0f s\n", name, end - from; printf "%-70s %7.0f s\n", "whole run (wall)", end; print result }' "$log"
  awk '/^cpu/ { printf "%-70s %7.0f s\n", "CPU time (user + system)", $2 + $3 }' "$work/$1/cpu"
  # Each tree's build log of compile times, kept beside the run's log for a look at where they go.
  local tree
  for tree in "$src"/build/*/; do
    [ -f "$tree/.ninja_log" ] && cp "$tree/.ninja_log" "$work.$1.$(basename "$tree").ninja_log"
  done
  echo "log: $log, load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  return "$status"
}

hit_rate() {  # hit_rate <run>: the run's compilations, found in the cache (either way ccache looks) or compiled again
  ccache --print-stats | awk -v run="$1" '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses += $2 }
    END { printf "%s run: %d compilations, %d from the cache (%.1f %%)\n", run, hits + misses, hits, hits + misses ? 100 * hits / (hits + misses) : 0 }'
}

case "$mode" in
  once)
    measure run
    ;;
  again)
    ccache --zero-stats >/dev/null
    status=0
    measure again || status=$?
    hit_rate again
    exit "$status"
    ;;
  twice)
    status=0
    measure first || status=$?
    ccache --zero-stats >/dev/null
    measure second || status=$?
    hit_rate second
    exit "$status"
    ;;
esac
