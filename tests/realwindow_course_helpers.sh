# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A real-window test of a course played from the student's window through
# the handed-in record to the class view; sourced by bash scripts called
# SCRIPT zuvela zuvela_tests VALIDATOR_FOLDER, with those arguments still in
# "$@". It sets $app, $tests and $here, brings in a session bus of the test's
# own and the accessibility bus (tests/a11ywindow.sh), for reading what a
# screen reader hears of the window and the class view, and installs
# Learning Locker's validator (tests/xapi_validator.sh).
#   rowOn X A               the row of y = A x at column X, a whole
#   signShown               whether the beep's orange frame round the plane shows
#   solvedShown             正解！ (or おしまい) in the panel
#   until_sign_shown NAME ACTION...
#                           ACTION until the beep's sign shows, three tries at
#                           the most, each shot as NAME1, NAME2, ...; $tries
#                           counts them, the current one too while ACTION runs
#   handed_in_record        waits for the one record handed in to $class, sets
#                           $record, and checks each statement of it is valid
#   class_view_open         the class view of $class, its tree read into $tree
#   cellOf N                the class view's cell of problem N
#   class_export            the class view's files of $class written beside
#                           $work/class, the CSV in $csvFile
#   csvColumn FILE HEADER   the first student's value in that column, or "none"

usage="usage: $(basename "$0") zuvela zuvela_tests validator-folder"
app=$(readlink -f "${1:?$usage}")
tests=$(readlink -f "${2:?$usage}")
validator=${3:?$usage}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/a11ywindow.sh
. "$here/a11ywindow.sh"
# shellcheck source=tests/xapi_validator.sh
. "$here/xapi_validator.sh"
install_xapi_validator "$validator"

rowOn() { echo $((300 - $2 * ($1 - 540))); }
SIGN=255,140,0                    # the visible sign of a beep: an orange frame round the plane
signShown() { is 500 14 "$SIGN"; }
solvedShown() { some 50 24 460 110 60 "$RED"; }

# The sign shows for half a second after a beep; a loaded machine can take
# longer for a screenshot, so the beep may need to be caused again.
until_sign_shown() {
    local name=$1
    shift
    tries=0
    while [ "$tries" -lt 3 ]; do
        tries=$((tries + 1))
        "$@"
        shoot "$name$tries"
        signShown && return 0
    done
    return 1
}

# shellcheck disable=SC2154 # $class is the script's
handed_in_record() {
    local handed _
    handedIn() { find "$class" -name '*.jsonl' ! -name '.*' 2>/dev/null | sort; }
    one_copy() { [ "$(handedIn | wc -l)" -eq 1 ]; }
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do one_copy && break; sleep 0.2; done
    mapfile -t handed < <(handedIn)
    expect "one record handed in to the class folder (got ${#handed[@]})" [ "${#handed[@]}" -eq 1 ]
    record=${handed[0]:-/nonexistent}
    cp "$record" "$work/record.jsonl" 2>/dev/null || true
    expect "every statement of it is valid xAPI" xapi_valid --one-attempt "$record"
}

class_view_open() {
    app_start 'クラスの結果' "$app" --results "$class"
    a11y_dump classview
    shoot classview
}
cellOf() { sed 's/^ *//' "$tree" | awk -F'\t' -v p="、問題 $1、" '$1 == "table cell" && index($2, p) { print $2 }' | head -n1; }

class_export() {
    "$tests" classexport write "$class" "$work/class" >"$work/classexport.log" 2>&1 ||
        fail "the class view could not read the class folder (see $work/classexport.log)"
    # shellcheck disable=SC2034 # read by the script
    csvFile="$work/class-1.csv"
}
csvColumn() {
    /usr/bin/python3 -S - "$1" "$2" <<'PY'
import csv, sys
rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))
# The table starts below the course's title and equations, at its header row.
head = next((i for i, row in enumerate(rows) if sys.argv[2] in row), None)
print(rows[head + 1][rows[head].index(sys.argv[2])] if head is not None and head + 1 < len(rows) else 'none')
PY
}
