# SPDX-License-Identifier: GPL-3.0-or-later
# What a shell test starts, and that it leaves nothing behind; sourced by
# bash scripts after checks.sh.
#
# Every process the test starts, and every process those start (a D-Bus
# daemon that the program autolaunches, a bus launcher that D-Bus activates),
# inherits ZUVELA_TEST_TAG from the environment; at its end the outermost
# script of the test looks for any process that still carries the tag.
#   private_runtime           a runtime folder of the test's own, as
#                             XDG_RUNTIME_DIR, so the sockets of its buses,
#                             compositors and input methods are its own; and,
#                             unless the test chose one, a data folder in it
#                             as XDG_DATA_HOME, so the program's learning
#                             record stays out of the home of whoever runs it
#   no_session_bus            the program gets no session bus and so
#                             autolaunches none
#   check_no_leftovers        fails (and ends them) when tagged processes
#                             outlive the test

if [ -z "${ZUVELA_TEST_TAG:-}" ]; then
    ZUVELA_TEST_TAG="zuvela-test-$$-$RANDOM$RANDOM"
    ZUVELA_TEST_OUTERMOST=$$
fi
export ZUVELA_TEST_TAG
zuvela_outer_data_home=${XDG_DATA_HOME-unset}

private_runtime() {
    if [ -z "${ZUVELA_RUNTIME_DIR:-}" ]; then
        ZUVELA_RUNTIME_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zuvela-runtime.XXXXXX")
        chmod 700 "$ZUVELA_RUNTIME_DIR"
        export ZUVELA_RUNTIME_DIR
    fi
    export XDG_RUNTIME_DIR=$ZUVELA_RUNTIME_DIR
    if [ "${XDG_DATA_HOME-unset}" = "$zuvela_outer_data_home" ]; then
        export XDG_DATA_HOME=$ZUVELA_RUNTIME_DIR/data
    fi
}

no_session_bus() {
    # An address that nothing listens on: libdbus then fails to connect
    # instead of starting a daemon with dbus-launch.
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/no-session-bus"
}

# The test's own ancestry also carries the tag; it is not left behind.
ancestors_of() {
    local pid=$1
    while [ -n "$pid" ] && [ "$pid" -gt 1 ]; do
        echo "$pid"
        pid=$(awk '{ print $4 }' "/proc/$pid/stat" 2>/dev/null) || return 0
    done
}

tagged_processes() {
    local own pid
    own=" $(ancestors_of "$BASHPID" | xargs) "
    for pid in /proc/[0-9]*; do
        pid=${pid#/proc/}
        case $own in *" $pid "*) continue ;; esac
        if tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qxF "ZUVELA_TEST_TAG=$ZUVELA_TEST_TAG"; then
            echo "$pid"
        fi
    done
}

check_no_leftovers() {
    [ "${ZUVELA_TEST_OUTERMOST:-}" = "$$" ] || return 0
    local left _
    for _ in $(seq 50); do
        left=$(tagged_processes)
        left=$(echo $left)
        [ -z "$left" ] && break
        sleep 0.2
    done
    if [ -n "$left" ]; then
        local pid
        for pid in $left; do
            fail "process left running: $pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)"
        done
        # shellcheck disable=SC2086
        kill $left 2>/dev/null || true
    else
        ok "no process that the test started is left"
    fi
    [ -z "${ZUVELA_RUNTIME_DIR:-}" ] || rm -rf "$ZUVELA_RUNTIME_DIR"
}
