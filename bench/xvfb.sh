# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the benchmarks: start_xvfb SIZE starts Xvfb on a free display
# and exports DISPLAY; its pid is in xvfb_pid. The display is a random free
# one from 100 to 999, away from the low numbers that desktops and tests take.
# No reset when the last client leaves: it would refuse the next program for
# a moment.

xvfb_pid=

start_xvfb() {
    local display
    for _ in $(seq 20); do
        display=$((RANDOM % 900 + 100))
        [ -e "/tmp/.X$display-lock" ] && continue
        Xvfb ":$display" -screen 0 "${1}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            if xdpyinfo -display ":$display" >/dev/null 2>&1; then
                export DISPLAY=":$display"
                return 0
            fi
            sleep 0.1
        done
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    echo "Xvfb did not start"
    return 1
}
