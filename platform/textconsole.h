// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program's text output goes when it runs without a window
// (--help, --version, --check): the terminal or console it was started
// from, in UTF-8.
//
// On Linux that is simply standard output and error. A Windows program
// built as a window program has no console of its own: it writes into the
// console of the command prompt it was started from, which it attaches to
// here, unless its output already goes to a file or a pipe.

namespace zuvela {

/// Called once, before anything is written.
void connectTextConsole();

} // namespace zuvela
