#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs Orca with its debug log written line by line, so that a test reads
# what Orca has spoken so far while it still runs.
# Usage: orca_run.py LOGFILE [orca options...]
import builtins
import runpy
import sys

log = sys.argv[1]
_open = builtins.open


def open_line_buffered(file, mode='r', *args, **kwargs):
    if file == log and 'w' in mode and not args and 'buffering' not in kwargs:
        kwargs['buffering'] = 1
    return _open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
sys.argv = ['orca', '--debug-file', log] + sys.argv[2:]
runpy.run_path('/usr/bin/orca', run_name='__main__')
