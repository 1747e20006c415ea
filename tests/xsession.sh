# SPDX-License-Identifier: GPL-3.0-or-later
# Shared harness of the real-window tests; sourced by bash scripts.
#
# Starts Xvfb and the program reliably, and reads pixels of screenshots:
#   xsession_start            Xvfb on a fresh display that a client can reach
#   app_start PATTERN CMD...  runs CMD, waits for its visible window whose
#                             name matches PATTERN; sets $win and $app_pid
#   app_stop                  ends the program, if it still runs
# The session has a runtime folder of its own and no D-Bus session bus, unless
# the test runs in one of its own (XSESSION_BUS=own); at its end nothing that
# it started may be left running.
# A server or program that cannot connect is started again on a fresh
# display, a bounded number of times; if it never connects, that is reported
# as a failure of the harness, apart from the checks, with exit status 3.
#
# Checks: ok, fail, die, expect, poll; pixels of the latest screenshot (shoot):
# rgb, count, is, some, none. The script ends with xsession_finish.

# The checks read the program's Japanese window, whatever the desktop's
# language; a test of another language names it in the program's command.
export LANGUAGE=ja
# The tools need a UTF-8 locale whatever the account has (a login shell may
# have none): xdotool types no full-width digit and finds no window by a
# Japanese name in the C locale. C.UTF-8 is on every machine.
export LC_ALL=C.UTF-8

XSESSION_TRIES=${XSESSION_TRIES:-4}
XVFB_SCREEN=${XVFB_SCREEN:-1280x1024x24}
# A key that xdotool taps is held as long as the machine takes between its
# press and its release; on a loaded machine that passed the server's
# repeat delay and a Tab came twice. The server repeats a held key only in a
# test of held keys (XSESSION_KEY_REPEAT=1); elsewhere after a minute.
if [ "${XSESSION_KEY_REPEAT:-0}" = 1 ]; then
    xvfb_repeat=()
else
    xvfb_repeat=(-ardelay 60000 -arinterval 60000)
fi

# shellcheck source=tests/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
# shellcheck source=tests/processes.sh
. "$(dirname "${BASH_SOURCE[0]}")/processes.sh"
need_tools Xvfb xdotool xdpyinfo import convert /usr/bin/python3

work=$(mktemp -d "${TMPDIR:-/tmp}/realwindow.XXXXXX")
xvfb_pid=
app_pid=
app_command=()
app_pattern=
win=

xsession_cleanup() {
    app_stop
    xserver_stop
    if [ "${ZUVELA_TEST_OUTERMOST:-}" = "$$" ] && [ -n "${ZUVELA_RUNTIME_DIR:-}" ]; then
        rm -rf "$ZUVELA_RUNTIME_DIR"
    fi
    if [ "$failures" -eq 0 ] && [ "${REALWINDOW_KEEP:-0}" -eq 0 ]; then
        rm -rf "$work"
    else
        local raw
        for raw in "$work"/*.ppm; do
            [ -e "$raw" ] && convert "$raw" "${raw%.ppm}.png"
        done
        echo "screenshots and logs kept in $work"
    fi
}
trap xsession_cleanup EXIT

harness_failure() {
    echo "HARNESS FAILURE (no check ran or failed; the test machinery could not start): $*"
    failures=$((failures + 1))
    exit 3
}

# Waits, so that the next server cannot reuse a dying display.
stop_pid() {
    if [ -n "$1" ] && kill "$1" 2>/dev/null; then wait "$1" 2>/dev/null || true; fi
}
app_stop()     { stop_pid "$app_pid"; app_pid=; }
xserver_stop() { stop_pid "$xvfb_pid"; xvfb_pid=; }

# A display number that no server holds, away from the ones tried before.
free_display() {
    local n
    while :; do
        n=$((100 + RANDOM % 900))
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { echo "$n"; return; }
    done
}

# Whether display $1's lock file names this test's server.
holds_lock() { [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$1-lock")" = "$xvfb_pid" ]; }

# One try on a display number of its own, at random. Xvfb's own choice
# (-displayfd) takes the lowest free number, which is often the one another
# test's server has just let go of: a dying server that still listens there
# answers the check below and then takes the socket with it.
xserver_try() {
    local n=$1 number
    number=$(free_display)
    echo "$number" >"$work/display.$n"
    # -noreset: an X server resets when its last client leaves, and a client
    # that connects during the reset is refused ("Can't open display"); the
    # checks come and go as one client at a time, so this happened by chance.
    Xvfb ":$number" -screen 0 "$XVFB_SCREEN" -nolisten tcp -noreset "${xvfb_repeat[@]}" >"$work/xvfb.$n.log" 2>&1 &
    xvfb_pid=$!
    # The display is this server's once its lock names it: two tests that
    # drew the same number must not both take the one server that won.
    local _
    for _ in $(seq $((100 * XSESSION_PATIENCE))); do
        holds_lock "$number" && break
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    holds_lock "$number" || return 1
    DISPLAY=":$number"
    export DISPLAY
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        xdpyinfo >/dev/null 2>&1 && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || return 1
        sleep 0.2
    done
    return 1
}

xsession_start() {
    unset QT_QPA_PLATFORM
    export QT_QPA_PLATFORM=xcb
    private_runtime
    [ "${XSESSION_BUS:-}" = own ] || no_session_bus
    local try
    for try in $(seq "$XSESSION_TRIES"); do
        xserver_stop
        xsession_tries=$((${xsession_tries:-0} + 1))
        if xserver_try "$xsession_tries"; then
            ok "Xvfb on $DISPLAY"
            xdotool mousemove 0 0   # pointer away from where the window will appear
            # What a test keeps on its display (a keyboard layout, an
            # accessibility bus, a screen reader) it sets up in
            # xsession_on_display, so that a fresh display gets it too.
            if declare -F xsession_on_display >/dev/null; then xsession_on_display; fi
            return 0
        fi
        echo "harness: Xvfb try $try could not be reached; starting again on a fresh display"
    done
    harness_failure "Xvfb could not be reached in $XSESSION_TRIES tries (see $work/xvfb.*.log)"
}

# Whether the program's log says it never reached the display.
app_could_not_connect() {
    grep -qiE "could not connect to display|could not load the Qt platform plugin" "$work/app.log" 2>/dev/null
}

# One try: 0 with $win set, 1 when the display was at fault, 2 on a real failure.
app_try() {
    "${app_command[@]}" >"$work/app.log" 2>&1 &
    app_pid=$!
    win=
    local end=$((SECONDS + 20 * XSESSION_PATIENCE))
    while [ "$SECONDS" -lt "$end" ]; do
        win=$(xdotool search --onlyvisible --name "$app_pattern" 2>/dev/null | head -n1) || true
        [ -n "$win" ] && return 0
        if ! kill -0 "$app_pid" 2>/dev/null; then
            app_could_not_connect && return 1
            return 2
        fi
        sleep 0.2
    done
    app_could_not_connect && return 1
    return 2
}

app_start() {
    app_pattern=$1
    shift
    app_command=("$@")
    local try status
    for try in $(seq "$XSESSION_TRIES"); do
        status=0
        app_try || status=$?
        case $status in
            0) ok "window $win: $(xdotool getwindowname "$win")"; sleep 0.5; return 0 ;;
            2) cp "$work/app.log" "$work/app.failed.log"
               die "the program exited or showed no window within $((20 * XSESSION_PATIENCE)) s (see $work/app.failed.log)" ;;
        esac
        cp "$work/app.log" "$work/app.$try.log"
        app_stop
        [ "$try" -lt "$XSESSION_TRIES" ] || break
        echo "harness: the program could not reach $DISPLAY (try $try); starting on a fresh display"
        xsession_start
    done
    harness_failure "the program could not reach a display in $XSESSION_TRIES tries (see $work/app.*.log)"
}

# --- pixels of the latest screenshot $shot ---
# Screenshots are raw pictures (binary PPM), whose pixels are read where
# they lie instead of decoding the whole picture for each one; a test's own
# screenshot in another format is turned into one when it is read. Kept
# screenshots get a PNG beside them.
shoot() {   # shoot NAME: screenshot of the client area
    shot="$work/$1.ppm"
    import -window "$win" -depth 8 "$shot"
}
pixels_py="$(dirname "${BASH_SOURCE[0]}")/pixels.py"
raw_shot() {   # sets $raw: the latest screenshot as a binary PPM
    case $shot in
        *.ppm) raw=$shot ;;
        *) raw="$shot.ppm"; convert "$shot" -alpha off -depth 8 "ppm:$raw" ;;
    esac
}
rgb()   { raw_shot && /usr/bin/python3 -S "$pixels_py" rgb "$raw" "$1" "$2"; }   # rgb X Y -> "r,g,b"
count() { raw_shot && /usr/bin/python3 -S "$pixels_py" count "$raw" "$@"; }   # count X Y W H COLOUR
is()   { [ "$(rgb "$1" "$2")" = "$3" ]; }
some() { [ "$(count "$2" "$3" "$4" "$5" "$6")" -ge "$1" ]; }   # some N X Y W H COLOUR
none() { [ "$(count "$@")" -eq 0 ]; }                          # none X Y W H COLOUR

# poll NAME TIMEOUT CONDITION...: screenshot until CONDITION holds. The
# timeouts the tests give are what a quiet machine needs; a loaded one has
# been seen to take several times as long, so each is stretched by
# $XSESSION_PATIENCE.
XSESSION_PATIENCE=${XSESSION_PATIENCE:-4}
poll() {
    local name=$1 end=$((SECONDS + $2 * XSESSION_PATIENCE)); shift 2
    while :; do
        shoot "$name"
        "$@" && return 0
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.3
    done
}
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.2; }
alive() { kill -0 "$app_pid" 2>/dev/null; }

# The summary that opens when a course is over: waits for it, closes it
# with Escape, and expects it gone, so that the window takes clicks again and
# its screenshots show the window alone.
close_summary() {
    local _ summary=
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        summary=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$win" | head -n1) || true
        [ -n "$summary" ] && break
        sleep 0.2
    done
    if [ -z "$summary" ]; then
        fail "no summary opened at the end of the course"
        return
    fi
    xdotool windowfocus --sync "$summary" 2>/dev/null || true
    xdotool key Escape
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vqx "$win" || { ok "the summary closed"; return; }
        sleep 0.2
    done
    fail "the summary did not close with Escape"
}

# Window colours (r,g,b)
WINDOW=210,240,255
GRID=0,128,0
AXIS=0,0,255
BLACK=0,0,0
RED=255,0,0

# Clicks 終わり (through the script's own click, which knows the screen's
# scale) and expects the program to end with exit status 0 within 10 s.
# During a course 終わり asks first; the answer is yes: No is the default
# button, and Tab goes to the other one, Yes.
expect_quit_by_owari() {
    click 828 20
    local _ status=0 question answered=
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        alive || break
        if [ -z "$answered" ]; then
            question=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$win" | head -n1) || true
            if [ -n "$question" ]; then
                xdotool windowfocus --sync "$question" 2>/dev/null || true
                xdotool key --delay 150 Tab space
                answered=1
            fi
        fi
        sleep 0.2
    done
    if alive; then
        fail "program still running $((10 * XSESSION_PATIENCE)) s after 終わり"
        return
    fi
    wait "$app_pid" || status=$?
    app_pid=
    expect "終わり closed the program with exit status 0 (got $status)" [ "$status" -eq 0 ]
}

xsession_finish() {
    app_stop
    xserver_stop
    check_no_leftovers
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all real-window checks passed"
}
