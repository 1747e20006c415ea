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
    echo 'LogLevel 5' # 5 logs each message queued, with its text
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
# Qt's accessibility bridge keeps each key it hands the screen reader until
# the reader answers, and frees it then; a key whose answer has not come when
# the program exits stays unfreed in Qt's own library. A loaded machine slows
# Orca's answers past the test's end, and the sanitized build would report
# that key (and its text) as a leak: for this test only, leaks allocated
# within Qt's GUI and core libraries are not reported (every other test still
# reports them).
if [ -n "${LSAN_OPTIONS:-}" ]; then
    supp=$(sed -n "s/.*suppressions='\([^']*\)'.*/\1/p" <<<"$LSAN_OPTIONS")
    { [ -n "$supp" ] && cat "$supp"; printf 'leak:libQt6Gui.so\nleak:libQt6Core.so\n'; } >"$work/lsan.supp"
    export LSAN_OPTIONS="suppressions='$work/lsan.supp':print_suppressions=0"
fi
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
expect "drawing says the graph just drawn" says "グラフ 1 ほんめ y = x x は マイナス 13 いじょう 13 いか くろ"
press Tab Tab
expect "the left end is read by its name on the first visit" says "x の範囲の左端"
press Tab
expect "the right end is read by its name on the first visit" says "x の範囲の右端"
expect "no label beside a field is read for it" eval '! spoken | grep -qxE "(y=|≦) text\."'
press Tab Tab Tab Tab Tab Tab Tab Tab
expect "Tab reaches the plane itself, an image named 座標平面" says "座標平面 image"
expect "the plane is not announced as the window" never "zuvela.exe frame"
press Right
expect "an arrow says the cursor's position" says "x 0 てん 0 5 y 0"
press Shift+Up
expect "Shift and an arrow move a unit" says "x 0 てん 0 5 y 1"
press space
expect "a miss says so" says "せんの うえでは ありません"
press Shift+Down
expect "back on the line" says "x 0 てん 0 5 y 0"
press Left
expect "a pixel left" says "x 0 y 0"
press space
expect "a counted point says the count" says "notification 1 こ"

# --- the commands that take back and colour: each says what it did ---
press Shift+Tab Shift+Tab Shift+Tab Shift+Tab Shift+Tab
expect "Shift+Tab reaches 自分で描いた点を消す" says "自分で描いた点を消す"
press Return
expect "自分で描いた点を消す says the points are gone and none counted" says "notification じぶんで かいた てんを けしました 0 こ"
press Shift+Tab
expect "Shift+Tab reaches 色の変更" says "色の変更 push button"
press Return
expect "色の変更 opens the list of colours" says "dialog"
expect "the list reads its colour in words, black first" says "くろ"
# Return accepts the colour on show, black, the list's first.
press Return
expect "the colour chosen is told with the graph it goes to" says "notification グラフ 1 ほんめの いろは くろ"
# With no window manager the closed dialog leaves the keyboard to no window.
xdotool windowfocus --sync "$win"
press Shift+Tab
expect "Shift+Tab reaches 消す" says "消す push button"
press Return
expect "消す says the graph it took back, with its equation" says "notification グラフ 1 ほんめ y = x を けしました"

# --- the course, problem 1 ---
press Tab Tab Tab Tab
expect "Tab from 消す reaches the course button" says "練習問題 push button"
press Return
expect "the course says the problem's equation and the points needed" says "もんだい 1 y = x あと 5 こ"
press Tab Tab Tab
expect "the plane says the problem on focus" says "練習問題 1: y = x、あと 5 点"
# Where Am I is keypad Enter: it must not click on the plane, or the first
# point below would be the second.
press KP_Enter
expect "Where Am I on the plane says the problem" says "練習問題 1: y = x"
for n in 1 2 3 4; do
    press space
    expect "point $n is counted aloud" says "notification $n こ"
    press Shift+Right Shift+Up
    expect "the cursor goes a unit on along y = x" says "x $n y $n"
done
press space
expect "the fifth point solves the problem" says "5 こ  せいかい とくてん 1"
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
expect "Tab from the plane reaches the switch to y = a/x, a check box" says "反比例 y = a/x check box not checked"
press space
expect "Space checks the switch, and Orca says so" says -x "checked"
press space
press Tab
expect "Tab from the switch to the first field" says "y = a x の比例定数 a"

# 終わり during the course asks first; Escape keeps the course.
for _ in 1 2 3; do
    press Tab
    says "終わり push button" && break
done
expect "Tab reaches 終わり" says "終わり push button"
press Return
expect "終わり asks before it ends the course" says "終わりにしますか"
press Escape
expect "Escape keeps the course and the window" eval 'sleep 1; alive'

# What the voice was given for every note of the run (positions, counts,
# commands, problems): speech-dispatcher logs each message it queues; none
# holds what the Japanese voice drops or names aloud.
speechd_log=$work/speechd/speech-dispatcher.log
# notes: the notifications' texts, one a line, without the log's time stamps and SSML marks
notes() {
    grep -a 'Queueing message |<speak>' "$speechd_log" |
        sed -e 's/.*Queueing message |//' -e 's/| with priority.*//' -e 's/<[^>]*>//g' | grep -a '^notification '
}
expect "speech-dispatcher logs the notes it was given" eval 'notes | grep -qxF "notification x 0 てん 0 5 y 1."'
unfit='≦|！|：|:|、|。|[0-9][.,][0-9]'
expect "no note holds ≦, ！, ：, 、, 。 or a decimal point (got: $(notes | grep -aE "$unfit" | head -n3))" \
    eval '! notes | grep -qaE "$unfit"'

orca_stop
# The course is left with the mouse, so that 終わり asks nothing: a key typed
# while the accessibility bridge still waits for the stopped screen reader's
# answer is kept by Qt until the answer comes, and at exit it is lost (the
# sanitized build reports it as a leak).
click 168 284   # やめる
expect_quit_by_owari
xsession_finish
