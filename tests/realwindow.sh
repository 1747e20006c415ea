#!/bin/bash
# Runs zuvela in a real X window (Xvfb, xcb), drives it with xdotool and
# checks pixels of screenshots taken with ImageMagick.
# Usage: realwindow.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow.sh path/to/zuvela}
for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/realwindow.XXXXXX")
xvfb_pid=
app_pid=
failures=0

cleanup() {
    local pid
    for pid in $app_pid $xvfb_pid; do   # wait, so the next run cannot reuse a dying display
        if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
    done
    if [ "$failures" -eq 0 ] && [ "${REALWINDOW_KEEP:-0}" -eq 0 ]; then
        rm -rf "$work"
    else
        echo "screenshots and logs kept in $work"
    fi
}
trap cleanup EXIT

ok()   { echo "ok: $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
die()  { fail "$*"; exit 1; }

# Colours (r,g,b)
WINDOW=210,240,255
GRID=0,128,0
AXIS=0,0,255
BLACK=0,0,0
RED=255,0,0

# --- pixel helpers; they read the latest screenshot $shot ---
shot=
shoot() {   # shoot NAME: screenshot of the client area
    shot="$work/$1.png"
    import -window "$win" "$shot"
}
rgb() {     # rgb X Y -> "r,g,b"
    convert "$shot" -crop "1x1+$1+$2" +repage -depth 8 txt:- |
        sed -nE '2s/^[^(]*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/p'
}
count() {   # count X Y W H COLOUR -> number of pixels of exactly that colour
    convert "$shot" -crop "$3x$4+$1+$2" +repage -depth 8 txt:- |
        grep -cE "\\($5[,)]" || true
}
is()      { [ "$(rgb "$1" "$2")" = "$3" ]; }
some()    { [ "$(count "$2" "$3" "$4" "$5" "$6")" -ge "$1" ]; }   # some N X Y W H COLOUR
none()    { [ "$(count "$@")" -eq 0 ]; }                          # none X Y W H COLOUR
red_width() {  # width of the red ink in a rectangle
    convert "$shot" -crop "$3x$4+$1+$2" +repage -fill white +opaque "rgb($RED)" \
        -trim -format '%w' info: 2>/dev/null
}
# poll NAME TIMEOUT CONDITION...: screenshot until CONDITION holds
poll() {
    local name=$1 end=$((SECONDS + $2)); shift 2
    while :; do
        shoot "$name"
        "$@" && return 0
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.3
    done
}
expect() {  # expect DESCRIPTION CONDITION...
    local what=$1; shift
    if "$@"; then ok "$what"; else fail "$what (in $shot)"; fi
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.2; }
rowOn() { echo $((300 - $2 * ($1 - 540))); }   # row of y = a x at column X: rowOn X a

# --- X server ---
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || die "Xvfb did not start (see $work/xvfb.log)"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
ok "Xvfb on $DISPLAY"
xdotool mousemove 0 0   # pointer away from where the window will appear

# --- program ---
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$app" >"$work/zuvela.log" 2>&1 &
app_pid=$!

win=
for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name 'zuvela\.exe' 2>/dev/null | head -n1) || true
    [ -n "$win" ] && break
    kill -0 "$app_pid" 2>/dev/null || die "zuvela exited early (see $work/zuvela.log)"
    sleep 0.2
done
[ -n "$win" ] || die "no window titled '... zuvela.exe' within 20 s"
ok "window $win: $(xdotool getwindowname "$win")"
expect "_NET_WM_ICON holds the program's icon at 16x16 and 128x128" \
    eval "xprop -id $win _NET_WM_ICON | grep -c -e 'Icon (16 x 16)' -e 'Icon (128 x 128)' | grep -qx 2"
sleep 0.5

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
click 828 20
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$app_pid" 2>/dev/null; then
    fail "program still running 10 s after 終わり"
else
    status=0; wait "$app_pid" || status=$?
    app_pid=
    expect "終わり closed the program with exit status 0 (got $status)" [ "$status" -eq 0 ]
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all real-window checks passed"
