#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of zuvela against two floors under Xvfb: an empty Qt window, and
# the same window with one label of Japanese text in the layout's font (the
# least any window showing Japanese loads). For each, bench_firstpaint starts
# the program and reports the wall time to the window being mapped and to its
# first paint (the first moment it shows the pixels it settles on), the CPU
# used by that paint (schedstat, all threads) and the peak memory (VmHWM).
# The three programs run in turn, so all see the same machine; prints medians,
# min-max and the ratios of the medians.
# Usage: bench/startup.sh [BUILD_DIR] [RUNS]
#   (after building zuvela, bench_emptywindow and bench_firstpaint)
set -euo pipefail
# shellcheck source=bench/xvfb.sh
source "$(dirname "$0")/xvfb.sh"

build=${1:-build}
runs=${2:-15}
for f in zuvela bench_emptywindow bench_firstpaint; do
    [ -x "$build/$f" ] || { echo "missing $build/$f: build it first"; exit 1; }
done
for tool in Xvfb xdpyinfo; do command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }; done

work=$(mktemp -d "${TMPDIR:-/tmp}/startup.XXXXXX")
cleanup() {
    if [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; then wait "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb 1280x1024
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

names=(empty label zuvela)
declare -A command=(
    [empty]="$build/bench_emptywindow"
    [label]="$build/bench_emptywindow --japanese-label"
    [zuvela]="$build/zuvela"
)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for name in "${names[@]}"; do   # warm the caches before measuring
    # shellcheck disable=SC2086 # the command holds its arguments
    "$build/bench_firstpaint" ${command[$name]} >/dev/null
    : >"$work/$name"
done
for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do
        # shellcheck disable=SC2086
        "$build/bench_firstpaint" ${command[$name]} >>"$work/$name"
    done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# stats FILE -> per column "median min max", the times in ms
stats() {
    for column in 1 2 3 4; do
        cut -d' ' -f"$column" "$1" | sort -n | awk -v c="$column" '
            { v[NR] = (c == 4) ? $1 : $1 / 1000 }
            END { printf "%s %s %s ", v[int((NR + 1) / 2)], v[1], v[NR] }'
    done
    echo
}
echo "start-up under Xvfb, $runs runs of each in turn; load average $load_before before, $load_after after"
for name in "${names[@]}"; do stats "$work/$name"; done | awk '
{ for (k = 1; k <= 12; ++k) s[NR, k] = $k }
END {
    split("to map (ms)|to first paint (ms)|CPU to first paint (ms)|peak memory (kB)", head, "|")
    split("empty Qt window|window with a Japanese label|zuvela", row, "|")
    printf "%-30s", ""
    for (c = 1; c <= 4; ++c) printf " %24s", head[c]
    printf "\n%-30s", ""
    for (c = 1; c <= 4; ++c) printf " %24s", "median (min-max)"
    printf "\n"
    for (r = 1; r <= 3; ++r) {
        printf "%-30s", row[r]
        for (c = 1; c <= 4; ++c) {
            f = (c == 4) ? "%d (%d-%d)" : "%.1f (%.1f-%.1f)"
            printf " %24s", sprintf(f, s[r, 3 * c - 2], s[r, 3 * c - 1], s[r, 3 * c])
        }
        printf "\n"
    }
    for (r = 1; r <= 2; ++r) {
        printf "%-30s", "zuvela / " (r == 1 ? "empty window" : "Japanese label")
        for (c = 1; c <= 4; ++c) printf " %23.2fx", s[3, 3 * c - 2] / s[r, 3 * c - 2]
        printf "\n"
    }
}'
