// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"

#include <QHash>
#include <QMutex>

#include <windows.h>

namespace zuvela {

namespace {

int CALLBACK noteFace(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM found)
{
    *reinterpret_cast<bool *>(found) = true;
    return 0; // one face of the family is enough
}

// GDI enumerates a family by either of its names, the one in the system's
// language and the English one ("ＭＳ Ｐゴシック" and "MS PGothic"), without
// the substitutes it would draw a missing family with.
bool gdiHasFamily(const QString &family)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    if (family.isEmpty() || family.size() >= LF_FACESIZE)
        return false; // no family has such a name
    family.toWCharArray(wanted.lfFaceName);
    bool found = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, noteFace, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found;
}

} // namespace

// The installed fonts do not change while the program runs (and a font
// installed meanwhile would not change a layout already made).
bool machineHasFamily(const QString &family)
{
    static QMutex mutex;
    static QHash<QString, bool> asked;
    const QString key = family.toCaseFolded();
    QMutexLocker lock(&mutex);
    auto known = asked.constFind(key);
    if (known == asked.constEnd())
        known = asked.insert(key, gdiHasFamily(family));
    return *known;
}

} // namespace zuvela
