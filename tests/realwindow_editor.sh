#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The course editor in a real X window, driven by the keyboard alone: from a
# student's window by the menu key and by Ctrl+Shift+E; opened with --edit
# while a student's program runs (it is not handed over to it),
# a course typed into its form, an error told and spoken and the saving
# refused, a problem duplicated, deleted, undone, redone and moved, the file
# saved and then checked with --check; its table read over AT-SPI; "試す"
# plays the selected problem in a student's window, whose picture is the
# editor's, pixel for pixel; a problem made y = a/x by Space in its 反比例
# column, and problems made ones to read by Space in the 読み取り column
# beside it (a curve through no point of whole x and y refused, told and
# spoken; a line shown with its box); closing with unsaved changes asks first.
# Usage: realwindow_editor.sh path/to/zuvela
set -euo pipefail

app=$(readlink -f "${1:?usage: realwindow_editor.sh path/to/zuvela}")
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)
# Room for the editor and a student's window side by side.
XVFB_SCREEN=1920x1200x24
# shellcheck source=tests/a11ywindow.sh
. "$here/a11ywindow.sh"
xsession_start

course="$work/分数の練習.zuvela"
key() { xdotool key --delay 60 "$@"; sleep 0.4; }
# other_window WINDOW...: a window of the program running as $app_pid but these.
other_window() {
    local known=()
    for w in "$@"; do known+=(-e "$w"); done
    xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vxF "${known[@]}" | head -n1 || true
}

tree=
dump() {   # dump NAME: the editor's accessibility tree as the bus gives it now
    tree="$work/$1.tree"
    "$python" "$here/atspi_dump.py" tree $((20 * XSESSION_PATIENCE)) >"$tree" 2>"$work/$1.err" ||
        harness_failure "the accessibility tree could not be read (see $work/$1.err)"
}
# has ROLE NAME: an object with that role and name
has() { sed 's/^ *//' "$tree" | awk -F'\t' -v r="$1" -v n="$2" '$1 == r && $2 == n { f = 1 } END { exit !f }'; }
# count ROLE NAME: how many
count_of() { sed 's/^ *//' "$tree" | awk -F'\t' -v r="$1" -v n="$2" '$1 == r && $2 == n { c++ } END { print c + 0 }'; }
# starts ROLE TEXT, holds ROLE TEXT: an object whose name begins with, or holds, TEXT
starts() { sed 's/^ *//' "$tree" | awk -F'\t' -v r="$1" -v t="$2" '$1 == r && index($2, t) == 1 { f = 1 } END { exit !f }'; }
holds() { sed 's/^ *//' "$tree" | awk -F'\t' -v r="$1" -v t="$2" '$1 == r && index($2, t) > 0 { f = 1 } END { exit !f }'; }
field_text() { sed 's/^ *//' "$tree" | awk -F'\t' -v n="$1" '$1 == "text" && $2 == n { print $5; exit }'; }
# type_checked NAME TEXT: TEXT typed into the focused field named NAME, in
# place of what it held; type_cell TEXT the same into the table's open cell,
# which holds the text as it is typed. xdotool types a character that has no
# key by binding it to a spare key code for the one press, and now and then
# the program reads the key map after it was unbound again: a lost character
# is typed again.
arrived() {   # arrived FIELD TEXT, or arrived "" TEXT for a cell
    if [ -n "$1" ]; then [ "$(field_text "$1")" = "$2" ]; else has "table cell" "$2"; fi
}
type_checked() {
    local try
    for try in 1 2 3 4 5 6 7 8; do
        key ctrl+a
        xdotool type --delay 80 -- "$2"
        sleep 0.4
        dump typed
        arrived "$1" "$2" && return 0
        echo "harness: '$2' did not arrive whole (try $try); typing it again"
        sleep "$try" # a program held up by a loaded machine reads the key map late: let it catch up
    done
    return 1
}
type_cell() { type_checked "" "$1"; }

# --- from a student's window, by the keyboard: the menu key on a button
# opens the teacher's menu, and Ctrl+Shift+E the editor ---
app_start 'zuvela\.exe' "$app"
student_pid=$app_pid
student_win=$win
editor_in_student() { xdotool search --all --onlyvisible --pid "$student_pid" --name 'コースエディター' 2>/dev/null | head -n1 || true; }
poll_for() {   # poll_for COMMAND...: until COMMAND prints something; prints it
    local _ found
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        found=$("$@")
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.2
    done
    return 1
}
xdotool windowfocus --sync "$student_win"
key Tab Menu                       # from the field a to the first button, then its menu
menu=$(poll_for other_window "$student_win") || true
expect "the menu key on a button opens the teacher's menu" [ -n "$menu" ]
import -window root -crop 600x400+300+300 "$work/teacher_menu.png"
key Return
opened=$(poll_for editor_in_student) || true
expect "its one item opens the course editor ($(xdotool getwindowname "${opened:-0}" 2>/dev/null))" [ -n "$opened" ]
if [ -n "$opened" ]; then
    xdotool windowfocus --sync "$opened"
    key ctrl+w                     # nothing typed: closed without a question
fi
gone() { [ -z "$(editor_in_student)" ]; }
expect "Ctrl+W closes the unchanged editor" poll_for eval 'gone && echo yes'
xdotool windowfocus --sync "$student_win"
key ctrl+shift+e
opened=$(poll_for editor_in_student) || true
expect "Ctrl+Shift+E opens the course editor from the student's window" [ -n "$opened" ]
[ -n "$opened" ] && { xdotool windowfocus --sync "$opened"; key ctrl+w; }
expect "and it closes again" poll_for eval 'gone && echo yes'
app_pid=

# --- a student's program runs; the editor is a program of its own ---
app_start 'コースエディター — 分数の練習\.zuvela' "$app" --edit "$course"
editor=$win
expect "the editor's program runs beside the student's" [ "$app_pid" != "$student_pid" ]
expect "the student's program still has one window" \
    [ "$(xdotool search --onlyvisible --pid "$student_pid" 2>/dev/null | wc -l)" -eq 1 ]
stop_pid "$student_pid"
student_pid=
xdotool windowmove "$editor" 0 560
xdotool windowfocus --sync "$editor"
sleep 0.5

a11y_listen $((240 * XSESSION_PATIENCE))

# --- the form, by keyboard: the title has the focus ---
expect "the title takes the course's name" type_checked 題名 分数の練習
key Tab ctrl+a 3                   # points
key Tab                            # the class folder: none
key Tab                            # the problems' table
key ctrl+Return                    # problem 1, its a open for typing
expect "problem 1: a typed in full width" type_cell "１／２"
key Tab
expect "problem 1: xmin" type_cell 0
key Tab
expect "problem 1: xmax" type_cell 12
key Return
key ctrl+Return
expect "problem 2: a" type_cell -2
key Return
key ctrl+Return
expect "problem 3: a = 0/5, which is 0" type_cell 0/5
key Return
expect "the error was spoken as it came" a11y_heard "state-changed:showing" "問題 3 の a: 0 にはできません"
win=$editor
shoot editor_error

key ctrl+s                         # refused: an error stops the saving
box=
for _ in $(seq $((50 * XSESSION_PATIENCE))); do box=$(other_window "$editor"); [ -n "$box" ] && break; sleep 0.2; done
expect "a box tells why the course is not saved" [ -n "$box" ]
if [ -n "$box" ]; then
    import -window "$box" "$work/refused.png"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    key Return
fi
for _ in $(seq $((50 * XSESSION_PATIENCE))); do [ -z "$(other_window "$editor")" ] && break; sleep 0.2; done
expect "nothing was saved" [ ! -e "$course" ]
xdotool windowfocus --sync "$editor"

key F2                             # problem 3's a again
expect "problem 3: a fraction not reduced" type_cell 6/4
key Return
expect "the warning was spoken" a11y_heard "state-changed:showing" "問題 3 の a: 6/4 は約分されずに"

dump filled
expect "the table is named 問題" has table 問題
expect "its columns: the kind" has "table column header" 反比例
expect "its columns: the task" has "table column header" 読み取り
expect "its columns: a" has "table column header" a
expect "its columns: the interval's left end" has "table column header" 変域の左端
expect "its columns: the verdict" has "table column header" 判定
expect "a cell reads problem 1's a as typed" has "table cell" "１／２"
expect "a cell reads problem 1's xmax" has "table cell" 12
expect "a cell with nothing to tell says so" has "table cell" 問題なし
expect "each kind cell reads its line" [ "$(count_of "table cell" "比例 y = a x")" -eq 3 ]
expect "each task cell reads a problem to plot" [ "$(count_of "table cell" "点を打つ")" -eq 3 ]
expect "problem 3's verdict is read in its row" holds "table cell" "注意: 問題 3 の a: 6/4 は約分されずに"

key ctrl+d                         # a copy of problem 3 as problem 4
dump duplicated
expect "the copy is told as the same problem" holds "table cell" "注意: 問題 4: 問題 3 と同じです"
expect "two rows read 6/4" [ "$(count_of "table cell" 6/4)" -eq 2 ]
key ctrl+Delete
dump deleted
expect "deleted: one row reads 6/4" [ "$(count_of "table cell" 6/4)" -eq 1 ]
key ctrl+z
dump undone
expect "undone: two rows read 6/4" [ "$(count_of "table cell" 6/4)" -eq 2 ]
key ctrl+shift+z
dump redone
expect "redone: one row reads 6/4" [ "$(count_of "table cell" 6/4)" -eq 1 ]
key Up alt+Up                      # problem 2, y = -2 x, first
expect "the move was spoken" a11y_heard "state-changed:showing" "問題 2 を 1 番目にしました"

key ctrl+s
for _ in $(seq $((50 * XSESSION_PATIENCE))); do [ -e "$course" ] && break; sleep 0.2; done
expect "saved where --edit named it" [ -e "$course" ]
status=0
checked=$("$app" --check "$course" 2>&1) || status=$?
check_told() { [ "$status" -eq 0 ] && [ "$checked" = "$course: 「分数の練習」、3 問、一問 3 点" ]; }
expect "zuvela --check reads the saved course (status $status: $checked)" check_told
expect "the file holds what was typed, in order" \
    grep -Pzq 'title = "分数の練習"\npoints = 3\n\n\[\[problem\]\]\na = -2\n\n\[\[problem\]\]\na = "１／２"\nxmin = 0\nxmax = 12\n\n\[\[problem\]\]\na = "6/4"\n$' "$course"
win=$editor
shoot editor_saved

# --- 試す: the selected problem in a student's window ---
key Down F5                        # problem 2, y = 1/2 x over 0..12
student=
for _ in $(seq $((50 * XSESSION_PATIENCE))); do student=$(other_window "$editor"); [ -n "$student" ] && break; sleep 0.2; done
expect "a student's window opened" [ -n "$student" ]
[ -n "$student" ] || die "no student's window to go on with"
xdotool windowmove "$student" 960 0
sleep 1
name=$(xdotool getwindowname "$student")
expect "it plays the course (title $name)" [ "$name" = "比例のグラフ   zuvela.exe — 分数の練習" ]
dump tried
expect "at the second problem, as a student who solved the first" has label "得点: 1"
expect "its place in the course reads 2 of 3" has label "3 問中 2 問目"
picture="y = 1/2 x, 0 ≦ x ≦ 12"
"$python" "$here/atspi_dump.py" extents $((20 * XSESSION_PATIENCE)) image "$picture" >"$work/pictures.txt" ||
    true
mine=$(grep -F "コースエディター" "$work/pictures.txt" | head -n1 || true)
theirs=$(grep -F "比例のグラフ" "$work/pictures.txt" | head -n1 || true)
expect "the editor's picture is named with its equation" [ -n "$mine" ]
expect "the student's picture is named alike" [ -n "$theirs" ]
if [ -n "$mine" ] && [ -n "$theirs" ]; then
    IFS=$'\t' read -r _ mx my _ _ <<<"$mine"
    IFS=$'\t' read -r _ sx sy sw sh <<<"$theirs"
    import -window root -depth 8 "$work/screen.ppm"
    convert "$work/screen.ppm" -crop "${sw}x${sh}+${mx}+${my}" +repage "$work/editor_picture.png"
    convert "$work/screen.ppm" -crop "${sw}x${sh}+${sx}+${sy}" +repage "$work/student_picture.png"
    differ=$(compare -metric AE "$work/editor_picture.png" "$work/student_picture.png" null: 2>&1) || true
    ink=$(convert "$work/student_picture.png" -threshold 50% -format '%[fx:int(w*h*(1-mean))]' info:)
    expect "the pictures hold ink (${ink} dark pixels of ${sw}x${sh})" [ "$ink" -gt 100 ]
    expect "the editor's picture is the student's, pixel for pixel (${differ} differ)" [ "$differ" = 0 ]
fi
win=$student
shoot student

# --- closing with unsaved changes asks first ---
xdotool windowfocus --sync "$editor"
key F2
expect "an unsaved change" type_cell 1/3
key Return
key Home space                     # the row's first cell, its kind: y = (1/3)/x
dump curve
expect "the kind cell reads the curve" [ "$(count_of "table cell" "反比例 y = a/x")" -eq 1 ]
expect "the other rows stay lines" [ "$(count_of "table cell" "比例 y = a x")" -eq 2 ]
expect "the picture is the curve's" has image "y = (1/3)/x, 0 ≦ x ≦ 12"
win=$editor
shoot editor_curve
key Right space                    # its task beside it: the curve to read
dump unreadable
expect "the task cell reads a problem to read" [ "$(count_of "table cell" "グラフから式を読む")" -eq 1 ]
expect "y = (1/3)/x is refused to read, in its row" \
    holds "table cell" "問題 2 の読み取り: グラフが x も y も整数の点（x は 0 以外）を変域の中で通らない"
expect "and the refusal spoken" a11y_heard "state-changed:showing" "問題 2 の読み取り: グラフが"
shoot editor_unreadable
key space                          # to plot again
key Down space                     # problem 3, y = 6/4 x, to read: through (2, 3)
dump reading
expect "one task cell reads a problem to read" [ "$(count_of "table cell" "グラフから式を読む")" -eq 1 ]
expect "the others read problems to plot" [ "$(count_of "table cell" "点を打つ")" -eq 2 ]
expect "the refusal went" eval '! holds "table cell" "読み取れません"'
expect "the picture hides the constant in its box" has image "y = □ x"
shoot editor_reading
key ctrl+w
box=
for _ in $(seq $((50 * XSESSION_PATIENCE))); do box=$(other_window "$editor" "$student"); [ -n "$box" ] && break; sleep 0.2; done
expect "closing asks about the unsaved change" [ -n "$box" ]
[ -n "$box" ] && { import -window "$box" "$work/question.png"; xdotool windowfocus --sync "$box" 2>/dev/null || true; }
key Escape
sleep 1
expect "Escape keeps the editor open" xdotool search --onlyvisible --name 'コースエディター' >/dev/null
expect "and the file as it was" grep -q 'a = "１／２"' "$course"
xdotool windowfocus --sync "$editor"
key ctrl+w
box=
for _ in $(seq $((50 * XSESSION_PATIENCE))); do box=$(other_window "$editor" "$student"); [ -n "$box" ] && break; sleep 0.2; done
[ -n "$box" ] && { xdotool windowfocus --sync "$box" 2>/dev/null || true; }
key Return                         # 保存, the default
for _ in $(seq $((50 * XSESSION_PATIENCE))); do
    xdotool search --onlyvisible --name 'コースエディター' >/dev/null 2>&1 || break
    sleep 0.2
done
expect "Return saved and closed the editor" [ -z "$(xdotool search --onlyvisible --name 'コースエディター' 2>/dev/null)" ]
expect "the change is in the file" grep -q 'a = "1/3"' "$course"
expect "with the kind before it" grep -Pzq '\n\[\[problem\]\]\nkind = "inverse"\na = "1/3"\nxmin = 0\n' "$course"
expect "and the last problem one to read" grep -Pzq '\n\[\[problem\]\]\ntask = "read"\na = "6/4"\n$' "$course"
status=0
"$app" --check "$course" >/dev/null 2>&1 || status=$?
expect "and --check reads it (status $status)" [ "$status" -eq 0 ]
expect "the student's window stays" alive
win=$student
expect_quit_by_owari

a11y_stop_listening
xsession_finish
