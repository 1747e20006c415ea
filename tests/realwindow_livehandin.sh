#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The class view follows a student while she works, in real X windows: the
# teacher's view of the class folder is open beside the student's program;
# as she clicks points of a course of seven problems, her progress cell
# reads "in progress" with the problems solved so far, as a screen reader
# hears it; killed with SIGKILL, she is still shown as she was (the copy
# handed in before the kill), and her program's next start hands in the
# attempt as it ended, which the view shows by itself.
# Usage: realwindow_livehandin.sh path/to/zuvela
set -euo pipefail

app=$(readlink -f "${1:?usage: realwindow_livehandin.sh path/to/zuvela}")
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)
# Room for the two windows side by side: a window covered by another has no
# pixels of its own on a display without a compositor.
XVFB_SCREEN=2048x1200x24
# shellcheck source=tests/a11ywindow.sh
. "$here/a11ywindow.sh"

rowOn() { echo $((300 - $2 * ($1 - 540))); }   # row of y = A x at column X: rowOn X A
constants=(1 2 -1 -2 3 -3 4)
columns=(500 520 560 580)
class="$work/提出"
course="$work/七問.zuvela"
mkdir "$class"
{
    printf 'title = "七問"\npoints = 4\nresults = "%s"\n' "$class"
    for a in "${constants[@]}"; do printf '[[problem]]\na = %s\n' "$a"; done
} >"$course"

xsession_start

# The teacher's view first, on the empty folder; then the student's program.
app_start 'クラスの結果' "$app" --results "$class"
view_pid=$app_pid
view_win=$win
app_pid=
xdotool windowmove --sync "$view_win" 0 0 || true
start_student() {
    app_start 'zuvela\.exe' "$app" "$course"
    student_pid=$app_pid
    student_win=$win
    xdotool windowmove --sync "$student_win" 1100 0 || true
    app_pid=$view_pid
    win=$view_win
}
start_student
student_click() { local win=$student_win; click "$@"; }
# point K I: the I-th point (0..3) of problem K (1..7) on its line
point() {
    local a=${constants[$(($1 - 1))]} x=${columns[$2]}
    student_click "$x" "$(rowOn "$x" "$a")"
}

tree="$work/view.tree"
dump() {   # the view's accessibility tree as the bus gives it now, into $tree
    ATSPI_DUMP_PID=$view_pid "$python" "$here/atspi_dump.py" tree $((20 * XSESSION_PATIENCE)) >"$tree" 2>>"$work/dump.err"
}
# The progress cell of the one student, as a screen reader reads it.
progress() { sed 's/^ *//' "$tree" | awk -F'\t' '$1 == "table cell" && index($2, "、7 問中") { print $2 }' | head -n1; }
cellOf() { sed 's/^ *//' "$tree" | awk -F'\t' -v p="、問題 $1、" '$1 == "table cell" && index($2, p) { print $2 }' | head -n1; }
# waitFor CONDITION...: the view read again until CONDITION holds, up to 10 s
# stretched as poll does; a walk that meets a cell just gone is tried again.
waitFor() {
    local _
    for _ in $(seq $((25 * XSESSION_PATIENCE))); do
        dump && "$@" && return 0
        sleep 0.4
    done
    return 1
}
progressIs() { [[ "$(progress)" == *"、7 問中 $1 問 解けた"* ]]; }
working() { [[ "$(progress)" == *"とちゅう"* ]]; }
workingOn() { progressIs "$1" && working; }
endedWith() { progressIs "$1" && ! working; }

student_click 84 284                 # 練習問題
expect "the course's picture shown on the student's panel" \
    poll picture 10 eval 'win=$student_win shoot student; some 30 40 384 157 80 "$BLACK"'
cellIs() { [[ "$(cellOf "$1")" == *"：$2、"* ]]; }
for i in 0 1 2; do point 1 "$i"; done
waitFor workingOn 0 || true
expect "three points on: the view shows her at work, none solved yet (got $(progress))" workingOn 0
expect "her cell of problem 1 is in progress (got $(cellOf 1))" cellIs 1 とちゅう

point 1 3
for k in 2 3; do
    student_click 165 492            # 次の問題
    for i in 0 1 2 3; do point "$k" "$i"; done
done
waitFor workingOn 3 || true
expect "three problems solved: 3 of 7, still at work (got $(progress))" workingOn 3
expect "problem 3 solved in her row (got $(cellOf 3))" cellIs 3 解けた
# The progress cell's "△ 3 / 7" and the solved problems' green, in the
# view's own pixels.
poll classview_working 10 some 50 0 0 1000 640 205,240,205 || true
expect "the view's screenshot shows the solved problems' fill" some 50 0 0 1000 640 205,240,205

# Three points of problem 4, then SIGKILL: the view keeps what was handed in.
student_click 165 492                # 次の問題
for i in 0 1 2; do point 4 "$i"; done
waitFor cellIs 4 とちゅう || true
expect "problem 4 in progress before the kill (got $(cellOf 4))" cellIs 4 とちゅう
poll classview_problem4 10 some 50 0 0 1000 640 255,243,191 || true
expect "the view's screenshot shows the fill of a problem in progress" some 50 0 0 1000 640 255,243,191
kill -KILL "$student_pid"
wait "$student_pid" 2>/dev/null || true
student_pid=
sleep 1
dump || true
expect "killed, she is shown as she was: 3 of 7, at work (got $(progress))" workingOn 3

# The next start closes the attempt and hands it in: the view shows it ended.
start_student
waitFor endedWith 3 || true
expect "after the next start the attempt shows as ended, 3 of 7 (got $(progress))" endedWith 3
expect "problem 4 left unsolved (got $(cellOf 4))" cellIs 4 解けなかった
copies() { find "$class" -name '*.jsonl' ! -name '.*' | wc -l; }
expect "one copy of the attempt in the class folder (got $(copies))" [ "$(copies)" -eq 1 ]
expect "nothing hidden left in the class folder" [ -z "$(find "$class" -name '.*' -print -quit)" ]
shoot classview_ended
stop_pid "$student_pid"
student_pid=
xsession_finish
