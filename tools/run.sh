#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds zuvela (the program only, no test) and
# starts it.
set -eu
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "zuvela is a desktop program: start it from a graphical session (X11 or Wayland)," >&2
    echo "where DISPLAY or WAYLAND_DISPLAY is set. To run the tests without one: tools/test.sh" >&2
    exit 1
fi
tools/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target zuvela
exec build/zuvela "$@"
