// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers and formulas as a voice is to read them. A screen reader's Japanese
// voice drops what it cannot say ("≦", the decimal point: "-0.5" came out as
// "minus zero five") and names punctuation aloud, so what is spoken is
// written in words: "マイナス 0 てん 5", "x は マイナス 3 いじょう 3 いか".
// Kana, not kanji: the Japanese voice reads kana and names each kanji only as
// a "Chinese letter".

#include <QString>

namespace zuvela {

/// A number as the program writes it ("-0.5", "1.5E-7", "0,25" with a decimal
/// comma) in words: "マイナス 0 てん 5", "1 てん 5 かける 10 の マイナス 7 じょう";
/// the digits after the point one by one, as they are read. Any other text
/// comes back as it is.
QString spokenNumber(const QString &written);

/// "x は L いじょう R いか": the interval from `xmin` to `xmax`, written
/// numbers or fractions.
QString spokenInterval(const QString &xmin, const QString &xmax);

/// An equation or interval as written for the eye ("y = -2/3 x, -6 ≦ x ≦ 6")
/// in words: numbers as spokenNumber, "2/3" as "3 ぶんの 2", "-x" as
/// "マイナス x", "a ≦ x ≦ b" as spokenInterval, and commas, semicolons and
/// colons between its parts as plain spaces.
QString spokenFormula(const QString &written);

} // namespace zuvela
