#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable zip, as a teacher unpacks it onto a USB stick: one folder
# with the program and all it needs, whose program, run under Wine from that
# folder alone, tells its version and checks a course file from the command
# line (its text reaching standard output in UTF-8).
#   windows_portable.sh ZIP STAGE WINE_RUN
set -euo pipefail
zip=$(realpath "${1:?usage: windows_portable.sh ZIP STAGE WINE_RUN}")
stage=$(realpath "$2")
wine_run=$(realpath "$3")
work=$(mktemp -d)
prefix="$work/prefix"
trap 'WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
failures=0
expect() {   # expect WHAT COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}

python3 -m zipfile -e "$zip" "$work/stick"
folders=$(find "$work/stick" -mindepth 1 -maxdepth 1 | wc -l)
expect "the zip holds one folder (got $folders entries)" [ "$folders" -eq 1 ]
folder=$(find "$work/stick" -mindepth 1 -maxdepth 1 -type d -print -quit)
expect "its folder holds every file of the installed program" diff -r "$stage" "$folder"

# No DLL folder given: the program finds everything beside itself.
out=$("$wine_run" "$prefix" "" "$folder/zuvela.exe" --version 2>/dev/null | tr -d '\r') || true
expect "zuvela.exe --version tells the version (got: $out)" grep -qx 'zuvela [0-9][0-9.]*' <<<"$out"
status=0
out=$("$wine_run" "$prefix" "" "$folder/zuvela.exe" --check "$folder/examples/warmup.zuvela" 2>&1 | tr -d '\r') ||
    status=$?
expect "zuvela.exe --check on the example course exits 0 (got $status)" [ "$status" -eq 0 ]
expect "and tells its title in Japanese (got: $out)" grep -q '「準備運動」、3 問、一問 3 点' <<<"$out"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "the portable program runs from its folder"
