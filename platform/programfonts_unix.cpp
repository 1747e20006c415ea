// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/programfonts.h"

namespace zuvela {

// The system's own fonts (fonts-liberation, fonts-ipafont-*), which the
// package depends on, are the program's.
int addProgramFonts()
{
    return 0;
}

} // namespace zuvela
