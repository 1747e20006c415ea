#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds zuvela and runs every test: once in a
# normal build, once built with the address and undefined-behaviour
# sanitizers, then the fuzzers. Prints the time of each phase at the end.
#
# Qt for Windows is built (once per machine) from the start, beside the
# normal build. Four lines of work run side by side once the normal build is
# done, as the real-window tests spend most of their time waiting for windows:
#   the normal build's tests;
#   the sanitized build, then its tests (log: build-sanitize/run.log);
#   the fuzzers' build, once the sanitized build is done;
#   the Windows build, its MSI and zip, then its tests under Wine (log:
#   build-windows.log).
# The fuzzers run last, alone, so that each has a core for its 30 seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
start=$SECONDS
times=()
took() {   # took PHASE START [END]
    local end=${3:-$SECONDS}
    times+=("$(printf '%-34s %4d s   (from %3d s to %3d s)' "$1" $((end - $2)) $(($2 - start)) $((end - start)))")
}
report() {
    echo
    echo "time of each phase (side by side where they overlap):"
    printf '  %s\n' "${times[@]}"
    printf '  %-34s %4d s\n' total $((SECONDS - start))
}
trap report EXIT

t=$SECONDS
tools/install-packages.sh --tests
took "install missing packages" "$t"

# Qt for Windows, the longest step of a new machine (about 11 minutes on 2
# cores), starts at once; tools/windows.sh waits for it.
mkdir -p build-windows
rm -f build-windows/times
(
    t=$SECONDS
    tools/windows-qt.sh >build-windows/qt.log 2>&1 && echo "Qt for Windows $t $SECONDS" >>build-windows/times
) &
windows_qt=$!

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
# The path is quoted for the sanitizers' own option parser, which would end it
# at a space (a clone in "~/授業 資料" must work as well as one in /tmp/x).
export LSAN_OPTIONS="suppressions='$(pwd)/tools/lsan.supp':print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Each test run has the offscreen tests side by side and a few real-window
# tests at a time beside them (the screen slots in build*/screens.json):
# three while the sanitized build compiles beside the normal tests, four for
# the sanitized tests, which have the machine nearly to themselves.
run_tests() { (cd "$1" && ctest --output-on-failure -j "$((jobs + $2))"); }

mkdir -p build-sanitize
rm -f build-sanitize/times
echo "the sanitized build and its tests run in the background (log: build-sanitize/run.log)"
(
    t=$SECONDS
    built=0
    if cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
        -DZUVELA_SANITIZE=ON -DZUVELA_TEST_SCREENS=4 && cmake --build build-sanitize; then
        echo "sanitized build $t $SECONDS" >>build-sanitize/times
        built=1
    fi
    (
        t=$SECONDS
        tools/fuzz.sh build >build-sanitize/fuzz-build.log 2>&1 &&
            echo "fuzzers' build $t $SECONDS" >>build-sanitize/times
    ) &
    fuzz_build=$!
    status=1
    if [ "$built" -eq 1 ]; then
        t=$SECONDS
        status=0
        run_tests build-sanitize 4 || status=$?
        echo "sanitized tests $t $SECONDS" >>build-sanitize/times
    fi
    wait "$fuzz_build" || true   # its failure shows as a missing line in times
    exit "$status"
) >build-sanitize/run.log 2>&1 &
sanitized=$!

# The Windows program once its Qt is there: built, packed, then tested
# under Wine, beside the other lines.
(
    wait "$windows_qt" 2>/dev/null || true
    status=1
    t=$SECONDS
    if tools/windows.sh "-DZUVELA_LINUX_PROGRAM=$(pwd)/build/zuvela"; then
        echo "Windows build and MSI $t $SECONDS" >>build-windows/times
        t=$SECONDS
        status=0
        (cd build-windows && ctest --output-on-failure -j "$((jobs + 2))") || status=$?
        echo "Windows tests (Wine) $t $SECONDS" >>build-windows/times
    fi
    exit "$status"
) >build-windows.log 2>&1 &
windows=$!

t=$SECONDS
status=0
run_tests build 3 || status=$?
took "tests" "$t"

sanitized_status=0
wait "$sanitized" || sanitized_status=$?
while read -r phase_a phase_b from to; do
    took "$phase_a $phase_b" "$from" "$to"
done <build-sanitize/times
windows_status=0
wait "$windows" || windows_status=$?
# Its phases have names of several words: the last two fields are the times.
while read -r line; do
    read -r -a fields <<<"$line"
    n=${#fields[@]}
    took "${fields[*]:0:n-2}" "${fields[n-2]}" "${fields[n-1]}"
done <build-windows/times
# A phase that fails does not stop the ones that do not need it: the fuzzers
# still run after a failed test, so that one fault does not hide another.
failed=()
[ "$status" -eq 0 ] || failed+=("tests (normal build)")
echo
echo "sanitized build and tests (build-sanitize/run.log):"
if ! grep -q '^sanitized build' build-sanitize/times; then
    tail -n 60 build-sanitize/run.log
    echo "the sanitized build failed (whole log: build-sanitize/run.log)"
    failed+=("sanitized build")
else
    sed -n '/^Test project/,$p' build-sanitize/run.log
    [ "$sanitized_status" -eq 0 ] || failed+=("sanitized tests")
fi
echo
echo "the Windows build and its tests under Wine (build-windows.log):"
if ! grep -q '^Windows build' build-windows/times; then
    tail -n 60 build-windows/qt.log 2>/dev/null || true
    tail -n 60 build-windows.log
    echo "the Windows build failed (whole logs: build-windows/qt.log, build-windows.log)"
    failed+=("Windows build")
else
    sed -n '/^Test project/,$p' build-windows.log
    [ "$windows_status" -eq 0 ] || failed+=("Windows tests")
fi
if ! grep -q "^fuzzers' build" build-sanitize/times; then
    tail -n 60 build-sanitize/fuzz-build.log 2>/dev/null || true
    echo "the fuzzers' build failed (whole log: build-sanitize/fuzz-build.log)"
    failed+=("fuzzers' build")
else
    # The fuzzers, built above with clang: 30 seconds each.
    t=$SECONDS
    tools/fuzz.sh 30 || failed+=("fuzzers")
    took "fuzzers (30 s each, one per core)" "$t"
fi
if [ "${#failed[@]}" -gt 0 ]; then
    times+=("FAILED: $(IFS=,; echo "${failed[*]}" | sed 's/,/, /g')")
    exit 1
fi
