#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The CPU one pointer move costs zuvela, against the floor of a window of the
# same size whose one label follows the pointer (bench_pointerwindow), under
# Xvfb at the screen scales 1 and 2, with no graph and with 100 graphs drawn.
# xdotool moves the pointer over the plot area, a pause between moves so that
# none is merged into the next; the CPU is utime + stime from /proc/PID/stat
# over the measured moves, after a warm-up. The configurations run in turn,
# round after round; prints medians, min-max and the ratios to the floor.
# A move that comes while the program is still busy with the last one is
# merged into it by Qt, so a loaded machine gives figures too low: a longer
# pause (GAP, in seconds) helps there.
# Usage: bench/pointer.sh [BUILD_DIR] [ROUNDS] [MOVES] [GAP]
#   (after building zuvela and bench_pointerwindow)
set -euo pipefail
# shellcheck source=bench/xvfb.sh
source "$(dirname "$0")/xvfb.sh"

build=${1:-build}
rounds=${2:-3}
moves=${3:-1500}
warmup=100
gap=${4:-0.01}   # seconds between two moves
for f in zuvela bench_pointerwindow; do
    [ -x "$build/$f" ] || { echo "missing $build/$f: build it first"; exit 1; }
done
for tool in Xvfb xdpyinfo xdotool; do command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 1; }; done

work=$(mktemp -d "${TMPDIR:-/tmp}/pointer.XXXXXX")
program_pid=
stop() {   # stop PID
    if [ -n "$1" ] && kill "$1" 2>/dev/null; then wait "$1" 2>/dev/null || true; fi
}
cleanup() {
    stop "$program_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# Room for the window at scale 2 (1700 x 1196).
start_xvfb 2000x1400
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# moves FIRST COUNT SCALE -> xdotool commands moving over the plot area
# (window coordinates 290..790 x 40..540, clear of the labels)
moves() {
    local k
    for ((k = $1; k < $1 + $2; ++k)); do
        echo "mousemove --window $window $(((290 + k * 37 % 500) * $3)) $(((40 + k * 53 % 500) * $3)) sleep $gap"
    done
}

# Stores 100 graphs through the window: a slope in the field a, then the
# draw button (パソコンに描かせる), each time.
draw_graphs() {   # SCALE
    local k
    for ((k = 1; k <= 100; ++k)); do
        echo "mousemove --window $window $((96 * $1)) $((22 * $1)) click 1 key ctrl+a"
        echo "type --delay 2 -- $(awk -v k="$k" 'BEGIN { print (k - 50) / 4 }')"
        echo "mousemove --window $window $((112 * $1)) $((212 * $1)) click 1"
    done
}

# measure PROGRAM SCALE GRAPHS -> microseconds of CPU per move
measure() {
    local before after
    QT_SCALE_FACTOR=$2 "$1" >/dev/null 2>&1 &
    program_pid=$!
    window=$(xdotool search --sync --onlyvisible --pid "$program_pid" | head -n1)
    sleep 0.5
    if [ "$3" -gt 0 ]; then
        draw_graphs "$2" | xdotool -
        sleep 1
    fi
    moves 0 "$warmup" "$2" | xdotool -
    sleep 0.2
    before=$(cpu_ticks "$program_pid")
    moves "$warmup" "$moves" "$2" | xdotool -
    sleep 0.2
    after=$(cpu_ticks "$program_pid")
    stop "$program_pid"
    program_pid=
    echo $(((after - before) * 1000000 / ticks / moves))
}

configs=("floor 1 0" "floor 2 0" "zuvela 1 0" "zuvela 2 0" "zuvela 1 100" "zuvela 2 100")
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((round = 1; round <= rounds; ++round)); do
    for config in "${configs[@]}"; do
        read -r name scale graphs <<<"$config"
        program=$build/zuvela
        [ "$name" = floor ] && program=$build/bench_pointerwindow
        measure "$program" "$scale" "$graphs" >>"$work/$name-$scale-$graphs"
    done
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# summary FILE -> "median min max"
summary() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1], v[NR] }'; }
# ratios A B -> each round's A / B, one a line: a round's figures saw the same load
ratios() { paste -d' ' "$1" "$2" | awk '{ printf "%.2f\n", ($2 > 0) ? $1 / $2 : 0 }'; }
echo "CPU per pointer move under Xvfb ($moves moves, $rounds rounds in turn);" \
    "load average $load_before before, $load_after after"
printf "%-32s %30s %24s\n" "" "microseconds, median (min-max)" "/ label window, by round"
for scale in 1 2; do
    floor=$work/floor-$scale-0
    read -r median min max < <(summary "$floor")
    printf "%-32s %30s\n" "label window, scale $scale" "$median ($min-$max)"
    for graphs in 0 100; do
        zuvela=$work/zuvela-$scale-$graphs
        ratios "$zuvela" "$floor" >"$work/ratio"
        read -r median min max < <(summary "$zuvela")
        read -r r_median r_min r_max < <(summary "$work/ratio")
        printf "%-32s %30s %24s\n" "zuvela, $graphs graphs, scale $scale" "$median ($min-$max)" \
            "${r_median}x ($r_min-$r_max)"
    done
done
