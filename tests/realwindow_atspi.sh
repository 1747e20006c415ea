#!/bin/bash
# A screen reader's view of zuvela in a real X window: on a private D-Bus
# session with its own accessibility (AT-SPI) bus, the program's tree must
# name the three fields, the coordinate plane and the problem pictures, the
# plane's description must follow the exercise, and changes must be
# announced on the bus. Also the visible sign of a beep, on the screen.
# Skips (exit 77) only when no session bus or accessibility bus can start.
# Usage: realwindow_atspi.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_atspi.sh path/to/zuvela}
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)

# The test runs again inside a session bus of its own, so it never talks to
# (or depends on) the desktop's bus.
if [ -z "${ZUVELA_ATSPI_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is not installed"; exit 1; }
    started=$(mktemp)
    status=0
    ZUVELA_ATSPI_SESSION=$started dbus-run-session -- "$0" "$@" || status=$?
    if [ ! -s "$started" ]; then
        rm -f "$started"
        echo "SKIP: no private D-Bus session bus could be started (dbus-run-session: status $status)"
        exit 77
    fi
    rm -f "$started"
    exit "$status"
fi
echo started >"$ZUVELA_ATSPI_SESSION"

launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "FAIL: at-spi2-core is not installed ($launcher)"; exit 1; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }
command -v dbus-send >/dev/null || { echo "FAIL: dbus-send is not installed"; exit 1; }

# shellcheck source=tests/xsession.sh
. "$here/xsession.sh"
launcher_pid=
listener_pid=
trap 'stop_pid "$listener_pid"; stop_pid "$launcher_pid"; xsession_cleanup' EXIT

xsession_start

# --- the accessibility bus ---
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
launcher_pid=$!
bus_up=
for _ in $(seq 50); do
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >"$work/a11y-address" 2>/dev/null; then
        bus_up=1
        break
    fi
    sleep 0.2
done
if [ -z "$bus_up" ]; then
    echo "SKIP: the accessibility bus did not start within 10 s (see $work/at-spi.log)"
    failures=1 # keep the logs
    exit 77
fi
ok "accessibility bus at $(grep -o 'unix:[^"]*' "$work/a11y-address" | head -n1)"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
app_start 'zuvela\.exe' "$app"

# --- the tree ---
tree=
dump() {   # dump NAME: the tree as the bus gives it now
    tree="$work/$1.tree"
    "$python" "$here/atspi_dump.py" tree 20 >"$tree" 2>"$work/$1.err" || true
}
# has ROLE NAME [DESCRIPTION [showing|hidden]]: an object with exactly these fields
has() {
    sed 's/^ *//' "$tree" | awk -F'\t' -v r="$1" -v n="$2" -v d="${3-}" -v s="${4-}" -v given="$#" '
        $1 == r && $2 == n && (given < 3 || $3 == d) && (given < 4 || $4 == s) { found = 1 }
        END { exit !found }'
}

dump start
expect "the window is a frame named by its title" has frame "比例のグラフ   zuvela.exe"
expect "Edit1 is named for the constant a" has text "y = a x の比例定数 a" "空欄なら 1。分数は小数に直して入力"
expect "Edit4 is named for the left end" has text "x の範囲の左端" "空欄なら -13"
expect "Edit5 is named for the right end" has text "x の範囲の右端" "空欄なら 13"
expect "the plane is an image named 座標平面 that says what is on it" \
    has image "座標平面" "x は -13 から 13、y は -13 から 14。グラフはありません。数えた点 0 個。" showing
expect "the score reads 得点: 0" has label "得点: 0"
expect "picture 7 reads as its picture, y = 2/3 x (hidden before the course)" has image "y = 2/3 x" "練習問題 7 の式" hidden

# --- announcements while the student works ---
"$python" "$here/atspi_dump.py" events 120 >"$work/events.txt" 2>"$work/events.err" &
listener_pid=$!
for _ in $(seq 50); do grep -q '^listening' "$work/events.txt" && break; sleep 0.2; done
expect "the event listener is ready" grep -q '^listening' "$work/events.txt"
xdotool mousemove --window "$win" 541 290
sleep 0.3
click 84 284   # 練習問題
sleep 0.5

# --- the course's first problem ---
dump course
expect "picture 1 is shown and reads y = x" has image "y = x" "練習問題 1 の式" showing
expect "the plane says a problem is under way" \
    has image "座標平面" "x は -13 から 13、y は -13 から 14。練習問題 1 に取り組み中。得点 0。数えた点 0 個。"
expect "the read-out names the pointer's position" has label "ポインターの位置: (0.05 , 0.5)"

# --- a click off the line: the visible sign, on the screen only ---
SIGN=255,140,0
frame_x=500 frame_y=14   # on the frame round the plane
signed() { click 600 200; shoot sign; is "$frame_x" "$frame_y" "$SIGN"; }
expect "a click off the line shows the orange frame" poll sign_on 10 signed
expect "the cross marks the clicked pixel" some 5 592 192 17 17 "$SIGN"
expect "the sign is gone by itself" poll sign_off 10 none 0 0 850 598 "$SIGN"
expect "no red mark where the click beeped" none 590 190 21 21 "$RED"

# evt EVENT TEXT: the listener heard EVENT on an object whose line holds TEXT
heard() { grep -F -- "$1" "$work/events.txt" | grep -qF -- "$2"; }
evt() {
    local _
    for _ in $(seq 50); do heard "$@" && return 0; sleep 0.2; done
    return 1
}
expect "the read-out's change was announced" evt "accessible-name" "ポインターの位置: (0.05 , 0.5)"
expect "the plane's change was announced" evt "accessible-description" "練習問題 1 に取り組み中"
expect "the beep's sign was announced as a showing alert" evt "state-changed:showing" $'alert	線の上ではありません'
stop_pid "$listener_pid"
listener_pid=

xsession_finish
