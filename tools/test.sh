#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds zuvela and runs every test: once in a
# normal build, once built with the address and undefined-behaviour
# sanitizers, then the fuzzers. Prints the time of each phase at the end.
#
# The sanitized build and the fuzzers compile while the normal build's tests
# run: those spend most of their time waiting for windows, so they overlap well.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
start=$SECONDS
times=()
took() { times+=("$(printf '%-44s %4d s' "$1" $((SECONDS - $2)))"); }
report() {
    echo
    echo "time of each phase:"
    printf '  %s\n' "${times[@]}"
    printf '  %-44s %4d s\n' total $((SECONDS - start))
}
trap report EXIT

t=$SECONDS
tools/install-packages.sh --tests
took "install missing packages" "$t"

# Both builds keep line tables only (-g1), enough for every stack trace and
# sanitizer report to name file and line, at a fifth less compile time than
# full debug information; the code is the same.
t=$SECONDS
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
cmake --build build
took "build" "$t"

# Leaks are looked for in the program's own code; the suppressions name
# system libraries that keep caches until the process ends.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The sanitized build and the fuzzers' build compile while the normal
# build's tests run: those spend most of their time waiting for windows.
t=$SECONDS
mkdir -p build-sanitize
echo "building the sanitized build and the fuzzers in the background (log: build-sanitize/build.log)"
( cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
      -DZUVELA_SANITIZE=ON &&
  cmake --build build-sanitize && tools/fuzz.sh build ) >build-sanitize/build.log 2>&1 &
background_builds=$!
# Offscreen tests side by side, and three real-window tests at a time beside
# them (the screen slots in build/screens.json).
status=0
(cd build && ctest --output-on-failure -j "$((jobs + 3))") || status=$?
took "tests, beside the sanitized and fuzz builds" "$t"
build_status=0
wait "$background_builds" || build_status=$?
took "sanitized and fuzz builds, beside the tests" "$t"
if [ "$build_status" -ne 0 ]; then
    tail -n 60 build-sanitize/build.log
    echo "the sanitized or the fuzzers' build failed (whole log: build-sanitize/build.log)"
    exit 1
fi
[ "$status" -eq 0 ] || exit "$status"

t=$SECONDS
(cd build-sanitize && ctest --output-on-failure -j "$((jobs + 3))")
took "sanitized tests" "$t"

# The fuzzers, built above with clang: 30 seconds each.
t=$SECONDS
tools/fuzz.sh 30
took "fuzzers (30 s each, one per core)" "$t"
