#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs zuvela in a real X window beside a sound server of the test's own
# (PulseAudio playing into a null sink) and checks that the sound library is
# not loaded at start, and that the first beep, a click off the line, loads
# it and plays the sound theme's bell on the server.
# Usage: realwindow_beep.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_beep.sh path/to/zuvela}
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"
need_tools pulseaudio pactl

pulse_pid=
events_pid=
stop_sound() {
    stop_pid "$events_pid"; events_pid=
    stop_pid "$pulse_pid"; pulse_pid=
}
trap 'stop_sound; xsession_cleanup' EXIT

xsession_start
# The server's sockets, state and cookie stay in the test's folder.
pulse="$work/pulse"
mkdir -p "$pulse"
export PULSE_RUNTIME_PATH="$pulse" PULSE_STATE_PATH="$pulse" PULSE_SERVER="unix:$pulse/native"
export PULSE_CONFIG_PATH="$pulse" PULSE_COOKIE="$pulse/cookie"
HOME="$pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes \
    -L module-null-sink -L "module-native-protocol-unix socket=$pulse/native auth-anonymous=1" \
    >"$work/pulseaudio.log" 2>&1 &
pulse_pid=$!
for _ in $(seq $((50 * XSESSION_PATIENCE))); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
done
pactl info >/dev/null 2>&1 || harness_failure "the sound server did not start (see $work/pulseaudio.log)"
# Its events in English, whatever language the session speaks.
LANGUAGE=C LC_ALL=C pactl subscribe >"$work/events" 2>&1 &
events_pid=$!

app_start 'zuvela\.exe' "$app"
library_loaded() { grep -q 'libcanberra\.so' "/proc/$app_pid/maps"; }
expect "no sound library loaded at start" eval '! library_loaded'
poll start 10 is 300 100 "$GRID" || true
click 600 100   # off y = x, the line of the empty fields: a beep
played() { grep -q "'new' on sink-input" "$work/events"; }
expect "the first beep played on the sound server" poll beep 10 played
expect "and loaded the sound library" library_loaded
expect_quit_by_owari

stop_sound
xsession_finish
