#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Inverse proportion y = a/x in a real X window, from the student's click to
# the teacher's table. The free exercise: the "x" after the constant field
# switches to y = a/x, which draws its two branches and never joins them
# across x = 0, and 消す takes it back. A course that mixes lines and curves,
# opened in the running window as a double click opens it, is played to its
# end: on a curve, a click on y = a x is a miss, a click at x = 0 beeps and
# tells why. Its record, handed in to the course's class folder, is valid
# xAPI (Learning Locker's validator), and the class view, in a window of its
# own, names the curve's miss as taking y = a x for y = a/x, as does its CSV.
# Usage: realwindow_inverse.sh path/to/zuvela path/to/zuvela_tests VALIDATOR_FOLDER
set -euo pipefail

# A session bus of the test's own, for handing the course over to the
# running window, and the accessibility bus, for reading the class view.
# shellcheck source=tests/realwindow_course_helpers.sh
. "$(dirname "$0")/realwindow_course_helpers.sh"

# Row of y = a/x at column X, as the plane computes it: t = 20 a, u = (X -
# 540) / 20, p = t / u rounded to 64 significant bits, the row 300 minus p
# rounded to an integer, ties to even. Exact here (A a fraction that a double
# holds, X - 540 a multiple of 5, so that t and u are exact): rowOnCurve X A
rowOnCurve() {
    /usr/bin/python3 -S - "$1" "$2" <<'PY'
import sys
from fractions import Fraction
column, a = int(sys.argv[1]), Fraction(sys.argv[2])
assert column != 540 and (column - 540) % 5 == 0, "u must be exact"
p = 20 * a / Fraction(column - 540, 20)
exponent = abs(p).numerator.bit_length() - abs(p).denominator.bit_length()
if Fraction(2) ** exponent > abs(p):
    exponent -= 1
unit = Fraction(2) ** (exponent - 63)          # the last of 64 significant bits
p = round(p / unit) * unit                     # round() of a Fraction: ties to even
print(300 - round(p))
PY
}
curveAt600() { is 600 260 "$BLACK" && is 480 340 "$BLACK"; }

class="$work/提出"
course="$work/比例と反比例.zuvela"
mkdir "$class"
cat >"$course" <<TOML
title = "比例と反比例"
points = 2
results = "$class"
[[problem]]
a = -2
xmin = -5
xmax = 5
[[problem]]
kind = "inverse"
a = 6
xmin = -13
xmax = 13
[[problem]]
kind = "inverse"
a = "3/2"
xmin = 1
xmax = 12
TOML
expect "the rows of y = 6/x: 260 at column 600, 340 at 480" \
    [ "$(rowOnCurve 600 6) $(rowOnCurve 480 6)" = "260 340" ]
expect "the rows of y = (3/2)/x: 276 at column 565, 292 at 620 (7.5 to 8, a tie)" \
    [ "$(rowOnCurve 565 3/2) $(rowOnCurve 620 3/2)" = "276 292" ]

xsession_start
app_start 'zuvela\.exe' "$app"
student=$app_pid

# --- the free exercise: y = 6/x over -13..13 ---
poll start 10 is 300 100 "$GRID" || true
click 143 23                       # the "x" after the constant field: now "/x"
click 96 22                        # the constant
xdotool type 6
click 48 62                        # xmin
xdotool type -- -13
click 176 62                       # xmax
xdotool type 13
shoot typed
# The axes' numbers are black as well: what is black before drawing stays.
plane() { count 281 21 519 539 "$BLACK"; }
besideAxis() { count 538 21 5 539 "$BLACK"; }
planeBefore=$(plane)
besideAxisBefore=$(besideAxis)
click 112 212                      # パソコンに描かせる
expect "y = 6/x drawn through (600, 260) and (480, 340)" poll curve 10 curveAt600
expect "and near the y-axis on both sides, at column 550 and 530" \
    eval "some 1 550 50 1 20 $BLACK && some 1 530 530 1 20 $BLACK"
expect "no black pixel joins the branches beside x = 0 (columns 538..542, rows 250..299)" \
    none 538 250 5 50 "$BLACK"
expect "nothing drawn in columns 538..542 at any row (black $(besideAxis), before $besideAxisBefore)" \
    [ "$(besideAxis)" -eq "$besideAxisBefore" ]
click 160 244                      # 消す
expect "消す takes the curve back" poll erased 10 eval "! curveAt600"
expect "no black left on the plane after 消す but the axes' numbers ($(plane), before $planeBefore)" \
    [ "$(plane)" -eq "$planeBefore" ]

# --- the mixed course, opened in the running window ---
status=0
(cd / && timeout $((20 * XSESSION_PATIENCE)) "$app" "$course") >"$work/second.log" 2>&1 || status=$?
expect "the second program handed the course over (status $status)" [ "$status" -eq 0 ]
titled() { [ "$(xdotool getwindowname "$win")" = "比例のグラフ   zuvela.exe — 比例と反比例" ]; }
expect "the running window took the course" poll taken 10 titled
expect "one window only" [ "$(xdotool search --onlyvisible --pid "$student" 2>/dev/null | wc -l)" -eq 1 ]
click 84 284                       # 練習問題
expect "problem 1's picture on the panel" poll picture1 10 some 30 40 384 157 80 "$BLACK"
for x in 520 560; do click "$x" "$(rowOn "$x" -2)"; done
expect "problem 1, the line y = -2 x, solved" poll solved1 10 solvedShown
shoot problem1
click 165 492                      # 次の問題

# Problem 2, y = 6/x: a point of y = 6 x, then x = 0, then two points of the curve.
a11y_listen 120
expect "problem 2's picture on the panel" poll picture2 10 some 30 40 384 157 80 "$BLACK"
shoot problem2
click 550 "$(rowOn 550 6)"         # on y = 6 x: a miss
expect "no mark for the point of y = 6 x" none 540 230 21 21 "$RED"
# A click at x = 0, a little higher at each try: rows 200, 180, 160.
clickAtZero() { row=$((220 - 20 * tries)); click 540 "$row"; }
until_sign_shown beep clickAtZero || true
beeps=$tries
expect "a click at x = 0 shows the beep's sign ($beeps click(s))" signShown
expect "with its cross at the clicked pixel" some 5 532 $((row - 8)) 17 17 "$SIGN"
expect "the beep tells a screen reader why" \
    a11y_heard "state-changed:showing" $'alert\tx が 0 の ところに グラフは ありません'
a11y_stop_listening
expect "no mark at x = 0" none 530 150 21 61 "$RED"
click 600 "$(rowOnCurve 600 6)"
click 480 "$(rowOnCurve 480 6)"
expect "the two points of y = 6/x marked" poll marked2 10 eval "some 20 593 253 14 14 $RED && some 20 473 333 14 14 $RED"
expect "problem 2 solved" poll solved2 10 solvedShown
click 165 492                      # 次の問題

# Problem 3, y = (3/2)/x over 1..12, rows from the rule.
expect "problem 3's picture on the panel" poll picture3 10 some 30 40 384 157 80 "$BLACK"
click 565 "$(rowOnCurve 565 3/2)"
expect "the point at column 565 marked" poll marked3 10 some 20 558 269 14 14 "$RED"
click 620 "$(rowOnCurve 620 3/2)"
close_summary
shoot end
expect "the curve's points marked at the end" some 20 613 285 14 14 "$RED"
expect_quit_by_owari

# --- the handed-in record ---
handed_in_record
curveProblems() {   # the problems whose definition says they are curves, by their names
    /usr/bin/python3 -S - "$1" <<'PY'
import json, sys
names = set()
for line in open(sys.argv[1], encoding='utf-8'):
    definition = json.loads(line)['object'].get('definition', {})
    if definition.get('extensions', {}).get('https://zuvela.github.io/xapi/extension/kind') == 'inverse':
        names.add(definition['name']['und'])
print('|'.join(sorted(names)))
PY
}
got=$(curveProblems "$record" 2>&1 || true)
expect "the two curves' problems say their kind in the record (got $got)" [ "$got" = "y = (3/2)/x|y = 6/x" ]

# --- the class view ---
class_view_open
cell=$(cellOf 2)
echo "problem 2's cell: $cell"
expect "the class view names problem 2 by its curve" grep -q "、問題 2、y = 6/x" <<<"$cell"
expect "and tells one miss of taking y = a x for it" grep -q "比例との取り違え 1[、）]" <<<"$cell"
expect "and its misses: the point of y = 6 x and the $beeps at x = 0" \
    grep -q "ミス $((beeps + 1)) 回" <<<"$cell"
expect "problem 1's cell has no misses" \
    eval "sed 's/^ *//' '$tree' | grep -q '、問題 1、y = -2 x　[^：]*：解けた、[^	]*ミスなし'"
app_stop

class_export
expect "the CSV counts one miss of taking y = a x (got $(csvColumn "$csvFile" 比例との取り違え))" \
    [ "$(csvColumn "$csvFile" 比例との取り違え)" = 1 ]
expect "and problem 2's misses (got $(csvColumn "$csvFile" '問2 ミス'))" \
    [ "$(csvColumn "$csvFile" '問2 ミス')" = $((beeps + 1)) ]
expect "three problems solved (got $(csvColumn "$csvFile" 解けた問題))" [ "$(csvColumn "$csvFile" 解けた問題)" = 3 ]
expect "the class view's gathered statements are valid xAPI" xapi_valid --one-attempt "$work/class-1.json"

xsession_finish
