#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every course the teacher's guides write out (each ```toml block) is a real
# course file: zuvela --check accepts it, in the guide's own language. A
# guide without such a block, or a block left open, fails too, so that a
# guide whose Markdown changed cannot pass by holding no course.
# Usage: guide_courses_test.sh path/to/zuvela GUIDE.md...
set -uo pipefail

zuvela=${1:?usage: guide_courses_test.sh zuvela GUIDE.md...}
shift
[ "$#" -gt 0 ] || { echo "usage: guide_courses_test.sh zuvela GUIDE.md..."; exit 2; }
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/guidecourses.XXXXXX")
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

for guide in "$@"; do
    language=$(basename "$(dirname "$guide")")
    out="$work/$language"
    mkdir -p "$out"
    # Each block into a file of its own, named by its first line in the guide.
    if ! awk -v out="$out" '
        /^```toml[[:space:]]*$/ { if (file) { print "a block opened inside another at line " NR; exit 1 }
                                  file = sprintf("%s/line%04d.zuvela", out, NR + 1); printf "" >file; next }
        /^```[[:space:]]*$/ && file { close(file); file = ""; next }
        file { print >>file }
        END { if (file) { print "a block left open"; exit 1 } }' "$guide"; then
        fail "$guide: the course blocks could not be read"
        continue
    fi
    courses=()
    for course in "$out"/*.zuvela; do [ -e "$course" ] && courses+=("$course"); done
    expect "$guide writes out courses (found ${#courses[@]})" [ "${#courses[@]}" -gt 0 ]
    for course in "${courses[@]}"; do
        line=$(basename "$course" .zuvela)
        line=$((10#${line#line}))
        if result=$("$zuvela" --lang "$language" --check "$course" 2>&1); then
            ok "$guide, the course at line $line: ${result#"$course": }"
        else
            fail "$guide, the course at line $line: ${result//"$course"/}"
        fi
    done
done

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "every course of the guides passes --check"
