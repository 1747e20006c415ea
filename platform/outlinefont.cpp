// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/outlinefont.h"

namespace zuvela {

OutlineFont::OutlineFont(const QFont &font) : m_raw(QRawFont::fromFont(font)), m_outlines(QByteArray())
{
    const QByteArray data = matchedFontData(font);
    if (data.isEmpty())
        return;
    QRawFont own(data, m_raw.pixelSize(), font.hintingPreference());
    if (!own.isValid() || own.familyName() != m_raw.familyName() || own.styleName() != m_raw.styleName())
        return;
    m_outlines = TrueTypeOutlines(data);
    // Loaded from its bytes, the font gets a face of its own: for the glyphs
    // the outlines do not read (composite ones), or for all where the face
    // has no TrueType outlines.
    m_raw = own;
}

QPainterPath OutlineFont::text(const QString &text, int pixelSize)
{
    if (m_raw.pixelSize() != pixelSize)
        m_raw.setPixelSize(pixelSize);
    QPainterPath path;
    qreal pen = 0;
    if (m_outlines.isValid()) {
        for (const char32_t character : text.toUcs4()) {
            const quint32 glyph = m_outlines.glyphIndex(character);
            const std::optional<QPainterPath> outline = m_outlines.outline(glyph, pixelSize);
            path.addPath((outline ? *outline : m_raw.pathForGlyph(glyph)).translated(pen, 0));
            pen += m_outlines.advance(glyph, pixelSize);
        }
        return path;
    }
    const QList<quint32> glyphs = m_raw.glyphIndexesForString(text);
    const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(m_raw.pathForGlyph(glyphs[i]).translated(pen, 0));
        pen += advances[i].x();
    }
    return path;
}

} // namespace zuvela
