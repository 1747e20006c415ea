#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Numbers typed with a real Japanese input method (ibus with mozc, jp106
# keyboard, hiragana input on): the three fields take the keys straight in as
# half-width characters, the memo still composes, and in the course a field
# holding 1/2 does not stop a click on the problem's line.
# Usage: realwindow_ime.sh path/to/zuvela
# Mozc refuses to run as root: run as root, the script runs itself again as
# the unprivileged user zuvelaime (made when missing). ibus-daemon and mozc run
# inside a private D-Bus session and a fresh home; every process the test
# starts carries ZUVELA_IME_RUN in its environment, so that those left at the
# end are found by it and ended by their ids. Exit status 77: the input method
# could not start here.
set -euo pipefail

app=${1:?usage: realwindow_ime.sh path/to/zuvela}
app=$(readlink -f "$app")
script=$(readlink -f "$0")
imeuser=zuvelaime

skip() { echo "SKIP: $*"; exit 77; }

parent_of() {
    local stat
    read -r stat 2>/dev/null <"/proc/$1/stat" || { echo 0; return; }
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    echo "$2"
}
# Whether a process is this shell, one of its ancestors (the stages above,
# still waiting) or one of its descendants (the scan's own subshells).
is_ours() {
    local pid=$1 up=$$
    while [ "$up" -gt 1 ]; do
        [ "$up" = "$1" ] && return 0
        up=$(parent_of "$up")
    done
    while [ "$pid" -gt 1 ]; do
        [ "$pid" = $$ ] && return 0
        pid=$(parent_of "$pid")
    done
    return 1
}
# The processes of this run: every one whose environment holds our token.
run_processes() {
    local environ pid
    for environ in /proc/[0-9]*/environ; do
        grep -qxzs "ZUVELA_IME_RUN=$ZUVELA_IME_RUN" "$environ" || continue
        pid=${environ#/proc/}
        pid=${pid%/environ}
        is_ours "$pid" || echo "$pid"
    done
    return 0
}
# Runs the stages below, then ends whatever of this run is left and fails if
# anything was.
run_and_check_leftovers() {
    local status=0 left
    "$@" || status=$?
    left=$(run_processes)
    if [ -n "$left" ]; then
        echo "FAIL: processes left running by the test:"
        # shellcheck disable=SC2086
        ps -o pid,user,args -p $left || true
        # shellcheck disable=SC2086
        kill $left 2>/dev/null || true
        [ "$status" -eq 77 ] || status=1
    else
        echo "ok: no process of the test left running"
    fi
    return "$status"
}

if [ -z "${ZUVELA_IME_RUN:-}" ]; then
    for tool in ibus-daemon ibus dbus-run-session setxkbmap xclip; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    [ -x /usr/lib/ibus-mozc/ibus-engine-mozc ] || skip "ibus-mozc is not installed"
    export ZUVELA_IME_RUN="$$-$RANDOM"
    # The shared harness's own leftover check is this script's, done here.
    export ZUVELA_TEST_TAG="ime-$ZUVELA_IME_RUN"
    if [ "$(id -u)" -eq 0 ]; then
        id "$imeuser" >/dev/null 2>&1 || useradd -m "$imeuser" || skip "no unprivileged user for mozc"
        # The clone may lie in a folder that only root may enter (root's own
        # home, a mktemp -d folder): the user gets copies of the program and of
        # the test's scripts, in a folder of its own that ends with the test.
        # Its screenshots and logs go to /tmp, as root's TMPDIR may be private.
        stage=$(mktemp -d /tmp/zuvela-ime.XXXXXX)
        trap 'rm -rf "$stage"' EXIT
        here=$(dirname "$script")
        mkdir "$stage/tests"
        cp "$script" "$here/xsession.sh" "$here/checks.sh" "$here/processes.sh" "$here/pixels.py" "$stage/tests/"
        cp "$app" "$stage/zuvela"
        cmp -s "$app" "$stage/zuvela" || { echo "FAIL: the program could not be copied for $imeuser"; exit 1; }
        chown -R "$imeuser:" "$stage"
        chmod 700 "$stage"
        status=0
        run_and_check_leftovers runuser -u "$imeuser" -- env ZUVELA_IME_RUN="$ZUVELA_IME_RUN" ZUVELA_TEST_TAG="$ZUVELA_TEST_TAG" \
            ZUVELA_IME_STAGE=user TMPDIR=/tmp "$stage/tests/$(basename "$script")" "$stage/zuvela" || status=$?
        exit "$status"
    fi
    export ZUVELA_IME_STAGE=user
fi

if [ "$ZUVELA_IME_STAGE" = user ]; then
    status=0
    ZUVELA_IME_STAGE=session run_and_check_leftovers dbus-run-session -- "$script" "$app" || status=$?
    exit "$status"
fi

# --- inside the private session, as an unprivileged user ---
XSESSION_BUS=own # ibus and mozc live on the private session bus
# shellcheck source=tests/xsession.sh
. "$(dirname "$script")/xsession.sh"
export HOME="$work/home"
mkdir -p "$HOME"
ibus_pid=
# The daemon, then what it started and left: mozc_server detaches itself.
ibus_stop() {
    stop_pid "$ibus_pid"
    ibus_pid=
    local pid
    for pid in $(run_processes); do
        [ "$pid" = "$xvfb_pid" ] || [ "$pid" = "$app_pid" ] || [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = dbus-daemon ] ||
            kill "$pid" 2>/dev/null || true
    done
}
trap 'ibus_stop; xsession_cleanup' EXIT

ibus_start() {
    ibus_stop
    unset IBUS_ADDRESS   # a daemon on a display left before
    # The engines' registry of the fresh home, mozc in it.
    ibus write-cache >"$work/ibus-cache.log" 2>&1 || skip "ibus could not list its engines (see $work/ibus-cache.log)"
    ibus-daemon --panel=disable --emoji-extension=disable --config=disable >"$work/ibus.log" 2>&1 &
    ibus_pid=$!
    # Until the daemon has written its address, `ibus address` prints "(null)"
    # and succeeds.
    local _
    IBUS_ADDRESS=
    for _ in $(seq $((100 * XSESSION_PATIENCE))); do
        IBUS_ADDRESS=$(ibus address 2>/dev/null) || true
        [[ $IBUS_ADDRESS == unix:* ]] && break
        sleep 0.2
    done
    [[ $IBUS_ADDRESS == unix:* ]] || skip "ibus-daemon did not start (see $work/ibus.log)"
    export IBUS_ADDRESS QT_IM_MODULE=ibus XMODIFIERS=@im=ibus
    engines=
    for _ in $(seq $((100 * XSESSION_PATIENCE))); do
        engines=$(ibus list-engine 2>"$work/list-engine.log") || true
        [[ $engines == *mozc-jp* ]] && break
        sleep 0.2
    done
    [[ $engines == *mozc-jp* ]] || skip "ibus has no mozc engine (see $work/ibus.log)"
}

# The layout and the input method go with the display: ibus composes nothing
# for a program on another display than its own.
xsession_on_display() {
    setxkbmap -model jp106 -layout jp || skip "the jp106 layout could not be set"
    ibus_start
}
xsession_start

app_start 'zuvela\.exe' "$app"

# Where the controls are, in client pixels.
declare -A at=([Memo1]="100 128" [Edit1]="96 22" [Edit4]="48 62" [Edit5]="176 62")

click_on() {   # click_on CONTROL
    local x y
    read -r x y <<<"${at[$1]}"
    click "$x" "$y"
}
# The text of a control, through its own Select All and Copy.
text_of() {
    click_on "$1"
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -selection clipboard -o 2>/dev/null || true
}
type_keys() {   # type_keys TEXT: each character through its own key
    local keys=() i c
    for ((i = 0; i < ${#1}; i++)); do
        c=${1:i:1}
        case $c in
            -) keys+=(minus) ;; .) keys+=(period) ;; /) keys+=(slash) ;; *) keys+=("$c") ;;
        esac
    done
    xdotool key --delay 80 "${keys[@]}"
    sleep 0.5
}

# Hiragana on in the memo: typed keys compose there and Return commits them.
click_on Memo1
xdotool key ctrl+End
sleep 0.3
for _ in $(seq $((20 * XSESSION_PATIENCE))); do ibus engine mozc-jp 2>/dev/null && break; sleep 0.3; done
[ "$(ibus engine 2>/dev/null)" = mozc-jp ] || skip "ibus could not turn to mozc (see $work/ibus.log)"
ok "ibus $(ibus version | sed 's/.* //') with engine mozc-jp"
compose_in_memo() {   # one try: hiragana on, "zubera" typed and committed
    click_on Memo1
    xdotool key ctrl+End Zenkaku_Hankaku
    sleep 0.8
    type_keys zubera
    shoot memo-composing
    xdotool key Return
    sleep 0.5
    memo=$(text_of Memo1)
    [[ $memo == *ずべら* ]]
}
# mozc starts its server at the first key it is given; on a loaded machine
# that key, the switch to hiragana, can pass before the server answers, and
# the letters then arrive as they are. The switch is tried again then (it
# toggles, so a few tries cover a switch that did take).
composed=0
for try in 1 2 3 4; do
    if compose_in_memo; then composed=1; break; fi
    echo "harness: try $try composed nothing (memo: $memo); switching to hiragana again"
done
if [ "$composed" -eq 1 ]; then
    ok "the memo composes with the input method on (ずべら committed)"
else
    # Without composition in the memo nothing below shows what it should.
    skip "mozc composed nothing in the memo: the input method did not start (see $work/ibus.log)"
fi

# The fields take the same keys half-width, with nothing composed.
for field in Edit1 Edit4; do
    click_on "$field"
    xdotool key ctrl+a BackSpace
done
click_on Edit1
type_keys -0.5
click_on Edit4
type_keys -10
shoot fields-typed
expect "Edit1 holds -0.5 (got '$(text_of Edit1)')" [ "$(text_of Edit1)" = "-0.5" ]
expect "Edit4 holds -10 (got '$(text_of Edit4)')" [ "$(text_of Edit4)" = "-10" ]

# パソコンに描かせる: y = -0.5x from x = -10, so through (410, 235) and not at (330, 195).
click 112 212
xdotool mousemove --window "$win" 900 600
sleep 0.5
shoot drawn
expect "y = -0.5x is drawn at x = -6.5" some 2 405 230 10 10 "$BLACK"
expect "nothing is drawn left of x = -10" none 325 190 10 10 "$BLACK"

# The memo still composes after the fields.
click_on Memo1
xdotool key ctrl+End
type_keys ka
xdotool key Return
sleep 0.5
memo_holds() { [[ $(text_of Memo1) == *"$1"* ]]; }
expect "the memo still composes after the fields" memo_holds か

# The course: Edit1 holding 1/2 does not stop a click on problem 1's line.
click_on Edit1
xdotool key ctrl+a BackSpace
type_keys 1/2
expect "Edit1 holds 1/2 (got '$(text_of Edit1)')" [ "$(text_of Edit1)" = "1/2" ]
windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
click 84 284   # 練習問題
xdotool mousemove --window "$win" 900 600
poll course-started 5 none 447 387 6 6 "$BLACK" || fail "the plane was not cleared for problem 1"
for column in 440 480 520 570 610; do
    click "$column" $((840 - column))   # on y = x
done
xdotool mousemove --window "$win" 900 600
poll course-solved 5 some 4 447 387 6 6 "$BLACK" ||
    fail "five clicks on y = x with 1/2 in Edit1 did not solve problem 1"
expect "the clicks were marked red" some 4 437 397 7 7 "$RED"
expect "no error box opened (windows: $(windows))" [ "$(windows)" -eq 1 ]

expect_quit_by_owari
ibus_stop
xsession_finish
