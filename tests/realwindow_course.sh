#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs zuvela in a real X window with a course file on its command line: the
# title names the course, the practice button starts it, its interval limits
# the point check and the drawn line, its points end it. A bad file is told in
# the error box and the program carries on with the built-in course.
# Usage: realwindow_course.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_course.sh path/to/zuvela}
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"

rowOn() { echo $((300 - $2 * ($1 - 540))); }   # row of y = a x at column X: rowOn X a
# The course's progress on the panel, in client pixels: the title from the
# panel's left and "1 / 1" at its right in green on the row 513..527, and
# "あと 2 点" in teal at 479..504, where "正解！" comes.
PANEL_TEXT=0,128,0
TEAL=0,128,128
titleRow() { "$@" 32 513 100 15 "$PANEL_TEXT"; }
positionAtRight() { "$@" 153 513 40 15 "$PANEL_TEXT"; }
pointsNeeded() { "$@" 32 479 161 26 "$TEAL"; }
course="$work/窓の練習.zuvela"
cat >"$course" <<'TOML'
title = "窓の練習"
points = 2
[[problem]]
a = "１"
xmin = 0
xmax = 12
TOML

xsession_start
app_start 'zuvela\.exe' "$app" "$course"
title=$(xdotool getwindowname "$win")
expect "window title names the course (got $title)" [ "$title" = "比例のグラフ   zuvela.exe — 窓の練習" ]

# The picture's place on the panel (client 40,384, up to 157 x 80) is empty until the course starts.
poll start 10 is 300 100 "$GRID" || true
expect "no picture before the course starts" none 40 384 157 80 "$BLACK"
expect "no progress before the course starts" titleRow none
expect "no points needed before the course starts" pointsNeeded none
click 84 284                         # 練習問題
expect "the course's picture shown on the panel" poll picture 10 some 30 40 384 157 80 "$BLACK"
expect "the course's title on the panel" titleRow some 40
expect "its place in the course at the panel's right" positionAtRight some 8
expect "the points still needed where the result comes" pointsNeeded some 40

click 480 "$(rowOn 480 1)"           # on y = x but left of the interval 0..12
click 565 "$(rowOn 565 1)"
expect "no mark for a point of the line outside the interval" none 470 350 21 21 "$RED"
expect "a mark for a point inside it" poll inside 10 some 20 558 268 14 14 "$RED"
expect "nothing solved after one of two points" none 24 460 110 60 "$RED"
click 605 "$(rowOn 605 1)"
expect "two points end the one-problem course in red in the panel" poll solved 10 some 50 24 460 110 60 "$RED"
close_summary
shoot solved
expect "y = x drawn inside the interval, at column 710" some 2 710 125 1 10 "$BLACK"
expect "and not left of it, at column 450" none 449 385 3 10 "$BLACK"
expect "no next-problem button after the last problem" none 136 472 59 41 "$BLACK"
expect "the points needed give way to the result" pointsNeeded none
expect "the title stays while the course runs" titleRow some 40
click 168 284                        # やめる
expect "the progress is gone after やめる" poll left 10 titleRow none
expect "and its place in the course too" positionAtRight none
expect_quit_by_owari

# --- a bad file: the error box, then the built-in course ---
printf '[[problem]]\na = "two"\n' >"$work/bad.zuvela"
app_start 'zuvela\.exe' "$app" "$work/bad.zuvela"
box=
for _ in $(seq $((50 * XSESSION_PATIENCE))); do
    box=$(xdotool search --onlyvisible --name '^zuvela$' 2>/dev/null | head -n1) || true
    [ -n "$box" ] && break
    sleep 0.2
done
expect "an error box tells the bad file" [ -n "$box" ]
if [ -n "$box" ]; then
    import -window "$box" "$work/errorbox.png"
    shot="$work/errorbox.png"
    xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
fi
for _ in $(seq $((50 * XSESSION_PATIENCE))); do
    [ -z "$(xdotool search --onlyvisible --name '^zuvela$' 2>/dev/null)" ] && break
    sleep 0.2
done
expect "the program runs on after the box" alive
title=$(xdotool getwindowname "$win")
expect "its title names no course (got $title)" [ "$title" = "比例のグラフ   zuvela.exe" ]
click 84 284                         # 練習問題: the built-in problem 1, y = x, all over the axis
expect "the built-in course's title on the panel" poll builtin_title 10 titleRow some 40
click 485 "$(rowOn 485 1)"
expect "the built-in course counts a point left of x = 0" poll builtin 10 some 20 478 348 14 14 "$RED"
expect_quit_by_owari

xsession_finish
