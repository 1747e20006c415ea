#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs zuvela in a real X window (Xvfb, xcb) on a screen of twice the
# resolution (QT_SCALE_FACTOR=2) and checks on screenshots that the plane is
# drawn with the screen's own pixels: grid, a drawn line and a marked point.
# Usage: realwindow_hidpi.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_hidpi.sh path/to/zuvela}
XVFB_SCREEN=2560x1600x24   # room for the window at twice its size
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"

# Clicks at a client pixel: twice that on the screen.
click() { xdotool mousemove --window "$win" $(($1 * 2)) $(($2 * 2)) click 1; sleep 0.2; }
rowOn() { echo $((300 - $2 * ($1 - 540))); }   # client row of y = a x at client column X

xsession_start
unset QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI
export QT_SCALE_FACTOR=2
app_start 'zuvela\.exe' "$app"

# --- the grid at the screen's resolution ---
poll start 10 is 600 200 "$GRID" || true
size=$(identify -format '%wx%h' "$shot")
expect "window is 1700x1196 screen pixels (got $size)" [ "$size" = 1700x1196 ]
grid_ok=1
for x in 560 600 640 680 720 1000 1560 1600; do   # vertical lines, 40 screen pixels apart
    is "$x" 220 "$GRID" && is $((x + 1)) 220 "$GRID" || grid_ok=0
done
for x in 602 620 638 682 1020; do                 # between them
    is "$x" 220 "$WINDOW" || grid_ok=0
done
for y in 40 80 120 200 1000 1120; do              # horizontal lines
    is 620 "$y" "$GRID" && is 620 $((y + 1)) "$GRID" && is 620 $((y + 2)) "$WINDOW" || grid_ok=0
done
expect "grid lines 2 screen pixels wide with a pitch of 40" [ "$grid_ok" -eq 1 ]
expect "y axis 4 screen pixels wide (columns 1078 to 1081)" \
    eval "is 1077 900 $WINDOW && is 1078 900 $AXIS && is 1081 900 $AXIS && is 1082 900 $WINDOW"

# Whether a part of the screenshot has detail finer than client pixels: a
# picture enlarged pixel by pixel equals itself sampled down and up again.
sharp() {   # sharp X Y W H (screen pixels)
    local part="$work/part.png" coarse="$work/coarse.png" differing
    convert "$shot" -crop "$3x$4+$1+$2" +repage "$part"
    convert "$part" -sample 50% -sample 200% "$coarse"
    differing=$(compare -metric AE "$part" "$coarse" null: 2>&1 >/dev/null || true)
    [ "${differing%%.*}" -gt 20 ]
}
expect "tick number -10 drawn at the screen's resolution" sharp 1010 980 62 38

# --- y = 2x drawn by the program ---
click 96 22
xdotool type 2
click 112 212
line_ok() { some 2 1230 296 1 8 "$BLACK" && some 2 910 936 1 8 "$BLACK"; }
expect "black line y = 2x drawn" poll draw2x 10 line_ok
widths=
for c in 455 480 600 615 650; do
    r=$(( 2 * $(rowOn "$c" 2) - 1 ))              # a screen row in the middle of the line
    w=$(count $((2 * c - 12)) "$r" 24 1 "$BLACK")
    widths="$widths $w"
    [ "$w" -ge 3 ] && [ "$w" -le 7 ] || fail "line width $w at screen row $r (in $shot)"
done
ok "line widths across y = 2x:$widths screen pixels"

# --- a click on the line is marked in red ---
click 565 "$(rowOn 565 2)"
expect "red mark around the click at client (565,250)" \
    poll mark 10 eval "some 40 1110 480 40 40 $RED && is 1122 500 $RED"

# --- the first practice picture, at the screen's resolution ---
click 84 284
expect "picture of problem 1 shown" poll practice 10 some 200 96 784 166 68 "$BLACK"
same_as_asset() {   # same_as_asset X Y FILE: the screen shows FILE unscaled at (X, Y)
    local part="$work/shown.png" differing size
    size=$(identify -format '%wx%h' "$3")
    convert "$shot" -crop "$size+$1+$2" +repage "$part"
    differing=$(compare -metric AE -fuzz 2% "$part" "$3" null: 2>&1 >/dev/null || true)
    [ "${differing%%.*}" -eq 0 ]
}
assets=$(cd "$(dirname "$0")/pictures" && pwd)
expect "picture of problem 1 is its 2x image, pixel for pixel" same_as_asset 96 784 "$assets/problem01@2x.png"

# --- 終わり ---
expect_quit_by_owari

xsession_finish
