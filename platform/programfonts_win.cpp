// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/programfonts.h"

#include <windows.h>

#include <string>

namespace zuvela {

namespace {

// The folder of zuvela.exe, with a backslash at its end; empty if unknown.
std::wstring programFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

} // namespace

int addProgramFonts()
{
    const std::wstring folder = programFolder();
    if (folder.empty())
        return 0;
    const std::wstring fonts = folder + L"fonts\\";
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((fonts + L"*.ttf").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int added = 0;
    do {
        // FR_PRIVATE: for this process only, gone when it ends; GDI (and so
        // Qt's font list and the pictures' font data) sees them at once.
        if (AddFontResourceExW((fonts + found.cFileName).c_str(), FR_PRIVATE, nullptr) > 0)
            ++added;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return added;
}

} // namespace zuvela
