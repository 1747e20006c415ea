// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/outlinefont.h"

#include <windows.h>

namespace zuvela {

namespace {

// GetFontData's name for the whole of a font collection (a .ttc file), which
// the face's own tables point into.
constexpr DWORD collectionTable = 0x66637474; // 'ttcf'

/// What GetFontData gives of `table` (0: the face's file) for the font
/// selected into `dc`; empty where it has no such table.
QByteArray fontData(HDC dc, DWORD table)
{
    const DWORD size = GetFontData(dc, table, 0, nullptr, 0);
    if (size == GDI_ERROR || size == 0)
        return {};
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    if (GetFontData(dc, table, 0, data.data(), size) != size)
        return {};
    return data;
}

} // namespace

// The face is GDI's match, as the Windows font database matches it; where GDI
// draws a missing family with another, OutlineFont sees another face in the
// data and keeps Qt's.
QByteArray matchedFontData(const QFont &font)
{
    const QString family = font.family();
    LOGFONTW wanted{};
    if (family.isEmpty() || family.size() >= LF_FACESIZE)
        return {}; // no family has such a name
    family.toWCharArray(wanted.lfFaceName);
    wanted.lfWeight = font.bold() ? FW_BOLD : FW_NORMAL;
    wanted.lfItalic = font.italic();
    wanted.lfCharSet = DEFAULT_CHARSET;
    wanted.lfOutPrecision = OUT_TT_ONLY_PRECIS; // outlines, never a bitmap font
    HFONT handle = CreateFontIndirectW(&wanted);
    if (!handle)
        return {};
    HDC dc = CreateCompatibleDC(nullptr);
    QByteArray data;
    if (dc) {
        const HGDIOBJ before = SelectObject(dc, handle);
        data = fontData(dc, collectionTable);
        if (data.isEmpty())
            data = fontData(dc, 0);
        SelectObject(dc, before);
        DeleteDC(dc);
    }
    DeleteObject(handle);
    return data;
}

} // namespace zuvela
