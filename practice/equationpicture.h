// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures of practice equations: black bold serif type on white, italic y
// and x, stacked fractions. Glyphs are filled as outlines (no hinting, no font
// cache), read from faces that no other text draws with, and every size and
// offset is a whole pixel, so a picture is the same however often it is
// drawn, on every run and every machine with the same font.

#include <QImage>
#include <QSize>
#include <QString>

namespace zuvela {

/// Draws `equation` ("y = 2x", "y = -(2/3)x": "(p/q)" is a stacked fraction;
/// "y = {6/x}", "y = -{(2/3)/x}": "{N/x}" is N stacked over x; letters x and
/// y, digits, '.', '=', '-' and blanks) on an image of
/// `imageSize` client pixels times `scale`, as large as fits the part that
/// shows (`visible`, the control's size where it is smaller than the image)
/// with a margin, centred there. Grayscale. Returns a null image for an
/// equation it cannot read or that does not fit even at the smallest type.
QImage renderEquation(const QString &equation, QSize imageSize, QSize visible, int scale);
/// The type size, in device pixels, renderEquation draws `equation` in for
/// these sizes; 0 where it draws nothing.
int equationTypeSize(const QString &equation, QSize imageSize, QSize visible, int scale);

/// The family the pictures are drawn in: Times New Roman's metric-compatible
/// stand-in, as the layout's font mapping gives it.
QString equationFamily();

} // namespace zuvela

namespace zuvela {

/// The equation as read aloud ("y = -2/3 x", "y = 0.2 x", "y = -(2/3)/x") in
/// the form the pictures are drawn from ("y = -(2/3)x", "y = 0.2x",
/// "y = -{(2/3)/x}").
QString drawnEquation(const QString &readAloud);

} // namespace zuvela
