#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program in a real window, under Wine in Xvfb, driven by
# xdotool as a student would:
#   - y = 2 x drawn and three of its points clicked, in the Linux program and
#     in the Windows one on the same display: the plot area must be the same
#     to the pixel (the same geometry, the same 80-bit arithmetic), and so
#     must the first problem's picture;
#   - the Windows program on a Windows with none of the machine's fonts,
#     with only those it brings (as on a Windows that is not Japanese);
#   - the built-in course played to おしまい, its summary closed;
#   - the window on a screen of 150 %;
#   - a course whose class folder is on a drive, then one on a server's
#     share: its record written under the user's local application data and
#     handed in to the folder.
#   wine_window.sh LINUX_ZUVELA STAGE WINE_RUN VALIDATOR_FOLDER
# STAGE is the installed Windows program (cmake --install); the hand-ins go
# through Learning Locker's xAPI validator, installed into VALIDATOR_FOLDER.
set -euo pipefail
linux_app=${1:?usage: wine_window.sh LINUX_ZUVELA STAGE WINE_RUN}
stage=$(realpath "$2")
wine_run=$(realpath "$3")
validator=${4:?usage: wine_window.sh LINUX_ZUVELA STAGE WINE_RUN VALIDATOR_FOLDER}
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"
need_tools compare
# shellcheck source=tests/xapi_validator.sh
. "$(dirname "$0")/xapi_validator.sh"
install_xapi_validator "$validator"

prefix="$work/prefix"
# A Windows without the machine's fonts: the program draws with its own.
export ZUVELA_WINE_FONTS=none
stop_wine() { WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true; }
trap 'stop_wine; xsession_cleanup' EXIT
rowOn() { echo $((300 - $2 * ($1 - 540))); }   # row of y = a x at column X: rowOn X a
# The row of y = a x at column X for a decimal a, rounded to the nearest pixel.
rowOnReal() { python3 -c "import sys; x, a = int(sys.argv[1]), float(sys.argv[2]); print(round(300 - a * (x - 540)))" "$1" "$2"; }

# The plot area, columns 280..800 and rows 20..560 of the client area,
# without the axis names and numbers: each system draws text with its own
# font engine (FreeType with fontconfig's hinting, Windows' own), so their
# glyphs differ at the edges; the text is checked in each system's tests.
# Each text's box: its left and top as the grid draws it, and room for its
# characters (at most three, 14 points) on every system.
axis_texts="535,0,1 526,302,1 515,90,2 515,190,2 515,390,2 505,490,3 730,302,2 630,302,2 430,302,2 325,302,3"
plot_area() {
    local masks=() text left top length
    for text in $axis_texts; do
        IFS=, read -r left top length <<<"$text"
        masks+=(-draw "rectangle $((left - 282)),$((top - 22)),$((left - 280 + 12 * length + 4)),$((top - 20 + 22))")
    done
    convert "$shot" -crop 521x541+280+20 +repage -fill white "${masks[@]}" "$work/$1-plot.png"
}
draw_and_click() {   # the same steps in both programs
    poll start 20 is 300 100 "$GRID" || true
    click 96 22                      # Edit1
    xdotool type 2
    click 112 212                    # パソコンに描かせる
    poll drawn 10 some 2 615 146 1 9 "$BLACK" || true
    for x in 565 585 605; do click "$x" "$(rowOn "$x" 2)"; done
    xdotool mousemove --window "$win" 820 590   # the pointer off the plane
    sleep 0.5
}
# The first problem's picture, at its place on the panel (40,384, up to 157 x 80).
first_picture() {   # first_picture NAME
    click 96 22
    xdotool key ctrl+a BackSpace      # the field empty again
    click 84 284                      # 練習問題
    poll "$1-course" 10 some 30 40 384 157 80 "$BLACK" || true
    convert "$shot" -crop 157x80+40+384 +repage "$work/$1-picture.png"
}

xsession_start

# --- the plane in both programs ---
app_start 'zuvela\.exe$' "$linux_app"
draw_and_click
expect "Linux: three red points on y = 2 x" poll linux 10 some 60 555 160 60 100 "$RED"
plot_area linux
first_picture linux
app_stop

app_start 'zuvela\.exe$' "$wine_run" "$prefix" "" "$stage/zuvela.exe"
size=$(identify -format '%wx%h' "$(shoot wine-start; echo "$shot")")
expect "Windows: the client area is 850x598 (got $size)" [ "$size" = 850x598 ]
draw_and_click
expect "Windows: three red points on y = 2 x" poll wine 10 some 60 555 160 60 100 "$RED"
plot_area wine
different=$(compare -metric AE "$work/linux-plot.png" "$work/wine-plot.png" "$work/plot-difference.png" 2>&1 || true)
expect "the grid, the line and the points are the same to the pixel in both programs (pixels different: $different)" \
    [ "$different" = 0 ]
first_picture wine
different=$(compare -metric AE "$work/linux-picture.png" "$work/wine-picture.png" "$work/picture-difference.png" 2>&1 || true)
expect "the first problem's picture is the same to the pixel, from the fonts the program brings (pixels different: $different)" \
    [ "$different" = 0 ]

# --- the built-in course to おしまい (its first problem is on show) ---
for a in 1 2 -1 -2 0.5 0.25 0.67 1.5 -0.5 -0.25 -0.67 -1.5 0.2 -0.3 -0.75; do
    for x in 560 580 600 620 640; do click "$x" "$(rowOnReal "$x" "$a")"; done
    if [ "$a" != -0.75 ]; then
        poll "solved$a" 10 some 50 24 470 90 40 "$RED" || fail "problem y = $a x not solved"
        click 165 492                 # 次の問題
        sleep 0.3
    fi
done
close_summary
shoot finished
expect "おしまい in the panel after the fifteenth problem" some 50 24 460 110 60 "$RED"
app_stop
stop_wine

# --- the record, handed in to a class folder on a drive and on a share ---
records="$prefix/drive_c/users/$(id -un)/AppData/Local/zuvela/records"
# hand_in WHERE CLASS RESULTS: one attempt at a one-problem course whose
# class folder the course names as RESULTS, which is CLASS on this machine.
hand_in() {
    local where=$1 class=$2 results=$3 course="$work/記録の練習.zuvela" handed_in= stamp local_record _
    cat >"$course" <<TOML
title = "記録の練習"
points = 2
results = '$results'
[[problem]]
a = 1
TOML
    app_start 'zuvela\.exe' "$wine_run" "$prefix" "" "$stage/zuvela.exe" "Z:${course//\//\\}"
    click 84 284                      # 練習問題
    sleep 0.5
    click 560 "$(rowOn 560 1)"
    click 600 "$(rowOn 600 1)"
    close_summary
    expect_quit_by_owari
    expect "the record is kept under the user's local application data ($records)" \
        [ -n "$(find "$records" -name '*.jsonl' -print -quit 2>/dev/null)" ]
    for _ in $(seq $((25 * XSESSION_PATIENCE))); do
        handed_in=$(find "$class" -name '*.jsonl' -print -quit)
        [ -n "$handed_in" ] && break
        sleep 0.2
    done
    expect "the attempt is handed in to the class folder $where ($results)" [ -n "$handed_in" ]
    [ -n "$handed_in" ] || return 0
    # The copy is named by its student and the attempt's start, as its record is.
    stamp=$(basename "$handed_in" | grep -o '[0-9]\{8\}T[0-9]\{6\}Z')
    local_record=$(find "$records" -name "$stamp-*.jsonl" -print -quit)
    expect "the hand-in is the copy of the attempt's record ($(basename "$handed_in"))" cmp -s "$local_record" "$handed_in"
    expect "the hand-in says the course was completed" grep -q 'http://adlnet.gov/expapi/verbs/completed' "$handed_in"
    expect "every statement of it is valid xAPI, its student as Windows names her" xapi_valid --one-attempt "$handed_in"
}
# A mapped drive: Wine's Z: is the root.
mkdir -p "$work/2年1組"
hand_in "on a drive" "$work/2年1組" "Z:${work//\//\\}\\2年1組"
# A share of a school's server: Wine takes \\SERVER\SHARE to its folder unc/SERVER/SHARE.
mkdir -p "$work/share/2年2組" "$prefix/dosdevices/unc/zuvela-server"
ln -s "$work/share" "$prefix/dosdevices/unc/zuvela-server/提出"
hand_in "on a share" "$work/share/2年2組" '\\zuvela-server\提出\2年2組'
# --- a screen of 150 %, as many a school laptop has: the window at the
# monitor's own resolution (per-monitor, its manifest says), not enlarged ---
stop_wine
"$wine_run" "$prefix" "" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
stop_wine
app_start 'zuvela\.exe$' "$wine_run" "$prefix" "" "$stage/zuvela.exe"
size=$(identify -format '%wx%h' "$(shoot hidpi-start; echo "$shot")")
expect "at 150 % the client area is 1275x897 device pixels (got $size)" [ "$size" = 1275x897 ]
xdotool mousemove --window "$win" 144 33 click 1   # Edit1, at 1.5 times its place
xdotool type 2
xdotool mousemove --window "$win" 168 318 click 1  # パソコンに描かせる
# y = 2 x at client column 615 (device 922) crosses client row 150 (device 225).
expect "at 150 % y = 2 x is drawn at the device pixels of its client ones" \
    poll hidpi-drawn 10 some 2 921 218 3 14 "$BLACK"
app_stop
stop_wine
xsession_finish
