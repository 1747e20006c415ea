#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One window for the student: with a session bus, a course opened while the
# program runs (a double click in the file manager runs `zuvela FILE`) goes to
# the running window and the second program ends, also when it is named
# relative to a folder other than the running program's; during a course with
# progress the running window asks first, and Escape keeps the course.
# Usage: realwindow_single.sh path/to/zuvela
set -euo pipefail

app=$(readlink -f "${1:?usage: realwindow_single.sh path/to/zuvela}")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/a11ysession.sh
. "$here/a11ysession.sh"
a11y_session "$0" "$@" # a private session bus, as a desktop session has

XSESSION_BUS=own
# shellcheck source=tests/xsession.sh
. "$here/xsession.sh"

rowOn() { echo $((300 - $2 * ($1 - 540))); }   # row of y = a x at column X: rowOn X a
write_course() {   # write_course NAME TITLE: a course of one problem y = x
    printf 'title = "%s"\n[[problem]]\na = 1\n' "$2" >"$work/$1"
}
write_course two.zuvela 二つ目
write_course three.zuvela 三つ目
mkdir "$work/授業" "$work/start"
write_course 授業/four.zuvela 四つ目
windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
title_is() { [ "$(xdotool getwindowname "$win")" = "比例のグラフ   zuvela.exe — $1" ]; }
# second FILE [FOLDER]: the file opened as a double click opens it, from
# another folder (/ unless FOLDER), or as `zuvela FILE` typed in FOLDER
second() {
    local status=0
    (cd "${2:-/}" && timeout $((20 * XSESSION_PATIENCE)) "$app" "$1") >"$work/second.log" 2>&1 || status=$?
    echo "$status"
}

xsession_start
# Started in a folder of its own, which holds no course.
app_start 'zuvela\.exe' env -C "$work/start" "$app"

# `zuvela four.zuvela` typed in the course's folder: the running window,
# started elsewhere, finds it only by its whole path.
status=$(second four.zuvela "$work/授業")
expect "the second program handed the course over by its relative path and ended with status 0 (got $status)" \
    [ "$status" -eq 0 ]
expect "the running window took the course named from another folder" poll relative 10 title_is 四つ目
expect "one window only after the relative path (got $(windows))" [ "$(windows)" -eq 1 ]

status=$(second "$work/two.zuvela")
expect "the second program handed the course over and ended with status 0 (got $status)" [ "$status" -eq 0 ]
expect "the running window took the course" poll taken 10 title_is 二つ目
expect "one window only (got $(windows))" [ "$(windows)" -eq 1 ]

# A course with progress: a counted point on y = x.
click 84 284   # 練習問題
click 600 "$(rowOn 600 1)"
expect "a point counted" poll counted 10 some 10 590 230 20 20 "$RED"
# The second program ends at once; the question waits in the running window.
status=$(second "$work/three.zuvela")
expect "the second program ended with status 0 while the window asks (got $status)" [ "$status" -eq 0 ]
asked() { [ "$(windows)" -eq 2 ]; }
expect "the running window asks before leaving the course" poll asked 10 asked
question=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$win" | head -n1) || true
shoot question
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key Escape
gone() { [ "$(windows)" -eq 1 ]; }
expect "Escape closes the question" poll declined 10 gone
expect "Escape kept the course (title $(xdotool getwindowname "$win"))" title_is 二つ目
expect "and its counted point" some 10 590 230 20 20 "$RED"

expect_quit_by_owari
xsession_finish
