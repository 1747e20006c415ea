#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The learning record is valid xAPI: courses played in the window (the tests
# of tst_learningrecord, offscreen) leave their records in a data folder of
# this test's own, and Learning Locker's validator, installed with npm into the
# build tree, checks every statement in them, and again as the class view
# gathers them into one file a course.
#   xapi_validate.sh ZUVELA_TESTS VALIDATOR_FOLDER
set -u
. "$(dirname "$0")/checks.sh"
tests=${1:?usage: xapi_validate.sh zuvela_tests validator-folder}
validator=${2:?usage: xapi_validate.sh zuvela_tests validator-folder}
need_tools node npm flock
package=@learninglocker/xapi-validation@4.0.0
# npm trusts the system's certificates, as apt does: a school's proxy whose
# certificate the machine trusts lets the install through.
if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
    export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
fi
mkdir -p "$validator"
# One install, even when two builds' tests reach here at once.
(
    flock 9
    if [ ! -f "$validator/node_modules/@learninglocker/xapi-validation/package.json" ]; then
        npm install --prefix "$validator" --no-audit --no-fund --loglevel=error "$package" >"$validator/install.log" 2>&1 ||
            { cat "$validator/install.log"; exit 1; }
    fi
) 9>"$validator/.lock" || die "npm could not install $package"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ZUVELA_TEST_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen "$tests" tst_learningrecord >"$work/log" 2>&1 ||
    { cat "$work/log"; die "the courses were not played to their end"; }
records=("$work"/data/zuvela/records/*.jsonl)
expect "the courses left records (${#records[@]} files)" [ -f "${records[0]}" ]
expect "every statement is valid xAPI" env NODE_PATH="$validator/node_modules" node "$(dirname "$0")/xapi_validate.js" "${records[@]}"
# The class view gathers the same records into one file a course: valid as well.
"$tests" classexport write "$work/data/zuvela/records" "$work/class" >"$work/class.log" 2>&1 ||
    { cat "$work/class.log"; die "the class view could not gather the records"; }
gathered=("$work"/class-*.json)
expect "the class view gathered the records (${#gathered[@]} courses)" [ -f "${gathered[0]}" ]
expect "every gathered statement is valid xAPI" env NODE_PATH="$validator/node_modules" node "$(dirname "$0")/xapi_validate.js" "${gathered[@]}"
[ "$failures" -eq 0 ]
