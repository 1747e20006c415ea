#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the program's icon, assets/icons/zuvela.svg, as the PNG sizes the
# desktop's icon theme and the window use (assets/icons/zuvela-<size>.png).
# The PNGs are committed; run this again after changing the SVG.
# Needs rsvg-convert (Debian package librsvg2-bin) and ImageMagick's convert.
set -eu
cd "$(dirname "$0")/../assets/icons"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: apt install librsvg2-bin" >&2; exit 1; }
for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "zuvela-$size.png" zuvela.svg
done
# The Windows icon of the program and of its course files: every size in one file.
convert zuvela-16.png zuvela-24.png zuvela-32.png zuvela-48.png zuvela-64.png zuvela-128.png zuvela-256.png zuvela.ico
