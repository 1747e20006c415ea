#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The learning record of a program that is killed: each statement is written
# whole before the next event is handled, so a SIGKILL after three clicks on
# the problem's line leaves the course's start and the clicks, in whole JSON
# lines; the next start of the program closes that attempt with terminated,
# and hands it in to the course's class folder, in place of the copy of the
# attempt so far that the third point had handed in.
# Usage: realwindow_record.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_record.sh path/to/zuvela}
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"

rowOn() { echo $((300 - $2 * ($1 - 540))); }   # row of y = a x at column X: rowOn X a
course="$work/記録の練習.zuvela"
class="$work/提出"
mkdir "$class"
cat >"$course" <<TOML
title = "記録の練習"
points = 5
results = "$class"
[[problem]]
a = 1
TOML

# Each statement of a record file as its verb, ":ending" after it where it
# has one; "cut" for a file whose last line is not whole, "not JSON" for a
# line that does not parse.
statements() {
    /usr/bin/python3 -S - "$1" <<'PY' 2>/dev/null || echo "not JSON"
import json, sys
data = open(sys.argv[1], 'rb').read()
if not data.endswith(b'\n'):
    print('cut')
    sys.exit()
ending = 'https://zuvela.github.io/xapi/extension/ending'
shown = []
for line in data.split(b'\n')[:-1]:
    statement = json.loads(line)
    verb = statement['verb']['id'].rsplit('/', 1)[-1]
    how = statement.get('result', {}).get('extensions', {}).get(ending)
    shown.append(verb + (':' + how if how else ''))
print(' '.join(shown))
PY
}
# Whether the attempt's statements all share its registration.
oneRegistration() {
    /usr/bin/python3 -S - "$1" <<'PY'
import json, sys
lines = open(sys.argv[1], 'rb').read().split(b'\n')[:-1]
sys.exit(len({json.loads(line)['context']['registration'] for line in lines}) != 1)
PY
}
records() { find "$XDG_DATA_HOME/zuvela/records" -name '*.jsonl' 2>/dev/null | sort; }
keep_records() { cp -r "$XDG_DATA_HOME/zuvela/records" "$work/records.$1" 2>/dev/null || true; }
waitFor() {   # waitFor CONDITION...: up to 10 s, stretched as poll does
    local _
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

xsession_start
app_start 'zuvela\.exe' "$app" "$course"
click 84 284                         # 練習問題
expect "the course's picture shown on the panel" poll picture 10 some 30 40 384 157 80 "$BLACK"
click 480 "$(rowOn 480 1)"
click 565 "$(rowOn 565 1)"
click 605 "$(rowOn 605 1)"
expect "the third click marked on the line" poll third 10 some 20 598 228 14 14 "$RED"
kill -KILL "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=
keep_records killed

mapfile -t left < <(records)
expect "the killed program left one record file (got ${#left[@]})" [ "${#left[@]}" -eq 1 ]
killed=${left[0]:-/nonexistent}
got=$(statements "$killed")
expect "it holds the course's start and the three clicks in whole lines (got $got)" \
    [ "$got" = "attempted answered answered answered" ]

copies() { find "$class" -name '*.jsonl' ! -name '.*' 2>/dev/null | sort; }
one_copy() { [ "$(copies | wc -l)" -eq 1 ]; }
# Three counted points had the class folder's copy follow the attempt: the
# killed program handed it in as it was then.
waitFor one_copy || true
mapfile -t handed < <(copies)
expect "the killed program's copy is in the class folder (got ${#handed[@]})" [ "${#handed[@]}" -eq 1 ]
got=$(statements "${handed[0]:-/nonexistent}")
expect "it holds the attempt as it was at the kill (got $got)" [ "$got" = "attempted answered answered answered" ]

# The next start of the program mends it, before any course: the attempt is
# closed, timed when it was last written; its lines were whole, so it was
# interrupted, not cut short. Then it is handed in.
app_start 'zuvela\.exe' "$app" "$course"
mended() { [ "$(statements "$killed")" = "attempted answered answered answered terminated:interrupted" ]; }
waitFor mended || true
got=$(statements "$killed")
expect "the next program start closes the killed attempt (got $got)" mended
expect "the closing statement belongs to the killed attempt" oneRegistration "$killed"
closed_copy() { one_copy && cmp -s "$(copies)" "$killed"; }
waitFor closed_copy || true
mapfile -t handed < <(copies)
expect "the closed attempt is handed in to the class folder (got ${#handed[@]})" [ "${#handed[@]}" -eq 1 ]
expect "the copy is the closed attempt" cmp -s "${handed[0]:-/nonexistent}" "$killed"
click 84 284                         # 練習問題
expect_quit_by_owari
keep_records mended

mapfile -t now < <(records)
expect "the new attempt has a file of its own (got ${#now[@]} files)" [ "${#now[@]}" -eq 2 ]
for file in "${now[@]}"; do
    [ "$file" = "$killed" ] && continue
    got=$(statements "$file")
    expect "the new attempt ends with 終わり (got $got)" [ "$got" = "attempted failed:quit terminated:quit" ]
done

xsession_finish
