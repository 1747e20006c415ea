#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program from the keyboard in a real X window: a full-width number typed
# into Edit1 is drawn, a full-width fraction still opens the error box, and the
# first practice problem is solved with keys alone (Tab, Return, arrows, Space).
# Usage: realwindow_keyboard.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_keyboard.sh path/to/zuvela}
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"

WHITE=255,255,255

xsession_start
app_start 'zuvela\.exe' "$app"

key() { xdotool key --delay 30 "$@"; sleep 0.2; }   # to the focused window, as typed
error_box() { xdotool search --onlyvisible --name '^zuvela$' 2>/dev/null | head -n1; }
no_error_box() { [ -z "$(error_box)" ]; }
poll_error_box() {   # poll_error_box TIMEOUT: whether a box opens within TIMEOUT seconds
    local end=$((SECONDS + $1))
    until [ -n "$(error_box)" ]; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.2
    done
}

# Ink in Edit1: pixels of its inside that are not the field's white.
edit1_ink() {
    convert "$shot" -crop 61x25+66+10 +repage -depth 8 txt:- | tail -n +2 | grep -vcE '\(255,255,255[,)]' || true
}
# xdotool types a character that has no key by binding it to a spare key code
# for that one key press; now and then the program reads the key map only
# after xdotool has unbound it again, and the character is lost. So a lost
# character is typed again, after a longer wait each time, up to eight times
# (a loaded machine lost it four times running): type_full_width CHAR into
# the empty, focused Edit1.
type_full_width() {
    local try
    for try in 1 2 3 4 5 6 7 8; do
        xdotool type "$1"
        sleep 0.3
        shoot typed
        [ "$(edit1_ink)" -ge 60 ] && return 0
        echo "harness: xdotool's $1 did not arrive (try $try); typing it again"
        sleep "$try" # a program held up by a loaded machine reads the key map late: let it catch up
    done
    return 1
}
# The clipboard holds TEXT until clip_stop: xclip serves it in the foreground.
clip_pid=
clip_hold() {
    printf '%s' "$1" >"$work/clip.txt"
    xclip -quiet -selection clipboard -i "$work/clip.txt" >/dev/null 2>&1 &
    clip_pid=$!
    local _
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx UTF8_STRING && return 0
        sleep 0.1
    done
    die "xclip did not take the clipboard within $((5 * XSESSION_PATIENCE)) s"
}
clip_stop() { stop_pid "$clip_pid"; clip_pid=; }

poll start 10 is 300 100 "$GRID" || true

# --- a full-width fraction, pasted, still fails, and the box shows it ---
click 96 22                           # Edit1
clip_hold '１／２'
key ctrl+v
clip_stop
key Tab Return                        # Tab to パソコンに描かせる, Return presses it
if poll_error_box $((10 * XSESSION_PATIENCE)); then
    box=$(error_box)
    ok "the error box opened for １／２ ($(xdotool getwindowname "$box"))"
    import -window "$box" "$work/errorbox.png"
    key Return                        # its OK button
    for _ in $(seq $((25 * XSESSION_PATIENCE))); do no_error_box && break; sleep 0.2; done
    expect "the error box closed with Return" no_error_box
    # Xvfb runs no window manager to give the focus back to the main window
    # when the box closes, as a desktop's does; do it here.
    xdotool windowfocus --sync "$win"
    sleep 0.3
else
    fail "no error box for １／２"
fi
shoot after_fraction
expect "nothing drawn for １／２" none 600 170 200 120 "$BLACK"

# --- a full-width ２ draws y = 2x ---
key shift+Tab BackSpace               # back to Edit1, which selects its text, and empty it
if type_full_width '２'; then ok "full-width ２ typed into Edit1"; else fail "could not type ２ (in $shot)"; fi
key Return KP_Enter                   # no default button: nothing happens in a field
shoot return_in_field
expect "Return in Edit1 draws nothing" none 600 170 200 120 "$BLACK"
key Tab Return
sleep 1
expect "no error box for ２" no_error_box
expect "black line y = 2x at columns 615 and 455" \
    poll draw2x 10 eval "some 2 615 146 1 9 $BLACK && some 2 455 466 1 9 $BLACK"
expect "y = x not drawn (column 700 near row 140)" none 698 130 5 20 "$BLACK"

# --- the first practice problem (y = x) with keys alone ---
# From パソコンに描かせる: 8 Tabs to 練習問題, keypad Enter; then 3 Tabs to the plane.
for _ in $(seq 8); do key Tab; done
key KP_Enter
sleep 0.3
shoot practice
expect "no red label in the panel before solving" none 24 460 110 60 "$RED"
for _ in $(seq 3); do key Tab; done
expect "keyboard cursor shown at the origin: black arm, white outline" \
    poll plane_focus 10 eval "is 548 300 $BLACK && is 540 292 $BLACK && is 549 299 $WHITE"
key Right Right Right Right Right Up Up Up Up Up   # to (545, 295), on y = x
key space
for _ in 1 2 3 4; do                  # four more points, one unit on each time
    key shift+Right shift+Up
    key space
done
expect "正解！ shown in red in the panel" poll solved 10 some 50 24 460 110 60 "$RED"
expect "y = x drawn at columns 700 and 450" \
    eval "some 2 700 136 1 9 $BLACK && some 2 701 135 1 9 $BLACK && some 2 450 386 1 9 $BLACK"
expect "the last mark (625, 215) shows inside the cursor's gap" is 622 215 "$RED"
expect "the cursor stands at (625, 215)" eval "is 633 215 $BLACK && is 625 207 $BLACK"
expect "no error box during the course" no_error_box

# --- Tab away: the cursor is gone from the screen ---
key Tab
expect "no cursor at (625, 215) once the plane lost the focus" \
    poll plane_left 10 eval "! is 633 215 $BLACK && ! is 625 207 $BLACK"

xsession_finish
