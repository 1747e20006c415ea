// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A TrueType font's glyph outlines read from its own tables, as FreeType
// reads them unhinted at a whole pixel size and Qt makes a path of them: the
// same outlines on every system. Qt on Windows reads a font's outlines
// through DirectWrite, rounded otherwise, and an equation picture differed
// from the Linux one at the edges of its glyphs.

#include <QByteArray>
#include <QPainterPath>

#include <optional>

namespace zuvela {

class TrueTypeOutlines
{
public:
    /// The font in `data`: a font file, or the first font of a collection.
    /// Not valid where it has no TrueType outlines (a 'glyf' table) or its
    /// tables do not hold together.
    explicit TrueTypeOutlines(QByteArray data);

    bool isValid() const { return m_unitsPerEm > 0; }

    /// The glyph of `character` in the font's Unicode map; 0, the font's
    /// missing glyph, where it has none.
    quint32 glyphIndex(char32_t character) const;

    /// `glyph` at `pixelSize` (1 to 1000), the pen at x = 0 on the baseline,
    /// y = 0, with y growing downwards (pixels): as QRawFont::pathForGlyph
    /// gives it from FreeType. Nothing for a composite glyph, which this does
    /// not read, or one whose data is damaged.
    std::optional<QPainterPath> outline(quint32 glyph, int pixelSize) const;

    /// `glyph`'s advance at `pixelSize` as FreeType's unhinted ("linear")
    /// advance gives it, to a 64th of a pixel (pixels).
    qreal advance(quint32 glyph, int pixelSize) const;

private:
    struct Table
    {
        qsizetype offset = 0;
        qsizetype length = 0;
    };
    Table table(qsizetype directory, const char *tag) const;
    bool readMaps(Table cmap);
    qsizetype glyphData(quint32 glyph, qsizetype *length) const;

    QByteArray m_data;
    int m_unitsPerEm = 0;
    bool m_longOffsets = false;
    quint32 m_glyphCount = 0;
    quint32 m_advanceCount = 0; // glyphs with an advance of their own
    Table m_glyf, m_loca, m_hmtx;
    qsizetype m_map4 = -1;  // the BMP map (format 4), or -1
    qsizetype m_map12 = -1; // the full Unicode map (format 12), or -1
};

} // namespace zuvela
