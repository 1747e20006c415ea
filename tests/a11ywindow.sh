# SPDX-License-Identifier: GPL-3.0-or-later
# A real-window test that reads the program over AT-SPI; sourced by bash
# scripts right after a11y_session (tests/a11ysession.sh), inside the test's
# own session bus. Starts nothing: it checks the tools, brings in the X
# harness (tests/xsession.sh) on that bus, starts the display's
# accessibility bus with the display, and stops at the end whatever the test
# left in $listener_pid (an event listener) or $student_pid (a second
# program), the bus and the display. Set XVFB_SCREEN before sourcing for
# another screen size.

/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }
command -v dbus-send >/dev/null || { echo "FAIL: dbus-send is not installed"; exit 1; }

XSESSION_BUS=own
# shellcheck source=tests/xsession.sh
. "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
listener_pid=
student_pid=
trap 'stop_pid "$listener_pid"; stop_pid "$student_pid"; stop_pid "$launcher_pid"; xsession_cleanup' EXIT

xsession_on_display() { a11y_bus_start; }
