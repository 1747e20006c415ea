#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer harnesses with clang in build-fuzz and runs each for the
# given number of seconds, starting from the seed corpus in fuzz/corpus.
#   tools/fuzz.sh SECONDS [HARNESS...]     (default: every harness)
#   tools/fuzz.sh build                     (only builds them)
# Inputs that found new paths are kept in build-fuzz/corpus; an input that
# breaks an invariant or trips a sanitizer is saved in build-fuzz/findings and
# makes the script fail. Run a saved input again with build-fuzz/HARNESS FILE.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: tools/fuzz.sh SECONDS|build [HARNESS...]}
shift
harnesses=${*:-"fuzz_textnumber fuzz_numbertext fuzz_exactnumber fuzz_geometry fuzz_coursefile"}

CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja >/dev/null
cmake --build build-fuzz
[ "$seconds" = build ] && exit 0

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Each harness runs for the whole time, as many at once as there are cores.
fuzz_one() {
    local harness=$1 log="build-fuzz/$1.log"
    mkdir -p "build-fuzz/corpus/$harness" build-fuzz/findings
    if build-fuzz/"$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$harness-" \
        "build-fuzz/corpus/$harness" "fuzz/corpus/$harness" >"$log" 2>&1; then
        echo "== $harness: ${seconds}s"
        grep -E '^#[0-9]+.*DONE' "$log" || true
        grep -E 'stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
    else
        echo "== $harness: FAILED"
        tail -n 40 "$log"
        return 1
    fi
}
running=0
for harness in $harnesses; do
    if [ "$running" -ge "$(nproc)" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    { status=0; fuzz_one "$harness" || status=$?; echo "$status" >"build-fuzz/$harness.status"; } \
        >"build-fuzz/$harness.report" &
    running=$((running + 1))
done
wait
failed=""
for harness in $harnesses; do
    cat "build-fuzz/$harness.report"
    [ "$(cat "build-fuzz/$harness.status")" = 0 ] || failed="$failed $harness"
done
if [ -n "$failed" ]; then
    echo "fuzzing found faults in:$failed (inputs in build-fuzz/findings)"
    exit 1
fi
