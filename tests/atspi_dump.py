#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader sees of zuvela, read over the AT-SPI bus.

  atspi_dump.py tree TIMEOUT     the application's accessibility tree, one
                                 object a line: indent, role, name,
                                 description, showing|hidden and, for a
                                 field, its text (tab separated); waits up
                                 to TIMEOUT seconds for the window
  atspi_dump.py events SECONDS   name and description changes and alerts for
                                 SECONDS seconds, one a line: event, role,
                                 name, description; prints "listening" first
  atspi_dump.py extents TIMEOUT ROLE NAME
                                 where each object of that role and name
                                 lies on the screen, one a line: its
                                 window's name, x, y, width, height (tab
                                 separated)
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "zuvela"


def line(node):
    try:
        showing = pyatspi.STATE_SHOWING in node.getState().getStates()
    except Exception:
        showing = False
    fields = [node.getRoleName(), node.name or "", node.description or "", "showing" if showing else "hidden"]
    # A field's text, after the four columns the checks read.
    if node.getRoleName() in ("text", "spin button"):
        try:
            fields.append(node.queryText().getText(0, -1))
        except Exception:
            pass
    return "\t".join(fields)


def find_app():
    # With two programs on the bus (a student's window and the class view),
    # ATSPI_DUMP_PID names the one to read.
    pid = os.environ.get("ATSPI_DUMP_PID")
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == APP and app.childCount > 0:
            if pid and str(app.get_process_id()) != pid:
                continue
            return app
    return None


def walk(node, depth, out):
    out.append("  " * depth + line(node))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, out)


def tree(timeout):
    end = time.monotonic() + timeout
    while True:
        app = find_app()
        if app is not None:
            out = []
            walk(app, 0, out)
            print("\n".join(out))
            return 0
        if time.monotonic() > end:
            print("no application named %s on the accessibility bus" % APP, file=sys.stderr)
            return 1
        time.sleep(0.3)


def events(seconds):
    def heard(event):
        source = event.source
        if source is None:
            return
        try:
            if source.getApplication().name != APP:
                return
        except Exception:
            return
        print("%s\t%s" % (event.type, line(source)), flush=True)

    pyatspi.Registry.registerEventListener(
        heard,
        "object:property-change:accessible-name",
        "object:property-change:accessible-description",
        "object:state-changed:showing",
        "object:state-changed:visible",
        "window:create",
    )
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    GLib.idle_add(lambda: print("listening", flush=True) and False)
    pyatspi.Registry.start()
    return 0


def extents(timeout, role, name):
    def matches(node, window, out):
        if node.getRoleName() == "frame":
            window = node.name or ""
        if node.getRoleName() == role and node.name == name:
            x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            out.append("\t".join([window, str(x), str(y), str(w), str(h)]))
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                matches(child, window, out)

    end = time.monotonic() + timeout
    while True:
        app = find_app()
        if app is not None:
            out = []
            matches(app, "", out)
            if out:
                print("\n".join(out))
                return 0
        if time.monotonic() > end:
            print("no %s named %s on the accessibility bus" % (role, name), file=sys.stderr)
            return 1
        time.sleep(0.3)


if __name__ == "__main__":
    mode = sys.argv[1] if len(sys.argv) > 1 else "tree"
    value = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    if mode == "extents":
        sys.exit(extents(value, sys.argv[3], sys.argv[4]))
    sys.exit(tree(value) if mode == "tree" else events(value))
