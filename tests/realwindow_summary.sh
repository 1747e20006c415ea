#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The student's summary at the end of a course, as a screen reader meets it:
# after the last point of a two-problem course, a dialog opens whose name
# says the problems solved, the time and the misses in words for the voice,
# with a table whose cells name each problem's equation, time and misses.
# Escape closes it and leaves the window as it was.
# Skips (exit 77) only when no session bus or accessibility bus can start.
# Usage: realwindow_summary.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_summary.sh path/to/zuvela}
here=$(cd "$(dirname "$0")" && pwd)

# shellcheck source=tests/a11ywindow.sh
. "$here/a11ywindow.sh"
xsession_start

rowOn() { echo $((300 - $2 * ($1 - 540))); }   # row of y = a x at column X: rowOn X a
course="$work/まとめの練習.zuvela"
cat >"$course" <<'TOML'
title = "まとめの練習"
points = 2
[[problem]]
a = 1
[[problem]]
a = "-1/2"
TOML

app_start 'zuvela\.exe' "$app" "$course"


click 84 284                         # 練習問題
sleep 0.5
click 600 200                        # a miss, off the line
click 480 "$(rowOn 480 1)"
click 600 "$(rowOn 600 1)"
expect "正解！ shown once the first problem is solved" poll solved 10 some 50 24 470 90 40 "$RED"
click 165 492                        # 次の問題
sleep 0.5
click 500 280                        # on y = -x/2
click 620 340
expect "a dialog opens when the course is over" poll summary 10 a11y_dialog_open

a11y_dump summary
expect "the dialog's name tells the whole course in words" \
    a11y_starts dialog "おしまい 2 もん ちゅう 2 もん せいかい じかん "
expect "the dialog's name counts the one miss" grep -q "まちがい 1 かい" "$tree"
expect "the headline is shown in the dialog" a11y_starts label "2 もん ちゅう 2 もん せいかい"
expect "the first problem's cell reads its equation, time and miss" \
    a11y_starts "table cell" "もんだい 1 y = x "
expect "the first problem's miss is named" grep -q "せんの うえでは ない 1 かい" "$tree"
expect "the second problem's cell reads its fraction in words" \
    a11y_starts "table cell" "もんだい 2 y = マイナス 2 ぶんの 1 x "
expect "the misses cell of the second problem says none" a11y_has "table cell" "まちがい なし"
summary=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$win" | head -n1)
import -window "$summary" "$work/summary-dialog.png" 2>/dev/null || true

xdotool windowfocus --sync "$summary" 2>/dev/null || true
xdotool key Escape
closed() { ! a11y_dialog_open; }
expect "Escape closes the summary" poll closed 10 closed
expect "the window still shows おしまい's score" poll score 10 some 10 0 0 850 598 "$BLACK"

xsession_finish
