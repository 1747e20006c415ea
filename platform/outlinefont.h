// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text as outlines from a font face that no other text draws with.

#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

namespace zuvela {

/// The glyph outlines of one font, the same however much other text the
/// program has drawn. Qt keeps one FreeType face for each font file, shared
/// by all text in that file, and a glyph drawn at a fraction of a pixel
/// leaves its offset set on the face; outlines read from it afterwards
/// (QPainterPath::addText) moved by a 64th of a pixel or two, and a picture
/// drawn twice differed at the edges of its glyphs. This font loads
/// its file again, into a face of its own that is only ever read as outlines.
class OutlineFont
{
public:
    /// `font`'s family, weight and slant, in the file fontconfig matches for
    /// them. Where that file is not the face Qt draws `font` with, or cannot
    /// be read, Qt's shared face, whose outlines can move as above.
    explicit OutlineFont(const QFont &font);

    /// `text` at `pixelSize`, one glyph a character at its design advance and
    /// no kerning, as one outline: the pen starts at x = 0 on the baseline,
    /// y = 0, with y growing downwards (pixels).
    QPainterPath text(const QString &text, int pixelSize);

private:
    QRawFont m_raw;
};

} // namespace zuvela
