#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A drawn graph at a screen's own resolution, in a real X window (Xvfb, xcb)
# with QT_SCALE_FACTOR=SCALE: y = -0.5x is drawn, and in every screen column
# it crosses inside the plot area its black run is the pen's round(2 SCALE)
# screen pixels, give or take one, and nowhere round(2 SCALE) + 2 or more.
# Usage: realwindow_lines.sh path/to/zuvela SCALE
set -euo pipefail

app=${1:?usage: realwindow_lines.sh path/to/zuvela SCALE}
scale=${2:?usage: realwindow_lines.sh path/to/zuvela SCALE}
XVFB_SCREEN=2600x1800x24   # room for the window at three times its size
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"

screen() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }
click() { xdotool mousemove --window "$win" "$(screen "$1")" "$(screen "$2")" click 1; sleep 0.2; }
pen=$(screen 2)

xsession_start
unset QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
export QT_SCALE_FACTOR=$scale
app_start 'zuvela\.exe' "$app"
poll start 10 is "$(screen 300)" "$(screen 100)" "$GRID" || true

click 96 22                          # Edit1
xdotool type -- -0.5
click 112 212                        # パソコンに描かせる
left=$(screen 290) right=$(screen 790) top=$(screen 150) bottom=$(screen 450)
# The black pixels near the line, as screen "column row": the tick numbers
# are black too, so only rows within a few pens of the line's row count, and
# not the columns of the "O" beside the origin, whose glyph the line passes.
# The line's row at column c is 300 s + 0.5 (c - 540 s) = 30 s + 0.5 c.
times_scale() { awk -v v="$1" -v s="$scale" 'BEGIN { print v * s }'; }
black_in_columns() {
    raw_shot && /usr/bin/python3 -S "$pixels_py" near_line "$raw" "$left" "$top" "$right" "$bottom" \
        "$(times_scale 30)" 0.5 "$((3 * pen))" "$(times_scale 524)" "$(times_scale 542)"
}
# A whole picture (the grid shows; a screenshot taken while the window is
# being drawn can be black) with the line in it.
drawn() { is "$(screen 300)" "$(screen 100)" "$GRID" && [ "$(black_in_columns | wc -l)" -gt "$((right - left))" ]; }
expect "y = -0.5x drawn" poll line 10 drawn

# Per screen column: the number of black pixels, and whether they are one run.
runs=$(black_in_columns | awk '
    { n[$1]++; if (!($1 in lo) || $2 < lo[$1]) lo[$1] = $2; if ($2 > hi[$1]) hi[$1] = $2 }
    END { for (c in n) print n[c], (hi[c] - lo[c] + 1 == n[c]) ? "whole" : "broken" }')
columns=$(wc -l <<<"$runs")
histogram=$(awk '{ print $1 }' <<<"$runs" | sort -n | uniq -c | awk '{ printf " %s x %d;", $2, $1 }')
echo "runs per screen column (length x columns):$histogram"
origin=$(( $(screen 542) - $(screen 524) ))
expect "the line crosses every screen column ($columns of $((right - left)) less $origin by the O)" \
    [ "$columns" -eq $((right - left - origin)) ]
expect "every column's black is one run" eval "! grep -q broken <<<\"\$runs\""
shortest=$(awk '{ print $1 }' <<<"$runs" | sort -n | head -n1)
longest=$(awk '{ print $1 }' <<<"$runs" | sort -n | tail -n1)
expect "runs $shortest to $longest differ by at most one, around the pen's $pen" \
    eval "[ $((longest - shortest)) -le 1 ] && [ $shortest -ge $pen ] && [ $longest -lt $((pen + 2)) ]"

expect_quit_by_owari
xsession_finish
