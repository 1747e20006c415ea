# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader's setting for a real-window test; sourced by bash scripts.
#   a11y_session SCRIPT ARGS...  runs SCRIPT again inside a D-Bus session of
#                                its own, in a runtime folder of its own, and
#                                exits with its status; returns at once when
#                                already inside (skips, 77, when no session
#                                bus can start)
#   a11y_bus_start               (inside, from xsession_on_display) the
#                                accessibility bus of the display, checked
#                                to be the test's own, in place of one on a
#                                display left before; sets $launcher_pid;
#                                skips when it cannot start
#   a11y_dump NAME               (inside) the program's accessibility tree as
#                                the bus gives it now, in $work/NAME.tree
#                                ($tree): one object a line, tab separated
#                                (see atspi_dump.py)
#   a11y_has ROLE NAME           an object of $tree with this role and name
#   a11y_starts ROLE TEXT        one whose name starts with TEXT
#   a11y_dialog_open             the program shows a window besides $win
#   a11y_listen SECONDS          (inside) starts a listener of the program's
#                                accessibility events for SECONDS, writing
#                                $work/events.txt, and expects it ready
#   a11y_heard EVENT TEXT        waits (up to 10 s, times the patience) for
#                                EVENT on an object whose line holds TEXT
#   a11y_stop_listening          stops the listener
# The accessibility bus launcher names its socket after the display in the
# runtime folder, so no other user of the same account and display number
# can replace it.

a11y_session() {
    if [ -n "${ZUVELA_A11Y_SESSION:-}" ]; then
        echo started >"$ZUVELA_A11Y_SESSION"
        return 0
    fi
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is not installed"; exit 1; }
    local here started status=0
    here=$(dirname "${BASH_SOURCE[0]}")
    # shellcheck source=tests/checks.sh
    . "$here/checks.sh"
    # shellcheck source=tests/processes.sh
    . "$here/processes.sh"
    private_runtime
    started=$(mktemp)
    ZUVELA_A11Y_SESSION=$started dbus-run-session -- "$@" || status=$?
    if [ ! -s "$started" ]; then
        rm -f "$started"
        echo "SKIP: no private D-Bus session bus could be started (dbus-run-session: status $status)"
        exit 77
    fi
    rm -f "$started"
    check_no_leftovers
    [ "$failures" -eq 0 ] || [ "$status" -ne 0 ] || status=1
    exit "$status"
}

launcher_pid=
a11y_bus_start() {
    local launcher=/usr/libexec/at-spi-bus-launcher
    [ -x "$launcher" ] || { echo "FAIL: at-spi2-core is not installed ($launcher)"; exit 1; }
    # The bus and what it activates keep the display they started with.
    local _
    if [ -n "$launcher_pid" ]; then
        stop_pid "$launcher_pid"
        launcher_pid=
        for _ in $(seq $((50 * XSESSION_PATIENCE))); do
            a11y_bus_owned || break
            sleep 0.1
        done
    fi
    # Whatever the session bus activates gets the test's display and runtime
    # folder, and the launcher is started here, before anything asks for the
    # bus, so that no second launcher is activated with another environment.
    dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR ZUVELA_TEST_TAG
    "$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
    launcher_pid=$!
    local bus_up= address
    for _ in $(seq $((100 * XSESSION_PATIENCE))); do
        a11y_bus_owned && { bus_up=1; break; }
        kill -0 "$launcher_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$bus_up" ]; then
        echo "SKIP: the accessibility bus did not start (see $work/at-spi.log)"
        failures=1 # keep the logs
        exit 77
    fi
    address=$(dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress |
        grep -o 'unix:[^"]*' | head -n1)
    expect "the accessibility bus is the test's own, in $XDG_RUNTIME_DIR (got $address)" \
        eval '[[ $address == unix:path=$XDG_RUNTIME_DIR/* ]]'
}
a11y_bus_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}

a11y_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tree=
a11y_dump() {
    tree="$work/$1.tree"
    /usr/bin/python3 "$a11y_here/atspi_dump.py" tree $((20 * XSESSION_PATIENCE)) >"$tree"
}
a11y_has() {
    sed 's/^ *//' "$tree" | awk -F'\t' -v r="$1" -v n="$2" '$1 == r && $2 == n { found = 1 } END { exit !found }'
}
a11y_starts() {
    sed 's/^ *//' "$tree" |
        awk -F'\t' -v r="$1" -v t="$2" '$1 == r && index($2, t) == 1 { found = 1 } END { exit !found }'
}
a11y_dialog_open() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vqx "$win"; }
listener_pid=
a11y_listen() {
    /usr/bin/python3 "$a11y_here/atspi_dump.py" events "$1" >"$work/events.txt" 2>"$work/events.err" &
    listener_pid=$!
    local _
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do grep -q '^listening' "$work/events.txt" && break; sleep 0.2; done
    expect "the event listener is ready" grep -q '^listening' "$work/events.txt"
}
a11y_heard() {
    local _
    for _ in $(seq $((50 * XSESSION_PATIENCE))); do
        grep -F -- "$1" "$work/events.txt" | grep -qF -- "$2" && return 0
        sleep 0.2
    done
    return 1
}
a11y_stop_listening() { stop_pid "$listener_pid"; listener_pid=; }
