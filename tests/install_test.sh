#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build into a temporary DESTDIR and checks what a desktop finds
# there: the program, the menu entry, the AppStream metadata and the icons,
# all under one id, and nothing of the tests.
# Usage: install_test.sh build-folder app-id version
set -euo pipefail

build=${1:?usage: install_test.sh build-folder app-id version}
app_id=${2:?usage: install_test.sh build-folder app-id version}
version=${3:?usage: install_test.sh build-folder app-id version}
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"
need_tools desktop-file-validate appstreamcli identify update-mime-database xmllint

work=$(mktemp -d "${TMPDIR:-/tmp}/install.XXXXXX")
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install failed"; exit 1; }
root="$work/root/usr"
desktop="$root/share/applications/$app_id.desktop"
metainfo="$root/share/metainfo/$app_id.metainfo.xml"

expect "usr/bin holds the program and nothing else (got: $(ls "$root/bin" | xargs))" \
    [ "$(ls "$root/bin")" = zuvela ]
expect "usr/bin/zuvela is executable" [ -x "$root/bin/zuvela" ]
expect "no test or benchmark installed" \
    [ -z "$(find "$work/root" \( -name 'zuvela_tests' -o -name 'bench_*' \) -print)" ]
expect "desktop file $app_id.desktop installed" [ -f "$desktop" ]
expect "metainfo $app_id.metainfo.xml installed" [ -f "$metainfo" ]
for size in 16 24 32 48 64 128 256; do
    png="$root/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    got=$(identify -format '%wx%h' "$png" 2>/dev/null || echo missing)
    expect "icon ${size}x$size is a ${size}x$size PNG (got $got)" [ "$got" = "${size}x$size" ]
done
expect "scalable icon installed" [ -s "$root/share/icons/hicolor/scalable/apps/$app_id.svg" ]
expect "manual page installed" [ -s "$root/share/man/man1/zuvela.1.gz" ]
expect "Japanese manual page installed" [ -s "$root/share/man/ja/man1/zuvela.1.gz" ]
expect "copyright installed" [ -s "$root/share/doc/zuvela/copyright" ]
expect "the copyright names the licence GPL-3.0-or-later" grep -qx 'License: GPL-3.0-or-later' "$root/share/doc/zuvela/copyright"
expect "the metadata names the project's licence" grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo"
for language in ja en; do
    expect "the teacher's guide in $language installed" [ -s "$root/share/doc/zuvela/$language/teacher-guide.md" ]
done
for course in fractions inverse mixed negatives reading warmup; do
    expect "example course $course.zuvela installed and accepted by --check" \
        "$root/bin/zuvela" --check "$root/share/doc/zuvela/examples/$course.zuvela"
done

if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
    ok "desktop-file-validate passes"
else
    fail "desktop-file-validate: $out"
fi
if out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
    ok "appstreamcli validate --no-net passes"
else
    fail "appstreamcli validate: $out"
fi

# The teachers' entries, one for the class view (it asks for the folder) and
# one for the course editor: each valid, in English too, and without a file
# type of its own, so a double click on a course file still opens the
# student's window.
teachers_entry() {   # teachers_entry SUFFIX WHAT EXEC
    local entry="$root/share/applications/$app_id.$1.desktop" out
    expect "$2's desktop file $app_id.$1.desktop installed" [ -f "$entry" ]
    if out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ]; then
        ok "desktop-file-validate passes the $2's entry"
    else
        fail "desktop-file-validate ($2's entry): $out"
    fi
    expect "$2's entry: Exec $3" grep -qx "Exec=$3" "$entry"
    expect "$2's entry: English name" grep -q '^Name\[en\]=' "$entry"
    expect "$2's entry: no file type of its own" eval "! grep -q '^MimeType=' '$entry'"
}
teachers_entry Results "class view" 'zuvela --results %f'
teachers_entry Editor "course editor" 'zuvela --edit %f'

field() { sed -n "s/^$1=//p" "$desktop"; }
expect "desktop file: Name 比例のグラフ"         [ "$(field Name)" = 比例のグラフ ]
expect "desktop file: English name"              [ -n "$(field 'Name\[en\]')" ]
expect "desktop file: Japanese name"             [ "$(field 'Name\[ja\]')" = 比例のグラフ ]
expect "metainfo: Japanese name"                 grep -q '<name xml:lang="ja">比例のグラフ</name>' "$metainfo"
expect "desktop file: Icon is the id"            [ "$(field Icon)" = "$app_id" ]
expect "desktop file: Exec runs zuvela from PATH with the opened file" [ "$(field Exec)" = "zuvela %f" ]
expect "desktop file: opens course files"        [ "$(field MimeType)" = "application/x-zuvela-course;" ]
expect "desktop file: not in a terminal"         [ "$(field Terminal)" = false ]
expect "desktop file: Categories Education;Math;" [ "$(field Categories)" = "Education;Math;" ]
expect "metainfo: id is $app_id"                 grep -q "<id>$app_id</id>" "$metainfo"
expect "metainfo: launches $app_id.desktop"      grep -q ">$app_id.desktop</launchable>" "$metainfo"
expect "metainfo: release $version"              grep -q "<release version=\"$version\"" "$metainfo"
expect "metainfo: content rating"                grep -q '<content_rating type="oars-1.1"' "$metainfo"
expect "metainfo: summary in Japanese and English" \
    eval "grep -q '<summary>' '$metainfo' && grep -q '<summary xml:lang=\"en\">' '$metainfo'"

# The course file type: its XML is valid, and the MIME database made from it
# alone (beside the system's) maps *.zuvela to it.
mime_xml="$root/share/mime/packages/$app_id.xml"
expect "MIME type XML $app_id.xml installed" [ -f "$mime_xml" ]
expect "MIME type XML is well-formed" xmllint --noout "$mime_xml"
mime_db="$work/mime"
mkdir -p "$mime_db/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$mime_xml" "$mime_db/packages/"
expect "update-mime-database accepts it" update-mime-database "$mime_db"
expect "*.zuvela is application/x-zuvela-course" grep -qx 'application/x-zuvela-course:\*\.zuvela' "$mime_db/globs"
expect "a course is a TOML text" grep -qx 'application/x-zuvela-course application/toml' "$mime_db/subclasses"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all install checks passed"
