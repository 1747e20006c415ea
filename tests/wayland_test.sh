#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs zuvela as a native Wayland client of Weston.
#  1. Headless Weston: the program starts with QT_QPA_PLATFORM=wayland, names
#     its desktop file as app_id, stays alive, and Weston's screenshot shows
#     its window with the grid.
#  2. Weston inside Xvfb (its X11 backend, which has a pointer that xdotool
#     drives; the headless one has no input device): a click on 終わり ends the
#     program with exit status 0.
# Usage: wayland_test.sh path/to/zuvela app-id
set -euo pipefail

app=${1:?usage: wayland_test.sh path/to/zuvela app-id}
app_id=${2:?usage: wayland_test.sh path/to/zuvela app-id}
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"
# shellcheck source=tests/processes.sh
. "$(dirname "$0")/processes.sh"
need_tools weston weston-screenshooter Xvfb xdpyinfo xdotool import convert

work=$(mktemp -d "${TMPDIR:-/tmp}/wayland.XXXXXX")
pids=()
# No session bus: neither Weston nor the program may autolaunch one.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"

stop() {    # stop PID: end a process this script started and reap it
    if kill "$1" 2>/dev/null; then wait "$1" 2>/dev/null || true; fi
}
cleanup() {
    local pid
    for pid in "${pids[@]}"; do stop "$pid"; done
    if [ "$failures" -eq 0 ] && [ "${WAYLAND_TEST_KEEP:-0}" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "screenshots and logs kept in $work"
    fi
}
trap cleanup EXIT


WINDOW=210,240,255
GRID=0,128,0
AXIS=0,0,255

# --- pixel helpers on the screenshot $shot; client coordinates are offset
# by the client area's corner ($cx,$cy) on the screen ---
shot=
cx=0
cy=0
rgb() {     # rgb X Y -> "r,g,b" of client pixel (X,Y)
    convert "$shot" -crop "1x1+$((cx + $1))+$((cy + $2))" +repage -alpha off -depth 8 txt:- |
        sed -nE '2s/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/p'
}
is() { [ "$(rgb "$1" "$2")" = "$3" ]; }
# The client area is the bottom of the bounding box of the window colour: the
# form's background reaches all four of its edges, and above it only the
# title bar that Qt draws on Wayland may have that colour.
find_client() {
    local box cw ch
    box=$(convert "$shot" -alpha off -fill black +opaque "rgb($WINDOW)" -fill white -opaque "rgb($WINDOW)" \
        -trim -format '%w %h %X %Y' info: 2>/dev/null) || return 1
    read -r cw ch cx cy <<<"${box//+/}"
    cy=$((cy + ch - 598))
    [ "$cw" = 850 ] && [ "$ch" -ge 598 ] && [ "$ch" -le 650 ]
}

# start_weston NAME ARGS...: Weston on its own socket and runtime folder
start_weston() {
    local name=$1; shift
    export XDG_RUNTIME_DIR="$work/$name-runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY="zuvela-$name"
    weston --socket="$WAYLAND_DISPLAY" --idle-time=0 "$@" >"$work/$name-weston.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || die "Weston ($name) did not start (see $work/$name-weston.log)"
    ok "Weston ($name) on $WAYLAND_DISPLAY"
}

# start_app NAME: the program on the current Weston, protocol log in NAME-app.log
# A sanitized program records each allocation's whole stack: Mesa's driver has
# no frame pointers, and the fast unwinder stops in it, short of the Mesa EGL
# frames that tools/lsan.supp names (see there why).
app_pid=
start_app() {
    QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0" \
        "$app" >"$work/$1-app.log" 2>&1 &
    app_pid=$!
    pids+=("$app_pid")
}

unset DISPLAY

# --- 1. headless Weston ---
# The debug option lets weston-screenshooter read the output; the pixman
# renderer gives the headless output pixels to read.
start_weston headless --backend=headless-backend.so --use-pixman --width=1280 --height=1024 --debug
start_app headless
for _ in $(seq 100); do
    grep -q 'set_app_id' "$work/headless-app.log" && break
    kill -0 "$app_pid" 2>/dev/null || die "zuvela exited early on Wayland (see $work/headless-app.log)"
    sleep 0.2
done
seen=$(sed -nE 's/.*xdg_toplevel@[0-9]+\.set_app_id\("([^"]*)"\).*/\1/p' "$work/headless-app.log" | tail -n1)
expect "app_id on the protocol is the desktop file's name ($app_id), got '$seen'" [ "$seen" = "$app_id" ]
expect "window title on the protocol is '比例のグラフ   zuvela.exe'" \
    grep -q 'set_title("比例のグラフ   zuvela.exe")' "$work/headless-app.log"

mkdir "$work/shots"
found=
for _ in $(seq 20); do
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && timeout 10 weston-screenshooter) || true
    shot=$(find "$work/shots" -name '*.png' | head -n1)
    if [ -n "$shot" ] && find_client; then found=1; break; fi
    sleep 0.5
done
[ -n "$found" ] || die "no 850x598 client area in Weston's screenshot (${shot:-none taken})"
mv "$shot" "$work/headless.png"
shot="$work/headless.png"
ok "client area 850x598 at ($cx,$cy) in Weston's screenshot"
expect "grid line at (300,100)"                         is 300 100 "$GRID"
expect "window colour at (290,110) inside a grid square" is 290 110 "$WINDOW"
expect "grid corners (280,20) and (799,560)"            eval "is 280 20 $GRID && is 799 560 $GRID"
expect "x axis rows 299 and 300 at column 600"          eval "is 600 299 $AXIS && is 600 300 $AXIS"
expect "y axis columns 539 and 540 at row 450"          eval "is 539 450 $AXIS && is 540 450 $AXIS"
expect "zuvela still running on Wayland" kill -0 "$app_pid"

# --- 2. Weston's X11 backend in Xvfb: close with 終わり ---
# A server that a client cannot reach is started again, a bounded number of times.
xvfb_reachable=
for try in 1 2 3 4; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.$try.log" 2>&1 &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    if [ -s "$work/display" ]; then
        export DISPLAY=":$(head -n1 "$work/display")"
        for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && { xvfb_reachable=1; break; }; sleep 0.2; done
    fi
    [ -n "$xvfb_reachable" ] && break
    echo "harness: Xvfb try $try could not be reached; starting again"
    stop "$xvfb_pid"
done
if [ -z "$xvfb_reachable" ]; then
    echo "HARNESS FAILURE (not a check): Xvfb could not be reached in 4 tries (see $work/xvfb.*.log)"
    failures=$((failures + 1))
    exit 3
fi
start_weston nested --backend=x11-backend.so --use-pixman --width=1100 --height=900
outwin=
for _ in $(seq 100); do
    outwin=$(xdotool search --onlyvisible --class weston 2>/dev/null | head -n1) || true
    [ -n "$outwin" ] && break
    sleep 0.1
done
[ -n "$outwin" ] || die "no Weston window on $DISPLAY"
# The pointer enters Weston's window from outside: a window mapped under the
# pointer was at times not told of its moves, so Weston kept its pointer at its
# corner and the clicks below opened its panel's terminal.
xdotool mousemove 1270 1010
sleep 0.3
xdotool mousemove --window "$outwin" 550 450
sleep 0.3
start_app nested
found=
for _ in $(seq 50); do
    shot="$work/nested.png"
    import -window "$outwin" "$shot" 2>/dev/null && find_client && { found=1; break; }
    kill -0 "$app_pid" 2>/dev/null || die "zuvela exited early on nested Weston (see $work/nested-app.log)"
    sleep 0.3
done
[ -n "$found" ] || die "the program's window did not appear on nested Weston (see $shot)"
ok "client area 850x598 at ($cx,$cy) on nested Weston"

# A held key presses once: Qt repeats a held key itself on Wayland. Three
# copies of y = x (Edit1 starts with 1), 消す takes one back and gets the
# focus, Return held 1.5 s takes back one more: the line stays.
nested_click() { xdotool mousemove --window "$outwin" $((cx + $1)) $((cy + $2)) click 1; sleep 0.3; }
for _ in 1 2 3; do nested_click 112 212; done   # パソコンに描かせる
nested_click 160 244                            # 消す
xdotool keydown Return; sleep 1.5; xdotool keyup Return; sleep 0.3
xdotool mousemove --window "$outwin" $((cx + 700)) $((cy + 500)); sleep 0.2
xdotool mousemove --window "$outwin" $((cx + 702)) $((cy + 502)); sleep 0.5   # repaints the graphs
line_shown() {   # line_shown NAME: whether y = x shows at columns 600 and 700
    import -window "$outwin" "$work/$1.png"
    local c n=0
    for c in 600 700; do
        [ "$(convert "$work/$1.png" -crop "1x9+$((cx + c))+$((cy + 300 - (c - 540) - 4))" +repage \
            -depth 8 txt:- | grep -c '#000000')" -ge 2 ] && n=$((n + 1))
    done
    [ "$n" -eq 2 ]
}
expect "Return held on 消す took back one graph of two on Wayland (y = x still drawn)" line_shown held
xdotool key Return; sleep 0.3                   # a press of its own takes back the last
xdotool mousemove --window "$outwin" $((cx + 700)) $((cy + 500)); sleep 0.5
expect "Return pressed once more took back the last copy" eval "! line_shown pressed"

xdotool mousemove --window "$outwin" $((cx + 828)) $((cy + 20)) click 1
# A sanitized program on a loaded machine takes a while to end.
for _ in $(seq 200); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$app_pid" 2>/dev/null; then
    fail "program still running 40 s after a click on 終わり"
else
    status=0; wait "$app_pid" || status=$?
    expect "終わり closed the program with exit status 0 (got $status)" [ "$status" -eq 0 ]
fi

for pid in "${pids[@]}"; do stop "$pid"; done
pids=()
check_no_leftovers

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all Wayland checks passed"
