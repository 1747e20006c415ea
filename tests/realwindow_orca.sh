#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the Orca screen reader really says while a student works zuvela by
# keyboard alone: Orca runs on a private D-Bus session with its own
# accessibility (AT-SPI) bus, in a PID namespace of its own so that it finds
# no other Orca, and the words it speaks are read from its debug log
# ("SPEECH OUTPUT" lines). No sound device is needed.
# Skips (exit 77) only when no session bus or accessibility bus can start, or
# Orca cannot start.
# Usage: realwindow_orca.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_orca.sh path/to/zuvela}
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/a11ysession.sh
. "$here/a11ysession.sh"
a11y_session "$0" "$@"

[ -x /usr/bin/orca ] || { echo "FAIL: orca is not installed"; exit 1; }
command -v unshare >/dev/null || { echo "FAIL: unshare (util-linux) is not installed"; exit 1; }

XSESSION_BUS=own
# shellcheck source=tests/xsession.sh
. "$here/xsession.sh"
orca_pid=
# unshare waits for Orca and ignores TERM itself: Orca, inside, is ended.
orca_stop() {
    [ -n "$orca_pid" ] || return 0
    local inside _
    inside=$(pgrep -P "$orca_pid" || true)
    [ -z "$inside" ] || kill -TERM "$inside" 2>/dev/null || true
    for _ in $(seq 25); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.2; done
    [ -z "$inside" ] || kill -KILL "$inside" 2>/dev/null || true
    wait "$orca_pid" 2>/dev/null || true
    orca_pid=
}
trap 'orca_stop; stop_pid "$launcher_pid"; xsession_cleanup' EXIT

# --- Orca, with default settings of its own ---
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
orcalog=$work/orca.log

# --- a speech path of the test's own ---
# Orca speaks through speech-dispatcher, which its client starts in the
# test's runtime folder. Left to the system's configuration, the espeak-ng
# module plays through whatever sound server the account has, or tries to
# start one; with none to be had it was seen to block at Orca's first
# utterance, and every key after it went unspoken. Here speech-dispatcher
# reads a configuration of the test's own (the system's, with its log in the
# test's folder) and its espeak-ng module plays into libao's null device: the
# voice synthesises every word as on a desktop, and no sound device, server
# or earlier run has a say in it.
speechd_conf=$XDG_CONFIG_HOME/speech-dispatcher
mkdir -p "$speechd_conf/modules" "$work/speechd"
cp /usr/share/speech-dispatcher/conf/modules/espeak-ng.conf "$speechd_conf/modules/"
{
    grep -vE '^[[:space:]]*(LogLevel|LogDir|AudioOutputMethod|AddModule|DefaultModule|Include)\b' \
        /usr/share/speech-dispatcher/conf/speechd.conf
    echo 'LogLevel 4'
    echo "LogDir \"$work/speechd\""
    echo 'AudioOutputMethod "libao"'
    echo 'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"'
    echo 'DefaultModule espeak-ng'
} >"$speechd_conf/speechd.conf"
echo "default_driver=null" >"$HOME/.libao"
# spoken: every text Orca has spoken so far, one a line
spoken() { sed -n "s/.*SPEECH OUTPUT: '\\([^']*\\)'.*/\\1/p" "$orcalog"; }
orca_start() {
    orca_stop
    : >"$orcalog"
    # Its own PID namespace, with its own /proc: Orca refuses to start when it
    # finds another Orca among the processes it can see.
    # Orca's own words (roles, its greeting) are English in the C.UTF-8
    # locale, which every machine has: with the desktop's ja_JP.UTF-8 they
    # would be Japanese on a machine that has generated that locale and
    # English on one that has not, and speech-dispatcher, started with
    # Orca's locale, refuses to start in one that is missing.
    # An ordinary user makes the namespace inside one of users, as itself.
    local as_user=()
    [ "$(id -u)" -eq 0 ] || as_user=(--map-current-user)
    XSESSION_PATIENCE=$XSESSION_PATIENCE unshare "${as_user[@]}" --pid --fork --mount-proc --kill-child \
        env -u LANGUAGE LANG=C.UTF-8 LC_ALL=C.UTF-8 "$python" "$here/orca_run.py" "$orcalog" \
        -u "$work/orca-prefs" >"$work/orca.out" 2>&1 &
    orca_pid=$!
    local _
    for _ in $(seq $((150 * XSESSION_PATIENCE))); do
        grep -q 'SPEECH OUTPUT' "$orcalog" && break
        kill -0 "$orca_pid" 2>/dev/null || break
        sleep 0.2
    done
    if ! grep -q 'SPEECH OUTPUT' "$orcalog"; then
        echo "SKIP: Orca did not start speaking within $((30 * XSESSION_PATIENCE)) s (see $work/orca.out and $orcalog)"
        failures=1 # keep the logs
        exit 77
    fi
    ok "Orca runs: $(spoken | head -n1)"
    local speechd_log=$work/speechd/speech-dispatcher.log
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        grep -qs 'Using libao audio output method' "$speechd_log" && break
        sleep 0.2
    done
    expect "speech-dispatcher speaks through the test's own espeak-ng and null sound device (log: $speechd_log)" \
        grep -qs 'Using libao audio output method' "$speechd_log"
}

# The accessibility bus and Orca go with the display.
xsession_on_display() {
    a11y_bus_start
    orca_start
}
xsession_start

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
app_start 'zuvela\.exe' "$app"
xdotool windowfocus --sync "$win"

said=0
# press KEYS...: the keys, as typed; what Orca says after them is read from here on
press() {
    said=$(spoken | wc -l)
    xdotool key --delay 150 "$@"
}
# says TEXT: within 10 s of the last press (times the patience), Orca spoke
# a line holding TEXT;
# says -x TEXT: a line that is TEXT
says() {
    local match=-qF _
    [ "$1" = -x ] && { match=-qxF; shift; }
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        spoken | tail -n +$((said + 1)) | grep "$match" -- "$1" && return 0
        sleep 0.2
    done
    return 1
}
# never TEXT: a second after the last press, Orca has not spoken TEXT since
never() {
    sleep 1
    ! spoken | tail -n +$((said + 1)) | grep -qF -- "$1"
}

expect "the window and the first field are read by its name" says "y = a x の比例定数 a"
press Tab
expect "Tab reads the drawing button" says "パソコンに描かせる"
press Return
expect "drawing says the graph just drawn" says "グラフ 1 本目: y = x, -13 ≦ x ≦ 13, 黒"
press Tab Tab
expect "the left end is read by its name on the first visit" says "x の範囲の左端"
press Tab
expect "the right end is read by its name on the first visit" says "x の範囲の右端"
expect "no label beside a field is read for it" eval '! spoken | grep -qxE "(y=|≦) text\."'
press Tab Tab Tab Tab Tab Tab Tab Tab
expect "Tab reaches the plane itself, an image named 座標平面" says "座標平面 image"
expect "the plane is not announced as the window" never "zuvela.exe frame"
press Right
expect "an arrow says the cursor's position" says "(0.05 , 0)"
press Shift+Up
expect "Shift and an arrow move a unit" says "(0.05 , 1)"
press space
expect "a miss says so" says "線の上ではありません"
press Shift+Down
expect "back on the line" says "(0.05 , 0)"
press Left
expect "a pixel left" says "(0 , 0)"
press space
expect "a counted point says the count" says "数えた点 1 個"

# --- the course, problem 1 ---
press Shift+Tab Shift+Tab Shift+Tab
expect "Shift+Tab reaches the course button" says "練習問題 push button"
press Return
expect "the course says the problem's equation and the points needed" says "練習問題 1: y = x、あと 5 点"
press Tab Tab Tab
expect "the plane says the problem on focus" says "練習問題 1: y = x、あと 5 点"
# Where Am I is keypad Enter: it must not click on the plane, or the first
# point below would be the second.
press KP_Enter
expect "Where Am I on the plane says the problem" says "練習問題 1: y = x"
for n in 1 2 3 4; do
    press space
    expect "point $n is counted aloud" says "数えた点 $n 個"
    press Shift+Right Shift+Up
    expect "the cursor goes a unit on along y = x" says "($n , $n)"
done
press space
expect "the fifth point solves the problem" says "数えた点 5 個  正解！ 得点 1"
# Flat review (the keypad's 7 and 9: line up and down) from the top of the
# window down reaches the problem's picture and the result.
press KP_8 KP_7 KP_7 KP_7 KP_7 KP_7 KP_7 KP_7 KP_7 KP_7 KP_7 KP_7 KP_7 KP_7 KP_7 KP_7
press KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9 KP_9
expect "flat review reads the problem's picture" says -x "y = x"
expect "flat review reads the result" says "結果: 正解！"
press Shift+Tab Shift+Tab
expect "Shift+Tab from the plane reaches the next-problem button" says "次の問題 push button"
press Return
expect "the next problem puts the focus on the plane" says "座標平面 image"
expect "the plane says the new problem" says "練習問題 2: y = 2 x、あと 5 点"
press Tab
expect "Tab from the plane back to the first field" says "y = a x の比例定数 a"

orca_stop
expect_quit_by_owari
xsession_finish
