#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds zuvela and runs every test: once in a
# normal build, once built with the address and undefined-behaviour
# sanitizers, then the fuzzers. Prints the time of each phase at the end.
#
# The sanitized build compiles while the normal build's tests run: those
# spend most of their time waiting for windows, so the two overlap well.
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

t=$SECONDS
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
took "build" "$t"

# Leaks are looked for in the program's own code; the suppressions name
# system libraries that keep caches until the process ends.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

t=$SECONDS
mkdir -p build-sanitize
echo "building the sanitized build in the background (log: build-sanitize/build.log)"
( cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUVELA_SANITIZE=ON &&
  cmake --build build-sanitize ) >build-sanitize/build.log 2>&1 &
sanitized_build=$!
# Offscreen tests side by side, the real-window tests one at a time beside them.
status=0
(cd build && ctest --output-on-failure -j "$jobs") || status=$?
took "tests, beside the sanitized build" "$t"
build_status=0
wait "$sanitized_build" || build_status=$?
took "sanitized build, beside the tests" "$t"
if [ "$build_status" -ne 0 ]; then
    tail -n 60 build-sanitize/build.log
    echo "the sanitized build failed (whole log: build-sanitize/build.log)"
    exit 1
fi
[ "$status" -eq 0 ] || exit "$status"

t=$SECONDS
(cd build-sanitize && ctest --output-on-failure -j "$jobs")
took "sanitized tests" "$t"

# The fuzzers, built with clang: 30 seconds each.
t=$SECONDS
tools/fuzz.sh 30
took "fuzzers (build, then 30 s each)" "$t"
