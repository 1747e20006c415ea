// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/textconsole.h"

namespace zuvela {

// Standard output and error are the terminal's, or what the shell made of
// them; the locale is UTF-8 on every desktop the program supports.
void connectTextConsole() {}

} // namespace zuvela
