#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every translation is complete: lupdate, run over the program's sources into a
# copy of each .ts file, finds no text that is new, unfinished or gone.
#   translations_test.sh LUPDATE SOURCE_DIR SOURCES_LIST TS_FILE...
set -u
. "$(dirname "$0")/checks.sh"
lupdate=$1 source_dir=$2 sources_list=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mapfile -t sources < "$sources_list"
for ts in "$@"; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    "$lupdate" -I "$source_dir" -locations none "${sources[@]}" -ts "$copy" > "$work/log" 2>&1 ||
        { cat "$work/log"; die "lupdate failed on $ts"; }
    expect "$(basename "$ts") holds every text of the sources" grep -q "(0 new and" "$work/log"
    unfinished=$(grep -c 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy")
    expect "$(basename "$ts") has no unfinished or vanished entry ($unfinished found)" [ "$unfinished" -eq 0 ]
done
exit $((failures > 0))
