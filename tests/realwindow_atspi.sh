#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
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

# shellcheck source=tests/a11ywindow.sh
. "$here/a11ywindow.sh"
xsession_start

app_start 'zuvela\.exe' "$app"

# --- the tree ---
tree=
# A dump that dies from a signal or loses the bus says nothing of the program:
# it is tried once more, and then reported as a failure of the harness.
dump_broke() { [ "$1" -ge 128 ] || grep -qiE "couldn't connect|connection (closed|refused)|disconnected" "$2"; }
dump() {   # dump NAME: the tree as the bus gives it now
    tree="$work/$1.tree"
    local try status
    for try in 1 2; do
        status=0
        "$python" "$here/atspi_dump.py" tree $((20 * XSESSION_PATIENCE)) >"$tree" 2>"$work/$1.err" || status=$?
        dump_broke "$status" "$work/$1.err" || return 0
        cp "$work/$1.err" "$work/$1.err.$try"
        echo "harness: the tree dump $1 broke (status $status, try $try; see $work/$1.err.$try)"
    done
    harness_failure "the accessibility tree could not be read twice running (see $work/$1.err.*)"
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
# A picture is drawn only when its problem comes on show: until then it is an
# empty label, hidden, that still carries the equation.
expect "picture 7 reads as its picture, y = 2/3 x (hidden before the course)" has label "y = 2/3 x" "練習問題 7 の式" hidden

# --- announcements while the student works ---
a11y_listen $((120 * XSESSION_PATIENCE))
xdotool mousemove --window "$win" 541 290
sleep 0.3
click 84 284   # 練習問題
sleep 0.5

# --- the course's first problem ---
dump course
expect "picture 1 is shown and reads y = x" has image "y = x" "練習問題 1 の式" showing
expect "the plane says the problem under way and the points still needed" \
    has image "座標平面" "x は -13 から 13、y は -13 から 14。練習問題 1: y = x、あと 5 点。得点 0。数えた点 0 個。"
expect "the read-out names the pointer's position" has label "ポインターの位置: (0.05 , 0.5)"
expect "the panel names the course" has label "基本問題" "練習中のコース" showing
expect "the panel reads the place in the course in words" has label "15 問中 1 問目" "いま解いている問題" showing
expect "the panel reads the points still needed" has label "あと 5 点" "この問題を解くのに、あと何点要るか" showing

# --- a click off the line: the visible sign, on the screen only ---
SIGN=255,140,0
frame_x=500 frame_y=14   # on the frame round the plane
# The sign shows for half a second after each beep; on a loaded machine a
# screenshot can take longer than that, so clicks go on, each one showing the
# sign anew, until a screenshot has caught it.
xdotool mousemove --window "$win" 600 200
while :; do xdotool click 1; sleep 0.4; done &
clicker=$!
expect "a click off the line shows the orange frame" poll sign_on 10 is "$frame_x" "$frame_y" "$SIGN"
expect "the cross marks the clicked pixel" some 5 592 192 17 17 "$SIGN"
stop_pid "$clicker"
expect "the sign is gone by itself" poll sign_off 10 none 0 0 850 598 "$SIGN"
expect "no red mark where the click beeped" none 590 190 21 21 "$RED"

expect "the read-out's change was announced" a11y_heard "accessible-name" "ポインターの位置: (0.05 , 0.5)"
expect "the plane's change was announced" a11y_heard "accessible-description" "練習問題 1: y = x、あと 5 点"
expect "the beep's sign was announced as a showing alert" a11y_heard "state-changed:showing" $'alert	せんの うえでは ありません'
# Qt says only "showing"; a reader that met the picture hidden needs "visible" too.
expect "the shown picture was announced as visible" a11y_heard "state-changed:visible" $'image	y = x'
a11y_stop_listening

xsession_finish
