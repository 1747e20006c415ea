#!/bin/sh
# Installs what is missing, builds zuvela and runs every test: once in a
# normal build, once built with the address and undefined-behaviour sanitizers.
set -eu
cd "$(dirname "$0")/.."
tools/install-packages.sh --tests

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
(cd build && ctest --output-on-failure)

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUVELA_SANITIZE=ON
cmake --build build-sanitize
# Leaks are looked for in the program's own code; the suppressions name
# system libraries that keep caches until the process ends.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-sanitize && ctest --output-on-failure)

# The fuzzers, built with clang: about 30 seconds each.
tools/fuzz.sh 30
