#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# 色の変更 as a screen reader meets it: a list of the named colours, each
# item named in words for the voice; Down and Return choose the next one,
# and the choice is told. Every key from the keyboard.
# Skips (exit 77) only when no session bus or accessibility bus can start.
# Usage: realwindow_colors.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_colors.sh path/to/zuvela}
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/a11ywindow.sh
. "$here/a11ywindow.sh"
xsession_start

app_start 'zuvela\.exe' "$app"


a11y_listen $((120 * XSESSION_PATIENCE))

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
expect "the choice is told: the next graph is red" a11y_heard "accessible-name" "あか"
a11y_stop_listening

xsession_finish
