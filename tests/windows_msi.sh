#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The MSI as a school's IT staff use it, in a fresh Wine prefix under Xvfb:
# installed silently, the program started from its Start-menu entry, a
# course opened by its file type, an upgrade to a newer version that leaves
# one installation, and an uninstall that leaves no installed file behind.
#   windows_msi.sh MSI STAGE WINE_RUN MSI_SCRIPT
# STAGE is the installed folder the MSI was made from; MSI_SCRIPT
# (tools/windows-msi.py) makes the newer version from it.
set -euo pipefail
msi=$(realpath "${1:?usage: windows_msi.sh MSI STAGE WINE_RUN MSI_SCRIPT}")
stage=$(realpath "$2")
wine_run=$(realpath "$3")
msi_script=$(realpath "$4")
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"
need_tools iconv msiinfo

prefix="$work/prefix"
wine() { "$wine_run" "$prefix" "" "$@"; }
# Wine writes its console in the code page of its locale: Japanese, read back as UTF-8.
# wine_text ARGS: a console program's output, in UTF-8. A run that fails is
# tried again, up to three times, and a last failure is told with Wine's own
# words: once, on a loaded machine, the uninstaller's list failed and, under
# set -e, ended the test at once without a word.
wine_text() {
    local try status=0 output=
    for try in 1 2 3; do
        status=0
        output=$(LC_ALL=ja_JP.UTF-8 "$wine_run" "$prefix" "" "$@" 2>"$work/wine_text.err") || status=$?
        [ "$status" -eq 0 ] && break
        sleep 1
    done
    if [ "$status" -ne 0 ]; then
        echo "wine $* failed with status $status three times: $(tail -c 600 "$work/wine_text.err")" >&2
    fi
    printf '%s' "$output" | iconv -c -f cp932 -t utf-8 | tr -d '\r'
}
stop_wine() { WINEPREFIX=$prefix /usr/lib/wine/wineserver -k 2>/dev/null || true; }
trap 'stop_wine; xsession_cleanup' EXIT
installed="$prefix/drive_c/Program Files/zuvela"
install_msi() {   # install_msi FILE [/i|/x]: msiexec /i FILE /qn, from the file's folder
    (cd "$(dirname "$1")" && wine msiexec "${2:-/i}" "$(basename "$1")" /qn)
}
# shell_open FILE [TITLE]: opens FILE as Explorer does on a double click
# (Wine's start, through ShellExecuteEx), and waits for a window whose title
# starts with TITLE (the student's window unless given): $win. start ends
# once the program is launched, so the window is looked for. Wine names its
# windows in UTF-8 only in _NET_WM_NAME, which xdotool's search does not
# read: each visible window's title is read in turn.
shell_open() {
    local title=${2:-比例のグラフ   zuvela.exe} status=0 _ w
    "$wine_run" "$prefix" "" start /unix "$1" >"$work/start.log" 2>&1 || status=$?
    expect "Windows' shell opens $(basename "$1") (exit status $status)" [ "$status" -eq 0 ]
    win=
    for _ in $(seq $((100 * XSESSION_PATIENCE))); do
        for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
            [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$title"* ]] && { win=$w; return 0; }
        done
        sleep 0.2
    done
    import -window root "$work/no-window.png" 2>/dev/null || true
    fail "no window titled $title… within $((20 * XSESSION_PATIENCE)) s (the screen: $work/no-window.png)"
    return 1
}
start_menu_entry() {   # start_menu_entry NAME: the .lnk file of the entry, if any
    find "$prefix/drive_c" -path '*Start Menu/Programs/比例のグラフ/*' -name "$1.lnk" -print -quit
}

# --- silent install ---
status=0
install_msi "$msi" >"$work/install.log" 2>&1 || status=$?
expect "msiexec /i … /qn installs with exit status 0 (got $status)" [ "$status" -eq 0 ]
for file in zuvela.exe qt.conf Qt6Core.dll Qt6Widgets.dll libstdc++-6.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll translations/qtbase_ja.qm LICENSE.txt examples/fractions.zuvela \
    docs/ja/teacher-guide.md docs/en/teacher-guide.md examples/名簿.csv Qt6PrintSupport.dll; do
    expect "installed: Program Files/zuvela/$file" [ -f "$installed/$file" ]
done
for entry in 比例のグラフ "比例のグラフ コースエディター" "比例のグラフ クラスの結果"; do
    expect "Start-menu entry $entry" [ -n "$(start_menu_entry "$entry")" ]
done
listed=$(wine_text uninstaller --list)
expect "Apps & features lists 比例のグラフ (zuvela) (got: $listed)" grep -q '比例のグラフ (zuvela)' <<<"$listed"
first_code=$(sed -n 's/^\({[0-9A-F-]*}\).*(zuvela)$/\1/p' <<<"$listed")
version=$(wine_text reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$first_code" /v DisplayVersion)
expect "with its version (got: $version)" grep -q 'DisplayVersion.*REG_SZ' <<<"$version"
extension=$(wine_text reg query 'HKLM\Software\Classes\.zuvela' /ve)
expect ".zuvela is a course file (got: $extension)" grep -q 'zuvela.course' <<<"$extension"
command=$(wine_text reg query 'HKLM\Software\Classes\zuvela.course\shell\open\command' /ve)
expect "a course opens in the installed program (got: $command)" \
    grep -qF '"C:\Program Files\zuvela\zuvela.exe" "%1"' <<<"$command"
icon=$(wine_text reg query 'HKLM\Software\Classes\zuvela.course\DefaultIcon' /ve)
expect "course files have the program's icon (got: $icon)" grep -qF 'C:\Program Files\zuvela\course.ico' <<<"$icon"

# --- started from the Start menu, then a course by its file type ---
# Wine's desktop process, started by the install without a display, would
# keep the windows of this prefix off the screen: it ends first.
stop_wine
xsession_start
if shell_open "$(start_menu_entry 比例のグラフ)"; then
    ok "the Start-menu entry starts the program's window"
    expect "its plane is drawn (grid at 300,100)" poll started 10 is 300 100 "$GRID"
fi
stop_wine

# The teachers' entries start the program in their own modes.
if shell_open "$(start_menu_entry "比例のグラフ コースエディター")" "コースエディター — "; then
    ok "the course editor's entry starts the course editor ($(xdotool getwindowname "$win"))"
fi
stop_wine
# Its question is Windows' own folder picker, which Wine titles in its own
# words (Windows itself shows the program's, クラスの記録のフォルダーを選んでください).
if shell_open "$(start_menu_entry "比例のグラフ クラスの結果")" "フォルダーの選択"; then
    ok "the class view's entry asks for the folder of records first, in Windows' folder picker"
fi
stop_wine

course="$work/授業の練習.zuvela"
printf 'title = "ダブルクリック"\npoints = 2\n[[problem]]\na = 1\n' >"$course"
titled() { [ "$(xdotool getwindowname "$win")" = "比例のグラフ   zuvela.exe — ダブルクリック" ]; }
if shell_open "$course"; then
    poll course 10 titled || true
    expect "the course opened by its file type names itself in the title (got $(xdotool getwindowname "$win"))" titled
fi
stop_wine

# --- an upgrade: the newer version replaces the older ---
mkdir -p "$work/newer"
ln -s "$stage" "$work/newer/stage"
python3 "$msi_script" "$work/newer/stage" 99.0 "$work/newer/zuvela-99.0-x64.msi" >"$work/newer.log" 2>&1
status=0
install_msi "$work/newer/zuvela-99.0-x64.msi" >"$work/upgrade.log" 2>&1 || status=$?
expect "the newer MSI installs over the older (exit status $status)" [ "$status" -eq 0 ]
listed=$(wine_text uninstaller --list)
expect "one installation is listed after the upgrade (got: $listed)" [ "$(grep -c '(zuvela)' <<<"$listed")" -eq 1 ]
expect "and it is not the older one" bash -c "! grep -qF '$first_code' <<<'$listed'"
version=$(wine_text reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s /v DisplayVersion)
expect "its version is the newer (got: $version)" grep -q '99\.0' <<<"$version"
expect "the program is still installed" [ -f "$installed/zuvela.exe" ]

# --- uninstall ---
status=0
install_msi "$work/newer/zuvela-99.0-x64.msi" /x >"$work/uninstall.log" 2>&1 || status=$?
expect "msiexec /x … /qn uninstalls with exit status 0 (got $status)" [ "$status" -eq 0 ]
left=$(find "$installed" -type f 2>/dev/null | head -n 5 || true)
expect "no installed file is left (found: ${left:-none})" [ -z "$left" ]
expect "no Start-menu entry is left" [ -z "$(find "$prefix/drive_c" -path '*Start Menu/Programs/比例のグラフ*' -print -quit)" ]
extension=$(wine_text reg query 'HKLM\Software\Classes\.zuvela' /ve || true)
expect "the file type is gone (got: $extension)" bash -c "! grep -q zuvela.course <<<'$extension'"
listed=$(wine_text uninstaller --list)
expect "nothing is listed in Apps & features (got: $listed)" bash -c "! grep -q '(zuvela)' <<<'$listed'"
stop_wine
xsession_finish
