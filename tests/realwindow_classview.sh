#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's class view in a real X window: `zuvela --results FOLDER` opens
# a window of its own even while a student's window runs (no hand-over on the
# session bus); a screen reader walks its table, cell by cell; and when a
# student's record is handed in to the folder, or a file that is no record
# appears, the table and the list of unreadable records follow by themselves.
# Usage: realwindow_classview.sh path/to/zuvela path/to/zuvela_tests
set -euo pipefail

app=$(readlink -f "${1:?usage: realwindow_classview.sh zuvela zuvela_tests}")
tests=$(readlink -f "${2:?usage: realwindow_classview.sh zuvela zuvela_tests}")
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/a11ywindow.sh
. "$here/a11ywindow.sh"

# A lesson of five students; four have handed in when the teacher looks.
mkdir "$work/lesson" "$work/class"
"$tests" classexport lesson "$work/lesson" || die "the lesson's records could not be made"
for i in 0 1 2 3; do cp "$work/lesson/s$i-"*.jsonl "$work/class/"; done

xsession_start

# A student's window holds the program's name on the session bus.
app_start 'zuvela\.exe' "$app"
student_pid=$app_pid
student_win=$win
app_pid=
app_start 'クラスの結果' "$app" --results "$work/class"
expect "the class view has a window of its own: $(xdotool getwindowname "$win")" \
    [ "$(xdotool getwindowname "$win")" = "クラスの結果 - class" ]
expect "the student's window runs on, alone in its program" \
    [ "$(xdotool search --onlyvisible --pid "$student_pid" 2>/dev/null)" = "$student_win" ]
stop_pid "$student_pid"
student_pid=

tree=
dump() {   # dump NAME: the class view's accessibility tree as the bus gives it now
    tree="$work/$1.tree"
    "$python" "$here/atspi_dump.py" tree $((20 * XSESSION_PATIENCE)) >"$tree" 2>"$work/$1.err" ||
        harness_failure "the accessibility tree could not be read (see $work/$1.err)"
}
# cell ROLE PREFIX: an object of ROLE whose name starts with PREFIX
has() { sed 's/^ *//' "$tree" | awk -F'\t' -v r="$1" -v p="$2" '$1 == r && index($2, p) == 1 { f = 1 } END { exit !f }'; }
cells() { sed 's/^ *//' "$tree" | awk -F'\t' '$1 == "table cell"' | wc -l; }

dump start
expect "the table is named for a screen reader" has table "クラスの結果"
expect "a cell names the student, the problem, and what became of it" \
    has "table cell" "山田 花子、問題 1、y = 2 x：解けた、"
expect "and its mistakes" grep -q "山田 花子、問題 1、y = 2 x：解けた、[^	]*（符号の取り違え 1）" "$tree"
expect "a name cell tells the student's progress" has "table cell" "髙橋 﨑子：2 問中 1 問 解けた、ミス 1 回、多いつまずき 符号の取り違え"
expect "the fifth student has not handed in yet" eval '! has "table cell" "-佐藤"'
expect "the status tells four students" has label "生徒 4 人、記録 4 件"
expect "the table shows its colours" poll table 10 some 200 0 0 1000 640 205,240,205
shoot four

# The fifth student hands in: written under a hidden name and then renamed,
# as the program hands in; a file that is no record comes as well.
cp "$work/lesson/s4-"*.jsonl "$work/class/.handing-in.part"
mv "$work/class/.handing-in.part" "$work/class/s4-20261216T090000Z-00000004.jsonl"
printf '{"broken":\n' >"$work/class/broken.jsonl"
# While the table changes, a walk of its tree can meet a cell just gone: that
# walk is only tried again.
fifth() {
    tree="$work/fifth.tree"
    "$python" "$here/atspi_dump.py" tree $((20 * XSESSION_PATIENCE)) >"$tree" 2>>"$work/fifth.err" &&
        has "table cell" "-佐藤、問題 2"
}
waitFor() { local _; for _ in $(seq $((25 * XSESSION_PATIENCE))); do "$@" && return 0; sleep 0.4; done; return 1; }
expect "the table took the fifth student by itself" waitFor fifth
dump five
expect "the status tells five students" has label "生徒 5 人、記録 5 件"
expect "the record that cannot be read is listed" has "list item" "broken.jsonl：1 行目が記録の文として読めません"
expect "there are five rows of six cells and a header" [ "$(cells)" -ge 30 ]
shoot five
xsession_finish
