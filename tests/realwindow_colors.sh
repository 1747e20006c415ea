#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# 色の変更 as a screen reader meets it: a list of the named colours, each
# item named in words for the voice; Down and Return choose the next one,
# and the choice is told. Every key from the keyboard.
# Skips (exit 77) only when no session bus or accessibility bus can start.
# Usage: realwindow_colors.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_colors.sh path/to/zuvela}
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/a11ysession.sh
. "$here/a11ysession.sh"
a11y_session "$0" "$@"

# shellcheck source=tests/a11ywindow.sh
. "$here/a11ywindow.sh"
xsession_start

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
app_start 'zuvela\.exe' "$app"


"$python" "$here/atspi_dump.py" events $((120 * XSESSION_PATIENCE)) >"$work/events.txt" 2>"$work/events.err" &
listener_pid=$!
for _ in $(seq $((50 * XSESSION_PATIENCE))); do grep -q '^listening' "$work/events.txt" && break; sleep 0.2; done
expect "the event listener is ready" grep -q '^listening' "$work/events.txt"

click 64 244                         # 色の変更
expect "色の変更 opens a dialog" poll colors 10 a11y_dialog_open
a11y_dump colors
expect "the list is named for the graph's colour" a11y_has list "グラフの いろ"
expect "black, the colour in use, is an item read in words" a11y_has "list item" "くろ"
expect "red is an item read in words" a11y_has "list item" "あか"
expect "a colour near none is not offered (only the eighteen)" [ "$(grep -c $'list item\t' "$tree")" -eq 18 ]
chooser=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$win" | head -n1)
import -window "$chooser" "$work/colors.png" 2>/dev/null || true
xdotool windowfocus --sync "$chooser" 2>/dev/null || true
xdotool key --delay 150 Down Down Return
closed() { ! a11y_dialog_open; }
expect "Return chooses and closes the list" poll closed 10 closed
heard() { grep -F -- "$1" "$work/events.txt" | grep -qF -- "$2"; }
evt() {
    local _
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do heard "$@" && return 0; sleep 0.2; done
    return 1
}
expect "the choice is told: the next graph is red" evt "accessible-name" "あか"
stop_pid "$listener_pid"
listener_pid=

xsession_finish
