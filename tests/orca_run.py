#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Orca with its debug log written line by line, so that a test reads
# what Orca has spoken so far while it still runs.
# Usage: orca_run.py LOGFILE [orca options...]
import builtins
import os
import runpy
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402

# libatspi waits 0.8 s for an application's answer. On a loaded machine the
# program can take longer; Orca then takes its objects for dead and drops
# their events unspoken. The test's patience stretches that wait as it
# stretches the test's own.
patience = int(os.environ.get('XSESSION_PATIENCE', '1'))
Atspi.set_timeout(800 * patience, 15000 * patience)

log = sys.argv[1]
_open = builtins.open


def open_line_buffered(file, mode='r', *args, **kwargs):
    if file == log and 'w' in mode and not args and 'buffering' not in kwargs:
        kwargs['buffering'] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv = ['orca', '--debug-file', log] + sys.argv[2:]
runpy.run_path('/usr/bin/orca', run_name='__main__')
