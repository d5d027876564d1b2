#!/usr/bin/env bash
# The file benchmark measures its example or nothing, and leaves nothing behind. Run from a folder
# of its own, with a home and a temporary folder of its own, the benchmarks of the small model
# measure the example (a file of megabytes, not an empty model's) and leave no file in the home,
# the user's state folder, the temporary folder or the folder it ran in. A copy of the program
# away from the sources it was built from finds no example and refuses to run, saying why: one as
# deep as the program stands, whose climb to the example ends inside the temporary folder, and,
# where the temporary folder is nearer the root than that climb (a build tree deeper than the
# sources' folder), one whose climb would pass the root (where it would stop, and find the sources'
# example again). A copy at least as deep as the climb and no deeper than the program may reach the
# sources' example (from a build tree beside the sources, the climb ends at the root): it is left out.
#   tests/bench/file_bench_test.sh <bench_file_bench> <the sources' examples folder>
set -euo pipefail

bench=$1
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/tmp" "$work/run" "$work/away"
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_STATE_HOME="$work/home/state"
export XDG_CONFIG_HOME="$work/home/config" XDG_CACHE_HOME="$work/home/cache" TMPDIR="$work/tmp"
fail() { echo "file_bench_test: $*" >&2; exit 1; }

cd "$work/run"
"$bench" --benchmark_filter='/100/10' > "$work/out.txt" 2> "$work/err.txt" || fail "the benchmarks failed: $(cat "$work/err.txt")"
grep -q '^BM_Save/100/10/0' "$work/out.txt" || fail "no save was measured: $(cat "$work/out.txt")"
grep -q 'ERROR' "$work/out.txt" && fail "a benchmark was skipped: $(cat "$work/out.txt")"
# The example's text file at 100 elements and 10 increments is 1.6 MB; an empty model's a few kB,
# which the counter shows with a prefix ("1.412m" MB).
size=$(grep '^BM_Save/100/10/0' "$work/out.txt" | grep -o 'file_MB=[0-9.]*[a-zA-Z]*' | cut -d= -f2)
[[ "$size" =~ ^[0-9.]+$ ]] && awk -v size="$size" 'BEGIN { exit !(size > 1.0) }' ||
  fail "the file saved holds $size MB: not the example"
left=$(find "$work/home" "$work/tmp" "$work/run" -type f)
[ -z "$left" ] || fail "left behind: $left"

# How far the program's folder stands below the root, and how far the path to the example climbs.
folder=$(dirname "$(realpath "$bench")")
depth=$(printf '%s' "$folder" | tr -cd / | wc -c)
climb=$(realpath --relative-to="$folder" "$examples" | { grep -o '\.\./' || true; } | wc -l)
deep="$work/away"
for ((level = 0; level < depth; level++)); do deep="$deep/d"; done
copies=("$deep")
(($(printf '%s' "$work/away" | tr -cd / | wc -c) < climb)) && copies+=("$work/away")
for away in "${copies[@]}"; do
  mkdir -p "$away"
  cp "$bench" "$away/bench_file_bench"
  if "$away/bench_file_bench" --benchmark_filter='/100/10' > "$work/away-out.txt" 2> "$work/away-err.txt"; then
    fail "a copy without the example in $away ran: $(cat "$work/away-out.txt")"
  fi
  grep -q 'the benchmarks need the example model; there is no example model' "$work/away-err.txt" ||
    fail "the refusal in $away does not say why: $(cat "$work/away-err.txt")"
  grep -q '^BM_' "$work/away-out.txt" && fail "a benchmark ran without the example in $away"
done
left=$(find "$work/home" "$work/tmp" -type f)
[ -z "$left" ] || fail "left behind by the refusal: $left"
echo "file_bench_test: passed"
