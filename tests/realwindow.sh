#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs zuvela in a real X window (Xvfb, xcb), drives it with xdotool and
# checks pixels of screenshots taken with ImageMagick.
# Usage: realwindow.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow.sh path/to/zuvela}
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"

red_width() {  # width of the red ink in a rectangle
    convert "$shot" -crop "$3x$4+$1+$2" +repage -fill white +opaque "rgb($RED)" \
        -trim -format '%w' info: 2>/dev/null
}
rowOn() { echo $((300 - $2 * ($1 - 540))); }   # row of y = a x at column X: rowOn X a

xsession_start
app_start 'zuvela\.exe' "$app"
expect "_NET_WM_ICON holds the program's icon at 16x16 and 128x128" \
    eval "xprop -id $win _NET_WM_ICON | grep -c -e 'Icon (16 x 16)' -e 'Icon (128 x 128)' | grep -qx 2"

# --- start-up picture ---
poll start 10 is 300 100 "$GRID" || true
size=$(identify -format '%wx%h' "$shot")
expect "client area is 850x598 (got $size)" [ "$size" = 850x598 ]
expect "window colour at (290,110) inside a grid square"   is 290 110 "$WINDOW"
expect "window colour at (270,100) left of the plane"      is 270 100 "$WINDOW"
expect "window colour at (810,100) right of the plane"     is 810 100 "$WINDOW"
expect "grid line at (300,100)"                            is 300 100 "$GRID"
expect "grid line at (290,120)"                            is 290 120 "$GRID"
expect "grid corners (280,20), (799,560) and (800,559)"    eval "is 280 20 $GRID && is 799 560 $GRID && is 800 559 $GRID"
expect "line ends not painted: (800,560) is window colour" is 800 560 "$WINDOW"
expect "x axis rows 299 and 300 at column 600"             eval "is 600 299 $AXIS && is 600 300 $AXIS"
expect "y axis columns 539 and 540 at row 450"             eval "is 539 450 $AXIS && is 540 450 $AXIS"
expect "no pointer read-out yet"                           none 584 0 117 17 "$GRID"
expect "no line drawn yet"                                 none 600 170 200 130 "$BLACK"

# --- pointer read-out ---
xdotool mousemove --window "$win" 610 210
expect "green read-out at (584,0) after moving over the plane" poll readout 10 some 10 584 0 117 17 "$GRID"

# --- Button1 draws y = a x from the field (a = 2) ---
expect "nothing black on y = 2x before drawing" none 613 144 5 12 "$BLACK"
click 96 22                          # Edit1
xdotool type 2
click 112 212                        # パソコンに描かせる
expect "black line y = 2x at columns 615 and 455" \
    poll draw2x 10 eval "some 2 615 146 1 9 $BLACK && some 2 455 466 1 9 $BLACK"
expect "y = x not drawn (column 700 near row 140)" none 698 130 5 20 "$BLACK"

# --- point check on the drawn line y = 2x ---
click 565 205                        # off the line: no mark
click 565 "$(rowOn 565 2)"           # on the line (565,250)
expect "red mark around a click on the drawn line at (565,250)" \
    poll points 10 eval "is 567 250 $RED && is 562 250 $RED && some 20 558 243 14 14 $RED"
expect "no mark around a click off the line at (565,205)" none 555 195 21 21 "$RED"

# --- practice course: problem 1 is y = x ---
click 96 22
xdotool key ctrl+a BackSpace         # empty the field again
shoot before_practice
expect "no red label in the panel before practice" none 24 460 110 60 "$RED"
score0=$(red_width 60 515 140 80)
click 84 284                         # 練習問題
sleep 0.5
for x in 565 585 605 625 645; do     # five points, 20 px apart, off the grid lines
    click "$x" "$(rowOn "$x" 1)"
done
expect "正解！ shown in red in the panel" poll solved 10 some 50 24 460 110 60 "$RED"
expect "y = x drawn at unclicked columns 700 and 450" \
    eval "some 2 700 136 1 9 $BLACK && some 2 701 135 1 9 $BLACK && some 2 450 386 1 9 $BLACK"
score1=$(red_width 60 515 140 80)
if [ "${score1:-0}" -gt 2 ] && [ "$score1" -lt "${score0:-0}" ]; then
    ok "score changed from 0 to 1 (red ink width $score0 -> $score1 px)"
else
    fail "score did not change to 1 (red ink width $score0 -> $score1 px, in $shot)"
fi

# --- 終わり closes the program with exit status 0 ---
expect_quit_by_owari

xsession_finish
