#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for Windows x64 from Debian's own source package of qtbase (with
# Debian's patches), once per machine, and prints the folder it is installed
# in. The build is kept outside the clone, keyed by the source package's
# version and the options below, so that every clone (and every CI run) of
# the same machine shares it:
#   root:    /var/cache/zuvela/windows-qt/<key>
#   a user:  ${XDG_CACHE_HOME:-~/.cache}/zuvela/windows-qt/<key>
# ZUVELA_WINDOWS_CACHE names another folder. Two runs at once wait for each
# other (a lock in the cache); a build that fails leaves nothing behind.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
toolchain="$here/cmake/mingw-w64-x86_64.cmake"

if [ -n "${ZUVELA_WINDOWS_CACHE:-}" ]; then
    cache=$ZUVELA_WINDOWS_CACHE
elif [ "$(id -u)" -eq 0 ]; then
    cache=/var/cache/zuvela/windows-qt
else
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/zuvela/windows-qt
fi

# Print support, Network (the single window's pipe), Xml (the tests) and
# Test stay in; what the program never uses is left out. Debian's repack
# removed wintab, hence no tablet events.
options=(-release -shared -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests -no-opengl -no-dbus -no-icu
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -qt-doubleconversion
    -no-feature-sql -no-feature-concurrent -no-feature-tabletevent)

version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
key="qtbase-$version-$(printf '%s\n' "${options[*]}" | cat - "$toolchain" | sha256sum | cut -c1-12)"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/.lock"
echo "waiting for another build of Windows Qt in $cache" >&2
flock 9
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

echo "building Qt $version for Windows into $prefix (about 11 minutes on 2 cores, once per machine)" >&2
work=$(mktemp -d "$cache/.build-XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"

# The archive's source lists, made from the machine's own package lists (the
# same addresses, suites and components), when none is enabled.
if ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -qx Sources; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    sources=/etc/apt/sources.list.d/debian.sources
    if [ -f "$sources" ]; then
        sed -n 's/^Types:.*\bdeb\b.*$/Types: deb-src/p; /^\(URIs\|Suites\|Components\|Signed-By\):/p; /^$/p' \
            "$sources" | $sudo tee /etc/apt/sources.list.d/zuvela-deb-src.sources >/dev/null
    else
        grep -h '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
            $sudo tee /etc/apt/sources.list.d/zuvela-deb-src.list >/dev/null
    fi
    $sudo apt-get -o DPkg::Lock::Timeout=600 update -q >&2
fi

# The version of the host's Qt, so that its tools (moc, rcc, uic) match.
(cd "$work" && apt-get source -q "qt6-base=$version" >&2)
source=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
cp "$toolchain" "$cache/$key.toolchain.cmake"
mkdir "$work/build"
(
    cd "$work/build"
    "$source/configure" -prefix "$prefix" "${options[@]}" -- -G Ninja \
        "-DCMAKE_TOOLCHAIN_FILE=$cache/$key.toolchain.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >&2
    cmake --build . --parallel "$(nproc)" >&2
    cmake --install . >&2
) >"$work/build.log" 2>&1 || {
    tail -n 80 "$work/build.log" >&2
    rm -rf "$prefix"
    echo "the Windows build of Qt failed" >&2
    exit 1
}
touch "$prefix/.complete"
echo "$prefix"
