#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of zuvela against an empty Qt window, in one run under Xvfb: the
# time from starting the program to its window being mapped, and the peak
# memory (resident set) once the window is up. Prints medians and ratios.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]   (after building zuvela and bench_emptywindow)
set -euo pipefail

build=${1:-build}
runs=${2:-15}
zuvela=$build/zuvela
anchor=$build/bench_emptywindow
for f in "$zuvela" "$anchor"; do [ -x "$f" ] || { echo "missing $f: build it first"; exit 1; }; done
for tool in Xvfb xev stdbuf; do command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }; done

work=$(mktemp -d "${TMPDIR:-/tmp}/startup.XXXXXX")
xvfb_pid=
xev_pid=
cleanup() {
    for pid in $xev_pid $xvfb_pid; do
        if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
    done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Every window mapped on the screen shows as a MapNotify line from xev.
mkfifo "$work/events"
stdbuf -oL xev -root -event substructure >"$work/events" &
xev_pid=$!
exec 4<"$work/events"
sleep 0.3

now_us() { echo $(($(date +%s%N) / 1000)); }

# run PROGRAM -> "microseconds-to-map peak-kilobytes"
run() {
    local start pid line mapped peak
    start=$(now_us)
    "$1" >/dev/null 2>&1 &
    pid=$!
    while read -r -t 20 line <&4; do
        [[ $line == MapNotify* ]] && break
    done
    mapped=$(now_us)
    sleep 0.3   # let the first paint happen before reading the peak
    peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    while read -r -t 0.2 line <&4; do :; done   # drop the unmap events
    echo "$((mapped - start)) $peak"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/anchor"
: >"$work/zuvela"
run "$anchor" >/dev/null   # warm the caches of both before measuring
run "$zuvela" >/dev/null
for _ in $(seq "$runs"); do   # alternate, so both see the same machine
    run "$anchor" >>"$work/anchor"
    run "$zuvela" >>"$work/zuvela"
done

a_time=$(cut -d' ' -f1 "$work/anchor" | median)
z_time=$(cut -d' ' -f1 "$work/zuvela" | median)
a_mem=$(cut -d' ' -f2 "$work/anchor" | median)
z_mem=$(cut -d' ' -f2 "$work/zuvela" | median)
echo "start-up under Xvfb, median of $runs runs each"
awk -v at="$a_time" -v zt="$z_time" -v am="$a_mem" -v zm="$z_mem" 'BEGIN {
    printf "%-28s %10s %13s\n", "", "to map", "peak memory"
    printf "%-28s %7.1f ms %10d kB\n", "empty Qt window (anchor)", at / 1000, am
    printf "%-28s %7.1f ms %10d kB\n", "zuvela", zt / 1000, zm
    printf "%-28s %7.2f x  %10.2f x\n", "ratio", zt / at, zm / am
}'
