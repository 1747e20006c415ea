// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading y = a x over [xmin, xmax] from the three input fields, the rule the
// drawing command and the point check share.

#include <QChar>
#include <QString>

namespace zuvela {

struct FunctionFields
{
    double a;
    double xmin;
    double xmax;
};

/// The text a field is read as. A Japanese input method gives full-width
/// digits, signs, points, letters and blanks, and several dashes for the minus
/// key: the full-width forms U+FF01 to U+FF5E become their ASCII characters,
/// the ideographic space U+3000 a space, and the dashes U+2212, U+2010 to
/// U+2013, U+30FC and U+FF70 "-". Every other character stays as typed.
QString plainFieldText(const QString &typed);

/// What a field shows once the student leaves it: its plain text when that is
/// a number, or the lone "-" that `Edit1` reads as a = -1 (`loneMinusReads`),
/// so the field shows what is read; any other text as typed, so the error box
/// quotes what the student sees.
QString shownFieldText(const QString &typed, QChar decimalSeparator, bool loneMinusReads = false);

/// Reads a from `constant` (empty is 1, exactly "-" is -1), xmin from `from`
/// (empty is -13) and xmax from `to` (empty is 13), in that order, each through
/// its plain text; the first text that is not a number ends the reading with
/// its conversion error, which quotes the field as typed.
FunctionFields readFunctionFields(const QString &constant, const QString &from, const QString &to,
                                  QChar decimalSeparator);

} // namespace zuvela
