#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pasting in a real X window: middle click, Ctrl+V and Shift+Insert on the
# two instruction boxes, the three fields and the colour dialog, with the
# clipboard and the primary selection empty, holding text, holding an image
# and holding a file list; then a short random run with middle clicks. The
# program must stay alive through all of it and keep showing the plane.
# Usage: realwindow_paste.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_paste.sh path/to/zuvela}
command -v xclip >/dev/null || { echo "FAIL: xclip is not installed"; exit 1; }
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"

xsession_start
app_start 'zuvela\.exe' "$app"

# Where the controls are, in client pixels.
declare -A at=([Memo1]="100 128" [Memo2]="110 340" [Edit1]="96 22" [Edit4]="48 62" [Edit5]="176 62")
declare -A memo_box=([Memo1]="177x49+24+104" [Memo2]="161x73+32+304")

# The selections: nobody owns them, or this test's xclip serves them (in the
# foreground, so that only its own are ended) until it is killed.
xclips=()
clipboard_empty() {
    local pid
    for pid in "${xclips[@]}"; do stop_pid "$pid"; done
    xclips=()
}
serves() {    # serves SELECTION TYPE: the selection's owner offers TYPE
    xclip -o -selection "$1" -t TARGETS 2>/dev/null | grep -qxF "$2"
}
clipboard_holds() {   # clipboard_holds TYPE FILE
    clipboard_empty
    xclip -quiet -selection clipboard -t "$1" -i "$2" >>"$work/xclip.log" 2>&1 &
    xclips+=($!)
    xclip -quiet -selection primary -t "$1" -i "$2" >>"$work/xclip.log" 2>&1 &
    xclips+=($!)
    local _
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        serves clipboard "$1" && serves primary "$1" && return 0
        sleep 0.1
    done
    die "xclip did not take the selections with $1 within $((5 * XSESSION_PATIENCE)) s"
}
printf 'ペースト' >"$work/text.txt"
printf 'file://%s/text.txt\r\n' "$work" >"$work/files.txt"
convert -size 8x8 xc:red "$work/image.png"

still_alive() {   # still_alive WHAT
    if alive; then ok "alive after $1"; else die "the program ended after $1 (see $work/app.log)"; fi
}
memo_shot() {     # memo_shot NAME MEMO -> a crop of that memo
    click 96 22      # the focus (and the blinking caret) to Edit1
    shoot "$1"
    convert "$shot" -crop "${memo_box[$2]}" +repage "$work/$1.crop.png"
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" = 0 ]; }

paste_into() {    # paste_into STATE CONTROL: the three ways of pasting
    local state=$1 control=$2 x y
    read -r x y <<<"${at[$control]}"
    xdotool mousemove --window "$win" "$x" "$y" click 2
    sleep 0.3
    still_alive "a middle click on $control with $state"
    click "$x" "$y"
    xdotool key ctrl+v
    sleep 0.3
    still_alive "Ctrl+V in $control with $state"
    xdotool key shift+Insert
    sleep 0.3
    still_alive "Shift+Insert in $control with $state"
    case $control in Memo*)
        xdotool mousemove --window "$win" "$x" "$y" click 3
        sleep 0.3
        xdotool key p Escape                 # the context menu's Paste
        sleep 0.3
        still_alive "the context menu's Paste in $control with $state" ;;
    esac
}

for state in empty image files text; do
    case $state in
        empty) clipboard_empty ;;
        image) clipboard_holds image/png "$work/image.png" ;;
        files) clipboard_holds text/uri-list "$work/files.txt" ;;
        text)  clipboard_holds UTF8_STRING "$work/text.txt" ;;
    esac
    for memo in Memo1 Memo2; do
        memo_shot "before-$state-$memo" "$memo"
        paste_into "$state" "$memo"
        memo_shot "after-$state-$memo" "$memo"
        if [ "$state" = text ]; then
            expect "text pasted into $memo shows in it" \
                eval "! same_picture $work/before-$state-$memo.crop.png $work/after-$state-$memo.crop.png"
        elif [ "$state" = empty ] || [ "$state" = image ]; then
            expect "$memo unchanged by pasting $state" \
                same_picture "$work/before-$state-$memo.crop.png" "$work/after-$state-$memo.crop.png"
        fi
    done
    for field in Edit1 Edit4 Edit5; do
        paste_into "$state" "$field"
    done
done

# Fields emptied again, so that later clicks on the plane raise no error box.
for field in Edit1 Edit4 Edit5; do
    read -r x y <<<"${at[$field]}"
    click "$x" "$y"
    xdotool key ctrl+a BackSpace
done

# The colour dialog's fields, with nothing to paste.
clipboard_empty
click 68 244                                 # 色の変更: the list of colours
sleep 1
xdotool key alt+o                            # その他の色: Qt's dialog
dialog=
for _ in $(seq $((50 * XSESSION_PATIENCE))); do
    dialog=$(xdotool search --onlyvisible --name '^(色を選択|Select Colou?r)$' 2>/dev/null | head -n1) || true
    [ -n "$dialog" ] && break
    sleep 0.2
done
if [ -n "$dialog" ]; then
    for _ in $(seq 12); do                   # every field of the dialog in turn
        xdotool key Tab ctrl+v shift+Insert
    done
    sleep 0.3
    still_alive "pasting nothing into the colour dialog's fields"
    xdotool key Escape
    sleep 0.3
    xdotool key Escape                       # and the list
    sleep 0.3
else
    fail "the colour dialog did not open"
fi

# A random run over the window, 終わり and 色の変更 left out: moves, clicks of
# all three buttons (middle ones paste), the paste keys, Tab and Escape.
# Clicks follow each other at once (xdotool waits 100 ms after a click
# unless told not to), as a child's clicks can.
RANDOM=${PASTE_SEED:-20261215}
echo "random run with seed ${PASTE_SEED:-20261215}"
printf '0.5' >"$work/number.txt"
for event in $(seq 500); do
    [ "$event" -eq 250 ] && clipboard_holds UTF8_STRING "$work/number.txt"
    x=$((RANDOM % 850)) y=$((RANDOM % 598))
    if { [ "$x" -ge 800 ] && [ "$y" -lt 40 ]; } || { [ "$x" -lt 120 ] && [ "$y" -ge 225 ] && [ "$y" -lt 262 ]; }; then
        continue
    fi
    case $((RANDOM % 8)) in
        0 | 1) xdotool mousemove --window "$win" "$x" "$y" ;;
        2 | 3) xdotool mousemove --window "$win" "$x" "$y" click --delay 0 1 ;;
        4) xdotool mousemove --window "$win" "$x" "$y" click --delay 0 2 ;;
        5) xdotool mousemove --window "$win" "$x" "$y" click --delay 0 3 ;;
        6) xdotool key ctrl+v shift+Insert ;;
        7) xdotool key Escape ;;
    esac
    alive || die "the program ended at event $event of the random run (see $work/app.log)"
done
still_alive "500 random events"

# Whatever the run left open (a menu, an error box) is closed; the plane shows.
for _ in $(seq 5); do xdotool key Escape; sleep 0.2; done
xdotool mousemove --window "$win" 700 500
expect "the plane still shows its grid" poll end 10 some 500 280 20 521 541 "$GRID"
still_alive "the whole paste run"
clipboard_empty
xsession_finish
