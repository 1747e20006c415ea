#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line without a window: --check on good and bad course files,
# --help and --version, all with no display at all.
# Usage: commandline_test.sh path/to/zuvela examples-folder
set -uo pipefail

zuvela=${1:?usage: commandline_test.sh zuvela examples-folder}
examples=${2:?usage: commandline_test.sh zuvela examples-folder}
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/commandline.XXXXXX")
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

# run ARGS...: sets $out, $err and $status
run() {
    "$zuvela" "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

run --check "$examples/warmup.zuvela"
expect "--check on a good file exits 0 (got $status: $err)" [ "$status" -eq 0 ]
expect "--check tells its title and size (got: $out)" \
    [ "$out" = "$examples/warmup.zuvela: 「準備運動」、3 問、一問 3 点" ]
for course in "$examples"/*.zuvela; do
    run --check "$course"
    expect "--check accepts $(basename "$course")" [ "$status" -eq 0 ]
done

printf 'title = "t"\n[[problem]]\na = "2/0"\n' >"$work/zero.zuvela"
run --check "$work/zero.zuvela"
expect "--check on a bad file exits 1 (got $status)" [ "$status" -eq 1 ]
expect "--check tells the fault on standard error (got: $err)" \
    [ "$err" = "コースファイル「$work/zero.zuvela」の 3 行目 5 列: a の分母が 0 です" ]
expect "--check prints nothing on standard output for a bad file" [ -z "$out" ]

run --check="$work/missing.zuvela"
expect "--check=FILE on a missing file exits 1" [ "$status" -eq 1 ]
expect "--check names the missing file (got: $err)" [ "$err" = "コースファイル「$work/missing.zuvela」を開けません" ]

head -c 1048577 /dev/zero | tr '\0' '\n' >"$work/large.zuvela"
run --check "$work/large.zuvela"
expect "--check on a file past 1 MB exits 1" [ "$status" -eq 1 ]
expect "--check refuses a file past 1 MB (got: $err)" \
    [ "$err" = "コースファイル「$work/large.zuvela」は大きすぎます（1 MB までです）" ]

run --version
expect "--version exits 0" [ "$status" -eq 0 ]
expect "--version prints the version (got: $out)" grep -qE '^zuvela [0-9]' <<<"$out"
run --help
expect "--help exits 0" [ "$status" -eq 0 ]
expect "--help names --check FILE" grep -qF -- '--check <FILE>' <<<"$out"
run --no-such-option
expect "an unknown option exits non-zero" [ "$status" -ne 0 ]

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all command line checks passed"
