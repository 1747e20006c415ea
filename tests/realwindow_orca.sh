#!/bin/bash
# What the Orca screen reader really says while a student works zuvela by
# keyboard alone: Orca runs on a private D-Bus session with its own
# accessibility (AT-SPI) bus, in a PID namespace of its own so that it finds
# no other Orca, and the words it speaks are read from its debug log
# ("SPEECH OUTPUT" lines). No sound device is needed.
# Skips (exit 77) only when no session bus or accessibility bus can start, or
# Orca cannot start.
# Usage: realwindow_orca.sh path/to/zuvela
set -euo pipefail

app=${1:?usage: realwindow_orca.sh path/to/zuvela}
python=/usr/bin/python3
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${ZUVELA_ORCA_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is not installed"; exit 1; }
    # shellcheck source=tests/checks.sh
    . "$here/checks.sh"
    # shellcheck source=tests/processes.sh
    . "$here/processes.sh"
    private_runtime
    started=$(mktemp)
    status=0
    ZUVELA_ORCA_SESSION=$started dbus-run-session -- "$0" "$@" || status=$?
    if [ ! -s "$started" ]; then
        rm -f "$started"
        echo "SKIP: no private D-Bus session bus could be started (dbus-run-session: status $status)"
        exit 77
    fi
    rm -f "$started"
    check_no_leftovers
    [ "$failures" -eq 0 ] || [ "$status" -ne 0 ] || status=1
    exit "$status"
fi
echo started >"$ZUVELA_ORCA_SESSION"

launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "FAIL: at-spi2-core is not installed ($launcher)"; exit 1; }
[ -x /usr/bin/orca ] || { echo "FAIL: orca is not installed"; exit 1; }
command -v unshare >/dev/null || { echo "FAIL: unshare (util-linux) is not installed"; exit 1; }

XSESSION_BUS=own
# shellcheck source=tests/xsession.sh
. "$here/xsession.sh"
launcher_pid=
orca_pid=
trap 'stop_pid "$orca_pid"; stop_pid "$launcher_pid"; xsession_cleanup' EXIT

xsession_start

# --- the accessibility bus, as in realwindow_atspi.sh ---
dbus-update-activation-environment DISPLAY XDG_RUNTIME_DIR ZUVELA_TEST_TAG
"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
launcher_pid=$!
bus_owned() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
bus_up=
for _ in $(seq 100); do
    bus_owned && { bus_up=1; break; }
    kill -0 "$launcher_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$bus_up" ]; then
    echo "SKIP: the accessibility bus did not start within 10 s (see $work/at-spi.log)"
    failures=1 # keep the logs
    exit 77
fi

# --- Orca, with default settings of its own ---
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache LANG=ja_JP.UTF-8
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
orcalog=$work/orca.log
: >"$orcalog"
# Its own PID namespace, with its own /proc: Orca refuses to start when it
# finds another Orca among the processes it can see.
unshare --pid --fork --mount-proc --kill-child "$python" "$here/orca_run.py" "$orcalog" \
    -u "$work/orca-prefs" >"$work/orca.out" 2>&1 &
orca_pid=$!
spoken() { grep -o "SPEECH OUTPUT: '.*'" "$orcalog" | sed "s/^SPEECH OUTPUT: '//; s/'\$//"; }
for _ in $(seq 150); do
    grep -q 'SPEECH OUTPUT' "$orcalog" && break
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.2
done
if ! grep -q 'SPEECH OUTPUT' "$orcalog"; then
    echo "SKIP: Orca did not start speaking within 30 s (see $work/orca.out and $orcalog)"
    failures=1 # keep the logs
    exit 77
fi
ok "Orca runs: $(spoken | head -n1)"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
app_start 'zuvela\.exe' "$app"
