#!/bin/sh
# Installs the Debian 12 packages that zuvela needs and that are missing.
#   tools/install-packages.sh          build and run the program
#   tools/install-packages.sh --tests  also what the tests need
set -eu

packages="build-essential cmake ninja-build pkgconf qt6-base-dev qt6-qpa-plugins libgl-dev
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation
  qt6-wayland"
if [ "${1:-}" = "--tests" ]; then
    packages="$packages xvfb xauth xdotool imagemagick x11-utils xclip"
    # a screen reader's view: a private session bus, the accessibility bus and its Python client
    packages="$packages dbus-daemon dbus-bin at-spi2-core python3-pyatspi"
    # a real Japanese input method in the fields and memos: ibus with mozc on the jp106 layout
    packages="$packages ibus ibus-mozc x11-xkb-utils passwd"
    packages="$packages desktop-file-utils appstream dpkg-dev file lintian weston"
    packages="$packages clang libclang-rt-14-dev" # the fuzzing harnesses
fi

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
