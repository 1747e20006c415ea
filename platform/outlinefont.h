// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text as outlines read from a font's own data, the same on every system and
// however much other text the program has drawn.

#include "platform/truetypeoutlines.h"

#include <QByteArray>
#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

namespace zuvela {

/// The glyph outlines of one font, the same however much other text the
/// program has drawn and on every system. Qt keeps one FreeType face for each
/// font file, shared by all text in that file, and a glyph drawn at a fraction
/// of a pixel leaves its offset set on the face; outlines read from it
/// afterwards (QPainterPath::addText) moved by a 64th of a pixel or two, and
/// a picture drawn twice differed at the edges of its glyphs. Qt on Windows
/// reads outlines through DirectWrite, which rounds them otherwise. This font
/// reads its file's outlines itself, as FreeType reads them unhinted
/// (TrueTypeOutlines), and never draws with them.
class OutlineFont
{
public:
    /// `font`'s family, weight and slant, from the file the system matches
    /// for them (matchedFontData). Where that file's first face is not the
    /// face Qt draws `font` with, or the file cannot be read, Qt's shared
    /// face, whose outlines can move as above; where the face has no
    /// TrueType outlines, a face of its own from the file.
    explicit OutlineFont(const QFont &font);

    /// `text` at `pixelSize`, one glyph a character at its design advance and
    /// no kerning, as one outline: the pen starts at x = 0 on the baseline,
    /// y = 0, with y growing downwards (pixels).
    QPainterPath text(const QString &text, int pixelSize);

private:
    QRawFont m_raw;
    TrueTypeOutlines m_outlines; // not valid where m_raw gives the outlines
};

/// The bytes of the font file that the system matches for `font`'s family,
/// weight and slant, as Qt's font database does on this desktop; empty where
/// there is none. On Linux fontconfig matches it, and a face that is not the
/// first of its file gives nothing (a raw font reads only the first); on
/// Windows GDI matches it and gives its file, or the whole collection the face
/// is one of.
QByteArray matchedFontData(const QFont &font);

} // namespace zuvela
