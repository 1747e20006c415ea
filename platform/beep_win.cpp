// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/beep.h"

#include <windows.h>

namespace zuvela {

SystemSound messageBeep(std::function<bool(unsigned type)> call)
{
    if (!call)
        call = [](unsigned type) { return MessageBeep(type) != FALSE; };
    // MB_OK: the plain message's sound, not a warning's or an error's.
    return [call = std::move(call)] { return call(MB_OK); };
}

SystemSound systemSound()
{
    return messageBeep();
}

} // namespace zuvela
