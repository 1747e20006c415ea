// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Japanese names for the colours a graph can be drawn in, for the spoken
// description of the plane and the spoken notes.

#include "plane/surface.h"

#include <QString>

#include <vector>

namespace zuvela {

/// The name of a colour value: one of eighteen named colours ("黒", "赤",
/// "青", ...) when it is exactly that colour; otherwise the nearest of them
/// (straight distance in red, green and blue) followed by "に近い色" and the
/// colour in hexadecimal, as in "赤に近い色 (#F01010)".
QString colorName(ColorValue color);

/// The same colour as a voice is to say it: the name in kana ("あか"), or
/// the nearest one's followed by "に ちかい いろ", without the hexadecimal
/// digits, which tell a listener nothing.
QString spokenColorName(ColorValue color);

/// The named colours, in the order a list of them shows them: black first.
std::vector<ColorValue> namedColors();

} // namespace zuvela
