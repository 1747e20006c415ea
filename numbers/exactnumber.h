// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers compared exactly, as rationals: a student's answer "0.5" and a
// course's constant "1/2" are the same number, "0.67" and "2/3" are not.
// No double takes part, so nothing is rounded.

#include <QString>

#include <optional>

namespace zuvela {

/// A rational in lowest terms, the denominator positive; 0 is 0/1.
struct ExactNumber
{
    bool negative = false;
    unsigned __int128 numerator = 0;
    unsigned __int128 denominator = 1;

    bool operator==(const ExactNumber &) const = default;
    /// Whether its lowest denominator holds only 2s and 5s: a decimal writes it.
    bool isDecimal() const;
};

/// Reads a number as the fields read it (plainFieldText: full-width forms and
/// the dashes of an input method become ASCII) without rounding: a whole
/// number, a decimal with "." (or `decimalSeparator`) and an optional
/// exponent ("2.5E-1"), or a fraction of two whole numbers ("2/3", "-2/3",
/// "2/-3"), blanks around each part allowed. Nothing for any other text, a
/// zero denominator, a decimal of more than 38 significant digits or more
/// than 38 places, or a fraction's term beyond 128 bits (so that the
/// fractionText of any number read reads back as that number).
std::optional<ExactNumber> readExactNumber(const QString &typed, QChar decimalSeparator = QChar('.'));

/// "2/3", "-1/2", "3": the number in lowest terms as a fraction is written.
QString fractionText(const ExactNumber &number);

} // namespace zuvela
