#!/usr/bin/env bash
# Set-up, build and run on a Debian 12 machine as root.
#   tools/dev.sh run   install what is missing, build the release tree, run the program's main job
#   tools/dev.sh test  install what is missing, build and run every test: release, sanitizers, fuzzing
# Compiler warnings are errors (PILE_WERROR=OFF in the environment turns that off). CI runs this same
# command: the flag is on every compile line, so only builds with the same setting share the cache.
set -euo pipefail

mode=${1:-run}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${PILE_FUZZ_SECONDS:-30}
werror=${PILE_WERROR:-ON}

packages=(
  g++ cmake ninja-build ccache mold pkg-config
  libboost-dev libboost-stacktrace-dev libeigen3-dev rapidjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth locales openbox
  libwxgtk3.2-dev xdg-utils adwaita-icon-theme fonts-dejavu-core imagemagick
  libcairo2-dev poppler-utils
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "== installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The compiler cache keys on paths relative to the checkout, so another clone of the same sources
# finds what this one compiled. With debug information it would also key on the build folder (the
# objects record it); it is left out, so that the sanitizer tree's objects are found too. An object
# from another clone then names that clone's build folder in its debug information: the file and
# line in a sanitizer report stay right, relative to the checkout.
export CCACHE_BASEDIR=$root
export CCACHE_NOHASHDIR=1

build() {  # build <dir> <targets> <cmake args>...: configures the tree and builds the targets, separated by blanks ("all": everything)
  local dir=$1 targets=$2; shift 2
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
  # shellcheck disable=SC2086 # one word per target
  cmake --build "$dir" -j "$jobs" --target $targets
}

summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
# A test's time limit only catches a test that hangs: on a two-core machine whose other cores are
# busy, a binary of the instrumented tree that takes a minute alone took more than ten (the file
# tests' byte-by-byte sweeps), so the limit is half an hour, which still leaves CI's time for the rest.
run_tests() {  # run_tests <dir>; keeps ctest's closing line for the summary at the end
  echo "== tests of build/$(basename "$1")"
  (cd "$1" && ctest --output-on-failure -j "$jobs" --timeout 1800) | tee -a "$summary"
  return "${PIPESTATUS[0]}"
}

print_summary() {  # one closing line over every test run: "N passed, N failed"
  awk '/tests passed, [0-9]+ tests failed out of/ { total += $NF; failed += $4 }
       END { printf "tests: %d passed, %d failed\n", total - failed, failed }' "$summary"
}

# The static framework library is linked into the engine's shared library and again into a program
# that links both, wherever the program's other libraries (the test framework's copies of string
# functions) happen to need one of its objects: the same object twice, the one copy of its globals
# the system keeps. An object's globals of another size in the two would still be reported.
asan_options="detect_leaks=1:detect_odr_violation=1"

fuzz_one() {  # fuzz_one <dir> <target>: one fuzz target from its seeds; its output in <dir>/<name>.log
  local dir=$1 f=$2 name corpus
  name=$(basename "$f")
  corpus=$dir/corpus/$name
  mkdir -p "$corpus"
  [ -d "$root/fuzz/seeds/$name" ] && cp -n "$root/fuzz/seeds/$name"/* "$corpus"/ 2>/dev/null || true
  # Inputs may grow to the largest seed (whole model files), 4096 bytes at least; no single
  # allocation may exceed 512 MB (a reader sized from a damaged count would).
  local max_len=4096 largest
  largest=$(find "$corpus" -type f -printf '%s\n' | sort -n | tail -n 1)
  [ -n "$largest" ] && ((largest > max_len)) && max_len=$largest
  echo "== fuzzing $name for ${fuzz_seconds}s (inputs up to $max_len bytes)"
  ASAN_OPTIONS=$asan_options UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/fuzz/ubsan.supp" \
    "$f" -max_total_time="$fuzz_seconds" -max_len="$max_len" -rss_limit_mb=2048 -malloc_limit_mb=512 \
    -print_final_stats=1 "$corpus" 2>"$dir/$name.log"
}

run_fuzzers() {  # run_fuzzers <dir>: each fuzz target built in the tree, as many at once as there are cores
  local dir=$1
  echo "== fuzzing the data-file readers"
  local -A running=()  # pid -> fuzz target
  local failed=0 found=0 pid f
  finish_one() {  # waits for one target to end and reports it
    local status=0 done_pid
    wait -n -p done_pid "${!running[@]}" || status=$?
    local name
    name=$(basename "${running[$done_pid]}")
    unset "running[$done_pid]"
    if ((status)); then
      tail -n 60 "$dir/$name.log"
      echo "fuzz target $name failed"
      failed=1
    else
      grep -E '^stat::number_of_executed_units' "$dir/$name.log" | sed "s/^/$name: /" || true
    fi
  }
  for f in "$dir"/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    found=1
    ((${#running[@]} < jobs)) || finish_one
    fuzz_one "$dir" "$f" &
    running[$!]=$f
  done
  while ((${#running[@]})); do finish_one; done
  ((found)) || echo "== no fuzz targets"
  return "$failed"
}

# The tests check that numbers in files ignore the user's locale; they need a decimal-comma one.
ensure_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  sed -i 's/^# *\(de_DE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
}

install_missing
case "$mode" in
  run)
    build "$root/build/release" davo -DCMAKE_BUILD_TYPE=Release -DPILE_WERROR="$werror"
    if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
      "$root/build/release/app/davo"
    else
      shot="$root/build/davo-start.png"
      echo "== no display: running the program on a virtual one and taking a screenshot after start"
      rm -f "$shot"
      xvfb-run -a -s "-screen 0 1280x900x24" sh -c '
        "$1" & pid=$!
        sleep 3
        import -window root "$2"
        kill "$pid"; wait "$pid" 2>/dev/null || true' sh "$root/build/release/app/davo" "$shot"
      [ -f "$shot" ] || { echo "no screenshot was taken" >&2; exit 1; }
      echo "== screenshot: $shot"
    fi
    ;;
  test)
    ensure_test_locale
    echo "== release build"
    build "$root/build/release" all -DCMAKE_BUILD_TYPE=Release -DPILE_WERROR="$werror"
    run_tests "$root/build/release"
    # One instrumented tree, built by clang, for the tests under the sanitizers and for the fuzzing.
    echo "== debug build with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets"
    build "$root/build/sanitize" "pile_tests pile_fuzz_targets" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
      -DPILE_SANITIZE=ON -DPILE_WERROR="$werror" -DPILE_BENCH=OFF -DPILE_TEST_PER_PROCESS=OFF
    ASAN_OPTIONS=$asan_options UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$root/fuzz/ubsan.supp" run_tests "$root/build/sanitize"
    run_fuzzers "$root/build/sanitize"
    print_summary
    ;;
  *)
    echo "usage: tools/dev.sh run|test" >&2
    exit 2
    ;;
esac
