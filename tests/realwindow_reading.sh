#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Problems to read in a real X window, from the student's keys to the
# teacher's table. A course mixes a line to plot, a line to read and a curve
# to read. On the line to read the graph stands on the plane before any
# answer; 3/2 typed for 2/3 beeps, draws its own line in magenta and tells
# that numerator and denominator may be swapped; ２／３ typed in full width
# and sent with パソコンに描かせる is right. The curve is read with Return in
# the field. The record, handed in to the course's class folder, is valid
# xAPI (Learning Locker's validator) and keeps each typed answer; the class
# view, in a window of its own, names the one miss as reading the reciprocal,
# as does its CSV.
# Usage: realwindow_reading.sh path/to/zuvela path/to/zuvela_tests VALIDATOR_FOLDER
set -euo pipefail

# A session bus of the test's own and the accessibility bus, for reading
# what a screen reader hears of the window and the class view.
# shellcheck source=tests/realwindow_course_helpers.sh
. "$(dirname "$0")/realwindow_course_helpers.sh"

key() { xdotool key --delay 30 "$@"; sleep 0.2; }
MAGENTA=255,0,255                 # a wrong answer's own graph
# Points of one graph that the others of the course miss: y = (2/3) x and
# y = 6/x meet at x = 3 and -3.
line2() { is 630 240 "$BLACK" && is 450 360 "$BLACK"; }    # y = (2/3) x at x = 4.5 and -4.5
curve3() { is 580 240 "$BLACK" && is 420 320 "$BLACK"; }   # y = 6/x at x = 2 and -6
answerLine() { is 560 270 "$MAGENTA" && is 500 360 "$MAGENTA"; } # y = (3/2) x at x = 1 and -2
# Whether an object of ROLE showed, named with the hint of a reciprocal, as
# written or as spoken: heardHint ROLE
heardHint() {
    local _ pattern="showing"$'\t'"$1"$'\t'"[^"$'\t'"]*(分子と分母が逆かも|ぶんしと ぶんぼが ぎゃくかも)"
    for _ in $(seq $((25 * XSESSION_PATIENCE))); do
        grep -qE "$pattern" "$work/events.txt" && return 0
        sleep 0.2
    done
    return 1
}
edit1Text() {   # what the constant field holds, as a screen reader reads it
    a11y_dump field
    sed 's/^ *//' "$tree" | awk -F'\t' '$1 == "text" && index($2, "比例定数") { print $5; exit }'
}
# xdotool types a character that has no key by binding it to a spare key code
# for that one key press, and the program now and then reads the key map
# after it was unbound again and loses the character (see
# realwindow_keyboard.sh). So the field is read back over AT-SPI, and typed
# again while it holds anything else: type_into_edit1 TEXT.
type_into_edit1() {
    local try
    for try in 1 2 3 4 5 6 7 8; do
        click 96 22
        key ctrl+a BackSpace
        xdotool type "$1"
        sleep 0.3
        [ "$(edit1Text)" = "$1" ] && return 0
        echo "harness: Edit1 holds \"$(edit1Text)\", not \"$1\" (try $try); typing it again"
        sleep "$try"
    done
    return 1
}

class="$work/提出"
course="$work/グラフを読む.zuvela"
mkdir "$class"
cat >"$course" <<TOML
title = "グラフを読む"
points = 2
results = "$class"
[[problem]]
a = -2
xmin = -5
xmax = 5
[[problem]]
task = "read"
a = "2/3"
xmin = -6
xmax = 6
[[problem]]
task = "read"
kind = "inverse"
a = 6
xmin = -13
xmax = 13
TOML

xsession_start
app_start 'zuvela\.exe' "$app" "$course"
titled() { [ "$(xdotool getwindowname "$win")" = "比例のグラフ   zuvela.exe — グラフを読む" ]; }
expect "the window opened the course" poll taken 10 titled
click 84 284                       # 練習問題

# --- problem 1: the line y = -2 x to plot, two points ---
expect "problem 1's picture on the panel" poll picture1 10 some 30 40 384 157 80 "$BLACK"
expect "nothing drawn on the plane of a problem to plot" none 600 250 40 40 "$BLACK"
for x in 520 560; do click "$x" "$(rowOn "$x" -2)"; done
expect "problem 1, the line y = -2 x, solved" poll solved1 10 solvedShown
click 165 492                      # 次の問題

# --- problem 2: read y = (2/3) x off its graph ---
expect "problem 2's graph drawn before any answer, through (630, 240) and (450, 360)" \
    poll graph2 10 line2
expect "problem 1's line gone (column 520, row 260)" eval "! is 520 260 $BLACK"
expect "problem 2's picture on the panel" some 30 40 384 157 80 "$BLACK"
expect "no answer's graph yet" none 281 21 519 539 "$MAGENTA"
expect "no 正解！ yet" none 24 460 110 60 "$RED"
a11y_dump problem2
expect "the panel's row says what to do" a11y_has label "グラフから □ を読み取ろう"

a11y_listen 120
click 96 22
key ctrl+a
xdotool type 3/2
# The same answer sent again, for a sign the screenshot missed, is still
# one try.
until_sign_shown wrong key Return || true
returns=$tries
expect "3/2 beeps: its sign round the plane ($returns Return(s))" signShown
expect "3/2 drawn in magenta through (560, 270) and (500, 360)" poll answer2 10 answerLine
expect "over the problem's interval only: none past x = 6 (column 660)" none 662 21 130 250 "$MAGENTA"
expect "the problem's graph is still there" line2
expect "no 正解！ for 3/2" none 24 460 110 60 "$RED"
shoot hint2
expect "the beep's alert tells a screen reader why" heardHint alert
expect "and so does the spoken note" heardHint notification
expect "nothing says the plane is full of graphs" eval "! grep -qF 'ほんまでです' '$work/events.txt'"
a11y_stop_listening
cp "$work/events.txt" "$work/events2.txt"
a11y_dump wrong2
expect "the panel's row shows the hint" a11y_has label "分子と分母が逆かも"

if type_into_edit1 '２／３'; then ok "full-width ２／３ typed into Edit1"; else fail "could not type ２／３"; fi
shoot typed2
click 112 212                      # パソコンに描かせる
expect "２／３ is right: 正解！" poll solved2 10 solvedShown
expect "the wrong answer's line is gone" none 281 21 519 539 "$MAGENTA"
expect "the problem's graph stays" line2
shoot solved2
click 165 492                      # 次の問題

# --- problem 3: read y = 6/x off its graph, answered with Return ---
expect "problem 3's curve drawn before any answer, through (580, 240) and (420, 320)" \
    poll graph3 10 curve3
expect "problem 2's line gone (columns 630 and 450)" eval "! is 630 240 $BLACK && ! is 450 360 $BLACK"
click 96 22
key ctrl+a
xdotool type 6
key Return
close_summary
shoot end
expect "problem 3 solved: the course's end shows" solvedShown
expect "the curve stands on the plane" curve3
expect "and no answer's graph" none 281 21 519 539 "$MAGENTA"
expect "nor problem 2's line (columns 630 and 450)" eval "! is 630 240 $BLACK && ! is 450 360 $BLACK"
expect_quit_by_owari

# --- the handed-in record ---
handed_in_record
typedAnswers() {   # each typed answer: task|response|value|success|mistake, in order
    /usr/bin/python3 -S - "$1" <<'PY'
import json, sys
X = 'https://zuvela.github.io/xapi/extension/'
for line in open(sys.argv[1], encoding='utf-8'):
    s = json.loads(line)
    result = s.get('result', {})
    if not s['verb']['id'].endswith('/answered') or 'response' not in result:
        continue
    task = s['object'].get('definition', {}).get('extensions', {}).get(X + 'task', '-')
    e = result.get('extensions', {})
    print('|'.join([task, result['response'], e.get(X + 'value', '-'),
                    str(result['success']).lower(), e.get(X + 'mistake', '-')]))
PY
}
got=$(typedAnswers "$record" 2>&1 | paste -sd ' ' || true)
expect "the record keeps each typed answer, its value and verdict (got $got)" \
    [ "$got" = "read|3/2|3/2|false|reciprocal read|２／３|2/3|true|- read|6|6|true|-" ]
passed=$(grep -c '/verbs/passed"' "$record" || true)
expect "three problems passed (got $passed)" [ "$passed" -eq 3 ]

# --- the class view ---
class_view_open
cell=$(cellOf 2)
echo "problem 2's cell: $cell"
expect "the class view names the mistake of reading the reciprocal once" grep -q "（逆数との取り違え 1）" <<<"$cell"
expect "and problem 2 as solved with one miss" grep -q "：解けた、.*ミス 1 回" <<<"$cell"
for n in 1 3; do
    expect "problem $n's cell: solved, no misses ($(cellOf $n))" grep -q "：解けた、.*ミスなし" <<<"$(cellOf $n)"
done
app_stop

class_export
expect "the CSV counts one reciprocal read (got $(csvColumn "$csvFile" 逆数との取り違え))" \
    [ "$(csvColumn "$csvFile" 逆数との取り違え)" = 1 ]
expect "and problem 2's one miss (got $(csvColumn "$csvFile" '問2 ミス'))" [ "$(csvColumn "$csvFile" '問2 ミス')" = 1 ]
expect "three problems solved (got $(csvColumn "$csvFile" 解けた問題))" [ "$(csvColumn "$csvFile" 解けた問題)" = 3 ]
expect "the class view's gathered statements are valid xAPI" xapi_valid --one-attempt "$work/class-1.json"

xsession_finish
