// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/textconsole.h"

#include <windows.h>

#include <cstdio>

namespace zuvela {

namespace {

// Whether the standard handle leads somewhere (a file, a pipe, a console).
bool connected(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

void connectTextConsole()
{
    const bool out = connected(STD_OUTPUT_HANDLE);
    const bool err = connected(STD_ERROR_HANDLE);
    // Started from a command prompt with nothing redirected: write into its
    // console. Started from Explorer there is none, and nothing is shown.
    if ((!out || !err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!out)
            std::freopen("CONOUT$", "w", stdout);
        if (!err)
            std::freopen("CONOUT$", "w", stderr);
    }
    // The texts are UTF-8, Japanese among them.
    SetConsoleOutputCP(CP_UTF8);
}

} // namespace zuvela
