#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The learning record is valid xAPI: courses played in the window (the tests
# of tst_learningrecord, offscreen) and under faults (tst_recordfaults: an
# attempt closed by a later start after a full disk) leave their records in a
# data folder of this test's own, and Learning Locker's validator, installed
# with npm into the build tree, checks every statement in them, and again as
# the class view gathers them into one file a course.
#   xapi_validate.sh ZUVELA_TESTS VALIDATOR_FOLDER
set -u
. "$(dirname "$0")/checks.sh"
tests=${1:?usage: xapi_validate.sh zuvela_tests validator-folder}
validator=${2:?usage: xapi_validate.sh zuvela_tests validator-folder}
# shellcheck source=tests/xapi_validator.sh
. "$(dirname "$0")/xapi_validator.sh"
install_xapi_validator "$validator"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for played in tst_learningrecord tst_recordfaults tst_readproblem; do
    ZUVELA_TEST_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen "$tests" "$played" >"$work/log" 2>&1 ||
        { cat "$work/log"; die "the courses of $played were not played to their end"; }
done
records=("$work"/data/zuvela/records/*.jsonl)
expect "the courses left records (${#records[@]} files)" [ -f "${records[0]}" ]
expect "every statement is valid xAPI" xapi_valid "${records[@]}"
# The class view gathers the same records into one file a course: valid as well.
"$tests" classexport write "$work/data/zuvela/records" "$work/class" >"$work/class.log" 2>&1 ||
    { cat "$work/class.log"; die "the class view could not gather the records"; }
gathered=("$work"/class-*.json)
expect "the class view gathered the records (${#gathered[@]} courses)" [ -f "${gathered[0]}" ]
expect "every gathered statement is valid xAPI" xapi_valid "${gathered[@]}"
[ "$failures" -eq 0 ]
