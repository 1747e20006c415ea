#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Keys held down in a real X window: the X server repeats a held key as
# release and press pairs that Qt does not always mark as repeats. Return,
# keypad Enter and Space held for 1.5 s on 消す each take back one graph, and
# held on the plane click it once. A click on a label leaves the focus in the
# field; a click on the plot area gives it to the plane, which then shows a
# frame round the plot area.
# Usage: realwindow_heldkeys.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_heldkeys.sh path/to/zuvela}
XSESSION_KEY_REPEAT=1 # the server repeats the keys held here, as a desktop does
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"

rowOn() { echo $((300 - $2 * ($1 - 540))); }   # row of y = a x at column X: rowOn X a
# drawn X A: the line y = A x shows black at column X
drawn() { some 2 "$1" $(($(rowOn "$1" "$2") - 4)) 1 9 "$BLACK"; }
gone()  { none "$1" $(($(rowOn "$1" "$2") - 4)) 1 9 "$BLACK"; }
store() {   # store A: y = A x typed into Edit1 and drawn
    click 96 22
    xdotool key ctrl+a BackSpace
    xdotool type "$1"
    click 112 212                              # パソコンに描かせる
}
hold() {    # hold KEY: down for 1.5 s, long past the server's repeat delay
    xdotool keydown "$1"
    sleep 1.5
    xdotool keyup "$1"
    sleep 0.3
    xdotool mousemove --window "$win" 700 500  # the pointer's move repaints the stored graphs
    sleep 0.3
}

xsession_start
app_start 'zuvela\.exe' "$app"
poll start 10 is 300 100 "$GRID" || true

# --- a label click leaves the focus in the field ---
click 96 22                                    # Edit1
click 45 23                                    # the label y= beside it
xdotool type 7
expect "a digit typed after a click on the label y= goes into Edit1" \
    poll label_click 10 some 20 66 10 61 25 "$BLACK"
xdotool key ctrl+a BackSpace

# --- held keys on 消す take back one graph each ---
for a in 1 2 3 4; do store "$a"; done
click 160 244                                  # 消す: y = 4x back, the button has the focus
expect "y = x, 2x and 3x stored and drawn" poll four_stored 10 eval "drawn 600 1 && drawn 615 2 && drawn 580 3"
hold Return
expect "Return held on 消す took back y = 3x only" \
    poll held_return 10 eval "gone 580 3 && drawn 615 2 && drawn 600 1"
hold space
expect "Space held on 消す took back y = 2x only" poll held_space 10 eval "gone 615 2 && drawn 600 1"
hold KP_Enter
expect "keypad Enter held on 消す took back y = x" poll held_enter 10 gone 600 1

# --- the plane: focus from a click on the plot area, a held key clicks there ---
frame_before=$(rgb 279 300)
store 1
click 600 240                                  # on y = x: counted, the plane has the focus
framed() { [ "$(rgb 279 300)" != "$frame_before" ] && [ "$(rgb 279 300)" = "$(rgb 802 100)" ]; }
expect "a frame shows round the plot area while the plane has the focus" poll plane_focused 10 framed
for k in shift+Left shift+Left shift+Down shift+Down; do xdotool key "$k"; sleep 0.1; done
for k in Return space; do
    hold "$k"
    expect "$k held on the plane marked the point (560,280)" \
        poll "plane_$k" 10 eval "is 562 282 $RED && is 558 278 $RED"
    alive || die "the program ended"
    click 112 172                              # 自分で描いた点を消す。
    click 600 240                              # the plane again, its cursor there
    for m in shift+Left shift+Left shift+Down shift+Down; do xdotool key "$m"; sleep 0.1; done
done
hold KP_Enter   # the screen reader's key on the plane: it clicks nothing
shoot plane_KP_Enter
expect "keypad Enter held on the plane marked nothing" none 555 275 11 11 "$RED"
xdotool key Tab
expect "the frame is gone when the focus leaves the plane" poll tabbed_away 10 is 279 300 "$frame_before"

# --- a key held when the dialog it opened comes up does not press the dialog ---
windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
click 96 22                                    # Edit1
xdotool key ctrl+a BackSpace
xdotool type abc
xdotool key Tab                                # パソコンに描かせる
sleep 0.3
xdotool keydown Return; sleep 2; xdotool keyup Return; sleep 0.5
expect "Return held 2 s on the draw button with a word in Edit1 leaves the error box open (windows: $(windows))" \
    [ "$(windows)" -eq 2 ]
xdotool key Return                             # a press of its own presses OK
closed() { [ "$(windows)" -eq 1 ]; }
expect "a fresh key closes the error box" poll error_closed 10 closed
click 96 22
xdotool key ctrl+a BackSpace

expect_quit_by_owari
xsession_finish
