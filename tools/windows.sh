#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows program on Debian 12: installs what is missing, builds
# Qt for Windows once per machine (tools/windows-qt.sh), cross-builds zuvela
# into build-windows/ and makes
#   build-windows/zuvela-VERSION-x64.msi   the installer for a school's machines
#   build-windows/zuvela-VERSION-x64.zip   the same folder to run from a USB stick
# Options after the script's name go to the build's cmake (-DNAME=VALUE).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-packages.sh --windows

qt=$(tools/windows-qt.sh)
# The window icon's pixels are made at build time by a tool of the build
# machine's own.
mkdir -p build-windows
host_tool=build-windows/iconpixels-host
if [ ! -x "$host_tool" ] || [ tools/iconpixels.cpp -nt "$host_tool" ]; then
    # shellcheck disable=SC2046
    g++ -std=c++20 -O1 -fPIC tools/iconpixels.cpp -o "$host_tool" $(pkg-config --cflags --libs Qt6Gui)
fi
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    "-DCMAKE_TOOLCHAIN_FILE=$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    "-DZUVELA_HOST_ICONPIXELS=$(pwd)/$host_tool" "$@"
cmake --build build-windows

# The installed folder, stripped of the line tables, then the zip and the MSI.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
stage=build-windows/stage
rm -rf "$stage" build-windows/zuvela-*-x64.*
cmake --install build-windows --prefix "$stage" --strip >/dev/null
(
    cd build-windows
    rm -rf "zuvela-$version"
    cp -r stage "zuvela-$version"
    cmake -E tar cf "zuvela-$version-x64.zip" --format=zip "zuvela-$version"
    rm -rf "zuvela-$version"
    python3 ../tools/windows-msi.py stage "$version" "zuvela-$version-x64.msi"
)
ls -l build-windows/zuvela-"$version"-x64.*
