#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every DLL that the installed Windows program and its plugins import is in
# the installed folder itself or in Windows (the system folder of a fresh
# Wine prefix), and none that Windows lacks is left to be found elsewhere.
#   windows_dlls.sh STAGE WINE_RUN
# STAGE is the installed folder (cmake --install); WINE_RUN the build's Wine
# runner, which makes the prefix.
set -euo pipefail
stage=${1:?usage: windows_dlls.sh STAGE WINE_RUN}
wine_run=${2:?usage: windows_dlls.sh STAGE WINE_RUN}
objdump=x86_64-w64-mingw32-objdump
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A fresh prefix: Windows as it comes, none of the build's DLLs in it.
prefix="$work/prefix"
"$wine_run" "$prefix" "" cmd /c exit 0 >/dev/null 2>&1 || true
system32="$prefix/drive_c/windows/system32"
[ -d "$system32" ] || { echo "FAIL: no Wine prefix was made"; exit 1; }

failures=0
mapfile -t binaries < <(find "$stage" -type f \( -iname '*.exe' -o -iname '*.dll' \) | sort)
[ "${#binaries[@]}" -gt 0 ] || { echo "FAIL: no program in $stage"; exit 1; }
for binary in "${binaries[@]}"; do
    relative=${binary#"$stage"/}
    imports=$("$objdump" -p "$binary" | sed -n 's/^\s*DLL Name: //p' | tr -d '\r')
    [ -n "$imports" ] || { echo "FAIL: $relative imports nothing (not a Windows binary?)"; failures=$((failures + 1)); }
    for dll in $imports; do
        # Windows finds a DLL in the program's folder, then in its own.
        if [ -n "$(find "$stage" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
            where="the install"
        elif [[ ${dll,,} == api-ms-win-* || ${dll,,} == ext-ms-win-* ]]; then
            # An API set: no file, the loader of Windows 8 and later maps it
            # to the system DLL that implements it (Wine lacks some of them).
            where="Windows, an API set"
        elif [ -n "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
            where="Windows"
        else
            echo "FAIL: $relative imports $dll, which is neither in the install nor in Windows"
            failures=$((failures + 1))
            continue
        fi
        echo "ok: $relative -> $dll ($where)"
    done
done
# The program's own runtime must travel with it: Windows has no mingw DLLs.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll Qt6Core.dll platforms/qwindows.dll; do
    if [ -e "$stage/$dll" ]; then
        echo "ok: $dll is installed"
    else
        echo "FAIL: $dll is not installed"
        failures=$((failures + 1))
    fi
done
WINEPREFIX="$prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
[ "$failures" -eq 0 ] || { echo "$failures DLL(s) missing"; exit 1; }
echo "every DLL is found"
