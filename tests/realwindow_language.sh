#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's language in a real X window: on a Japanese desktop 色の変更
# opens the list of colours (色の変更), whose その他の色 opens Qt's colour
# dialog in Japanese (色を選択, キャンセル); on an English one the window and
# both dialogs speak English; --lang ja overrides the desktop's language.
# Usage: realwindow_language.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_language.sh path/to/zuvela}
# shellcheck source=tests/xsession.sh
. "$(dirname "$0")/xsession.sh"

# xdotool's name patterns do not take Japanese, so titles are compared whole.
dialog() {   # dialog TITLE: the visible window of that title, if any
    local w
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return; }
    done
    true
}
title_is() { [ "$(xdotool getwindowname "$win")" = "$1" ]; }
poll_dialog() {   # poll_dialog TITLE: waits up to 10 s (times the patience) for a window of that title; sets $dlg
    local _
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        dlg=$(dialog "$1")
        [ -n "$dlg" ] && return 0
        sleep 0.2
    done
    return 1
}
# Opens the list of colours with Button8 (色の変更) and Qt's colour dialog
# from it with Alt+O (その他の色), expects their titles, keeps a screenshot of
# each, and cancels both with Escape.
colour_dialog() {   # colour_dialog LANGUAGE LIST_TITLE TITLE
    click 68 244
    if ! poll_dialog "$2"; then
        fail "$1: no colour list titled $2 (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
        return
    fi
    ok "$1: the colour list is titled $2"
    import -window "$dlg" "$work/list_$1.png"
    local list=$dlg
    xdotool windowactivate --sync "$list" key alt+o 2>/dev/null || xdotool key alt+o
    if ! poll_dialog "$3"; then
        fail "$1: no colour dialog titled $3 (windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
        return
    fi
    ok "$1: the colour dialog is titled $3"
    import -window "$dlg" "$work/dialog_$1.png"
    expect "$1: the dialog's screenshot is not blank" \
        [ "$(convert "$work/dialog_$1.png" -format '%k' info:)" -gt 20 ]
    xdotool windowactivate --sync "$dlg" key Escape 2>/dev/null || xdotool key Escape
    local _
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do [ -z "$(dialog "$3")" ] && break; sleep 0.2; done
    expect "$1: Escape closed the dialog" [ -z "$(dialog "$3")" ]
    xdotool windowactivate --sync "$list" key Escape 2>/dev/null || xdotool key Escape
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do [ -z "$(dialog "$2")" ] && break; sleep 0.2; done
    expect "$1: Escape closed the list" [ -z "$(dialog "$2")" ]
}

xsession_start
app_start 'zuvela\.exe' env LANG=ja_JP.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$app"
expect "ja: the window is titled 比例のグラフ" title_is '比例のグラフ   zuvela.exe'
colour_dialog ja 色の変更 色を選択
expect_quit_by_owari

app_start 'zuvela\.exe' env LANG=en_US.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$app"
expect "en: the window is titled in English" title_is 'Graphs of proportion   zuvela.exe'
colour_dialog en 'Change colour' 'Select Color'
expect_quit_by_owari

app_start 'zuvela\.exe' env LANG=en_US.UTF-8 LANGUAGE= LC_ALL= LC_MESSAGES= "$app" --lang ja
expect "--lang ja on an English desktop: the window is Japanese" title_is '比例のグラフ   zuvela.exe'
expect_quit_by_owari

[ -n "${ZUVELA_KEEP_SHOTS:-}" ] && cp "$work"/dialog_*.png "$work"/list_*.png "$ZUVELA_KEEP_SHOTS"/
xsession_finish
