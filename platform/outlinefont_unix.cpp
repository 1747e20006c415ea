// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/outlinefont.h"

#include <QFile>

#include <fontconfig/fontconfig.h>

namespace zuvela {

namespace {

/// The file fontconfig matches for `font`'s family, weight and slant, as Qt's
/// font database on this desktop does; empty where there is none, or where the
/// face is not the first in its file.
QString matchedFontFile(const QFont &font)
{
    FcPattern *pattern = FcPatternCreate();
    const QByteArray family = font.family().toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, font.bold() ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, font.italic() ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return {};
    QString file;
    FcChar8 *name = nullptr;
    int index = -1;
    if (FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch &&
        FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch && index == 0)
        file = QFile::decodeName(reinterpret_cast<const char *>(name));
    FcPatternDestroy(match);
    return file;
}

} // namespace

QByteArray matchedFontData(const QFont &font)
{
    QFile file(matchedFontFile(font));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace zuvela
