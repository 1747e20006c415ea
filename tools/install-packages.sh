#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian 12 packages that zuvela needs and that are missing.
#   tools/install-packages.sh          build and run the program
#   tools/install-packages.sh --tests  also what the tests need (the Windows build's among them)
#   tools/install-packages.sh --windows  what the Windows build needs
set -eu

packages="build-essential cmake ninja-build pkgconf qt6-base-dev qt6-qpa-plugins libgl-dev
  libcanberra-dev libcanberra-pulse sound-theme-freedesktop
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation
  qt6-wayland qt6-translations-l10n
  qt6-tools-dev qt6-l10n-tools libtomlplusplus-dev libfontconfig-dev"
# The Windows program: mingw-w64's compilers (POSIX threads), Debian's
# source of Qt (dpkg-dev unpacks it), Wine to run the tests, wixl and
# msitools for the MSI.
windows="g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64 dpkg-dev
  wine wine64 fonts-wine wixl msitools python3 qt6-translations-l10n"
windows_wanted=""
if [ "${1:-}" = "--windows" ]; then
    packages="$packages $windows"
    windows_wanted=1
fi
if [ "${1:-}" = "--tests" ]; then
    packages="$packages $windows"
    windows_wanted=1
    packages="$packages xvfb xauth xdotool imagemagick x11-utils xclip"
    # a screen reader's view: a private session bus, the accessibility bus and its Python client
    packages="$packages dbus-daemon dbus-bin at-spi2-core python3 python3-pyatspi"
    # what a screen reader really says: Orca, speaking through speech-dispatcher
    packages="$packages orca speech-dispatcher speech-dispatcher-espeak-ng"
    # the beep heard: a sound server of the test's own, playing into a null sink
    packages="$packages pulseaudio pulseaudio-utils"
    # a real Japanese input method in the fields and memos: ibus with mozc on the jp106 layout
    packages="$packages ibus ibus-mozc x11-xkb-utils passwd"
    packages="$packages desktop-file-utils appstream dpkg-dev file lintian weston"
    packages="$packages clang libclang-rt-14-dev" # the fuzzing harnesses
    packages="$packages lld" # links the builds of the tests quickly
    # Learning Locker's xAPI validator checks the learning record; a Node.js
    # from elsewhere (NodeSource's) brings its own npm, which Debian's conflicts with.
    packages="$packages nodejs"
    # LibreOffice reads the class view's CSV back, as a teacher's spreadsheet would
    packages="$packages libreoffice-calc-nogui"
    # pdftotext reads the printed class table back
    packages="$packages poppler-utils"
    command -v npm >/dev/null || packages="$packages npm"
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# The Windows tests run Wine as a Japanese Windows, in the ja_JP.UTF-8
# locale; without it Wine takes file names for ASCII and cannot make one
# with a Japanese name. (The locales package is on every Debian system.)
if [ -n "$windows_wanted" ] && ! locale -a 2>/dev/null | grep -qix 'ja_JP.utf8'; then
    echo "making the locale ja_JP.UTF-8"
    $sudo localedef -i ja_JP -c -f UTF-8 -A /usr/share/locale/locale.alias ja_JP.UTF-8
fi

missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "installing:$missing"
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the package manager's lock (a school machine runs
# its unattended upgrades in the first minutes after boot): wait for it, up
# to ten minutes. apt-get waits for dpkg's lock itself; `update` does not wait
# for the package lists' lock, so it is tried again while that is held.
lock_wait=600
apt_errors=$(mktemp)
trap 'rm -f "$apt_errors"' EXIT
update_lists() {
    waited=0
    while :; do
        if $sudo apt-get -o DPkg::Lock::Timeout=$lock_wait update -q 2>"$apt_errors"; then
            return 0
        fi
        if ! grep -q "Could not get lock" "$apt_errors" || [ "$waited" -ge "$lock_wait" ]; then
            cat "$apt_errors" >&2
            return 1
        fi
        [ "$waited" -gt 0 ] || echo "waiting for the package lists' lock: $(grep -m1 -o 'held by .*' "$apt_errors")"
        sleep 5
        waited=$((waited + 5))
    done
}
update_lists
# shellcheck disable=SC2086
$sudo apt-get -o DPkg::Lock::Timeout=$lock_wait install -y -q --no-install-recommends $missing
