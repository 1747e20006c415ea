// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers typed into the fields and numbers shown to the user.

#include "numbers/extended.h"

#include <QChar>
#include <QString>

namespace zuvela {

/// Reads a field text as a real: blanks around it, an optional sign, digits with at
/// most one decimal separator (at least one digit in all) and an optional exponent
/// ('e' or 'E', optional sign, digits). The value is rounded to extended precision
/// and then stored as a double. Throws the not-a-number error carrying the whole
/// text, or the overflow error when the value does not fit a double.
double textToDouble(const QString &text, QChar decimalSeparator);
/// As above, but the not-a-number error quotes `typed`, the text as the user
/// typed it, when `text` is a normalised form of it.
double textToDouble(const QString &text, QChar decimalSeparator, const QString &typed);

/// Shows a value rounded to 15 significant digits without trailing zeros. Plain
/// form for rounded magnitudes from 0.0001 up to below 1E15, otherwise a mantissa,
/// "E", a "-" only for negative exponents and the exponent digits ("1E15",
/// "1.5E-7"). Zero is "0" whatever its sign; infinities and NaN are "INF",
/// "-INF" and "NAN".
QString doubleToText(Extended value, QChar decimalSeparator);

/// The decimal separator of the user's locale.
QChar localeDecimalSeparator();

} // namespace zuvela
