// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/outlinefont.h"

#include <QFile>

#include <fontconfig/fontconfig.h>

namespace zuvela {

namespace {

/// The file fontconfig matches for `font`'s family, weight and slant, as Qt's
/// font database on this desktop does; empty where there is none, or where the
/// face is not the first in its file (a raw font reads only that one).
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

OutlineFont::OutlineFont(const QFont &font) : m_raw(QRawFont::fromFont(font))
{
    QFile file(matchedFontFile(font));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // Loaded from its bytes, the font gets a FreeType face of its own.
    QRawFont own(file.readAll(), m_raw.pixelSize(), font.hintingPreference());
    if (own.isValid() && own.familyName() == m_raw.familyName() && own.styleName() == m_raw.styleName())
        m_raw = own;
}

QPainterPath OutlineFont::text(const QString &text, int pixelSize)
{
    if (m_raw.pixelSize() != pixelSize)
        m_raw.setPixelSize(pixelSize);
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(text);
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    QPainterPath path;
    qreal pen = 0;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(m_raw.pathForGlyph(glyphs[i]).translated(pen, 0));
        pen += advances[i].x();
    }
    return path;
}

} // namespace zuvela
