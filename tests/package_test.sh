#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from a build with cpack and checks it: its name,
# its control fields and dependencies, its files, and lintian's verdict
# (no error; warnings are shown).
# Usage: package_test.sh build-folder app-id version
set -euo pipefail

build=${1:?usage: package_test.sh build-folder app-id version}
app_id=${2:?usage: package_test.sh build-folder app-id version}
version=${3:?usage: package_test.sh build-folder app-id version}
# shellcheck source=tests/checks.sh
. "$(dirname "$0")/checks.sh"
need_tools cpack dpkg-deb dpkg-shlibdeps lintian

work=$(mktemp -d "${TMPDIR:-/tmp}/package.XXXXXX")
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB failed"; exit 1; }
deb="$work/out/zuvela_${version}_$(dpkg --print-architecture).deb"
expect "package file $(basename "$deb") made" [ -f "$deb" ]
[ -f "$deb" ] || { ls "$work/out"; exit 1; }

dpkg-deb --info "$deb"
field() { dpkg-deb --field "$deb" "$1"; }
expect "Package: zuvela"        [ "$(field Package)" = zuvela ]
expect "Version: $version"      [ "$(field Version)" = "$version" ]
expect "Section: education"     [ "$(field Section)" = education ]
expect "Maintainer set"         [ -n "$(field Maintainer)" ]
expect "Description set"        [ -n "$(field Description)" ]
depends=$(field Depends)
for p in libqt6widgets6 libqt6gui6 libqt6core6 libcanberra0 libc6 qt6-qpa-plugins \
         qt6-translations-l10n fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation sound-theme-freedesktop; do
    expect "Depends names $p" grep -qE "(^|, )$p( |,|$)" <<<"$depends"
done
recommends=$(field Recommends)
for p in libcanberra-pulse qt6-wayland; do
    expect "Recommends names $p" grep -qE "(^|, )$p( |,|$)" <<<"$recommends"
done

dpkg-deb --contents "$deb" | awk '{print $NF}' >"$work/contents"
for f in ./usr/bin/zuvela ./usr/share/applications/$app_id.desktop ./usr/share/metainfo/$app_id.metainfo.xml \
         ./usr/share/icons/hicolor/48x48/apps/$app_id.png ./usr/share/icons/hicolor/scalable/apps/$app_id.svg \
         ./usr/share/doc/zuvela/copyright ./usr/share/doc/zuvela/changelog.gz ./usr/share/man/man1/zuvela.1.gz \
         ./usr/share/man/ja/man1/zuvela.1.gz ./usr/share/mime/packages/$app_id.xml \
         ./usr/share/doc/zuvela/ja/teacher-guide.md ./usr/share/doc/zuvela/en/teacher-guide.md; do
    expect "package holds $f" grep -qxF "$f" "$work/contents"
done
expect "package holds no test or benchmark" eval "! grep -qE '/(zuvela_tests|bench_)' '$work/contents'"

# apt resolves every dependency named in the package on this system.
if apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1; then
    ok "apt-get install --simulate accepts the package"
else
    fail "apt-get install --simulate: $(tail -n5 "$work/apt.log")"
fi

lintian_args=(--display-info)
[ "$(id -u)" -ne 0 ] || lintian_args+=(--allow-root)
if lintian "${lintian_args[@]}" --fail-on error "$deb" >"$work/lintian.log" 2>&1; then
    ok "lintian reports no error"
else
    fail "lintian reports errors"
fi
sed 's/^/  lintian: /' "$work/lintian.log"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all package checks passed"
