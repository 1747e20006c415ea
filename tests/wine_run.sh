#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program of the Windows build under Wine, as ctest does for every
# test of that build:
#   wine_run.sh PREFIX DLLDIRS PROGRAM [ARGUMENTS...]
# PREFIX is the build's own Wine prefix, made at the first run (one run makes
# it while the others wait); DLLDIRS are the Linux folders of the DLLs the
# program loads (Qt's, mingw's runtime), separated by ':'. Wine drops every
# variable whose name starts with QT_, so each is passed on as
# ZUVELA_WINE_QT_..., which the test program turns back before Qt reads it.
set -euo pipefail
prefix=$1
dlls=$2
shift 2
wine=/usr/lib/wine/wine64

export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
# A Japanese Windows, as the schools have it: Wine takes its user's language
# and its code page for programs that are not Unicode (932) from the locale.
# (The locale need not exist on the machine: Wine reads only its name.)
locale=${ZUVELA_WINE_LOCALE:-ja_JP.UTF-8}
# No Mono or Gecko to ask for, no menu entries written into the Linux home.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# ZUVELA_WINE_FONTS=none: a Windows with none of the machine's fonts (Wine
# otherwise finds them through fontconfig too), where the program has only
# the fonts it brings. Such a prefix is made without them.
without_fonts=0
if [ "${ZUVELA_WINE_FONTS:-}" = none ]; then
    without_fonts=1
    mkdir -p "$prefix.fontconfig"
    printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' \
        "$prefix.fontconfig/cache" >"$prefix.fontconfig/fonts.conf"
    export FONTCONFIG_FILE="$prefix.fontconfig/fonts.conf"
fi

make_prefix() {
    local fonts
    LC_ALL=$locale "$wine" wineboot -i >/dev/null 2>&1
    LC_ALL=$locale "$wine" reg add 'HKCU\Software\Wine' /v Version /t REG_SZ /d win10 /f >/dev/null 2>&1
    # The machine's Japanese and Latin fonts where Windows keeps its own, and
    # Wine's (Tahoma and the rest), which this Wine looks for elsewhere;
    # none where the prefix is to have none.
    fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    if [ "$without_fonts" = 0 ]; then
        for font in /usr/share/fonts/opentype/ipafont-gothic/*.ttf /usr/share/fonts/opentype/ipafont-mincho/*.ttf \
            /usr/share/fonts/truetype/liberation/*.ttf /usr/share/wine/fonts/*.ttf; do
            [ -e "$font" ] && ln -sf "$font" "$fonts/"
        done
    fi
    /usr/lib/wine/wineserver -w
    touch "$WINEPREFIX/.zuvela-ready"
}
if [ ! -e "$prefix/.zuvela-ready" ]; then
    mkdir -p "$(dirname "$prefix")"
    exec 8>"$prefix.lock"
    flock 8
    [ -e "$prefix/.zuvela-ready" ] || make_prefix
    exec 8>&-
fi

# The DLL folders as Windows paths (Wine's Z: drive is the root).
winepath=""
IFS=':' read -r -a folders <<<"$dlls"
for folder in "${folders[@]}"; do
    [ -n "$folder" ] && winepath="$winepath${winepath:+;}Z:${folder//\//\\}"
done
export WINEPATH=$winepath
while IFS='=' read -r name value; do
    export "ZUVELA_WINE_$name=$value"
done < <(env | grep '^QT_' || true)
# The offscreen platform looks for its fonts here; QtTest writes to the
# debugger's channel unless told that stderr is there.
export ZUVELA_WINE_QT_QPA_FONTDIR='C:\windows\Fonts' ZUVELA_WINE_QT_FORCE_STDERR_LOGGING=1
exec env LC_ALL="$locale" "$wine" "$@"
