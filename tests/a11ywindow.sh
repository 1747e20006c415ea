# SPDX-License-Identifier: GPL-3.0-or-later
# A real-window test that reads the program over AT-SPI; sourced by bash
# scripts, with the script's own arguments still in "$@". First it runs the
# script again inside a session bus of its own (a11y_session,
# tests/a11ysession.sh), so the test never talks to the desktop's bus. Then
# it checks the tools, brings in the X harness (tests/xsession.sh) on that
# bus, starts the display's accessibility bus with the display, has Qt
# programs started from here speak AT-SPI, and stops at the end whatever the
# test left in $listener_pid (an event listener) or $student_pid (a second
# program), the bus and the display. Set XVFB_SCREEN before sourcing for
# another screen size.

# shellcheck source=tests/a11ysession.sh
. "$(dirname "${BASH_SOURCE[0]}")/a11ysession.sh"
a11y_session "$0" "$@"

/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }
command -v dbus-send >/dev/null || { echo "FAIL: dbus-send is not installed"; exit 1; }

XSESSION_BUS=own
# shellcheck source=tests/xsession.sh
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
listener_pid=
student_pid=
trap 'stop_pid "$listener_pid"; stop_pid "$student_pid"; stop_pid "$launcher_pid"; xsession_cleanup' EXIT

xsession_on_display() { a11y_bus_start; }
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
