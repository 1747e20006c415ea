#!/bin/sh
# Installs what is missing, builds zuvela and starts it.
set -eu
cd "$(dirname "$0")/.."
tools/install-packages.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
exec build/zuvela
