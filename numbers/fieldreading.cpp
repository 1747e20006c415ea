// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/fieldreading.h"

#include "numbers/apperror.h"
#include "numbers/textnumber.h"

namespace zuvela {

namespace {

// The full-width forms of ASCII '!' to '~', in the same order.
constexpr char16_t fullWidthFirst = 0xFF01;
constexpr char16_t fullWidthLast = 0xFF5E;
constexpr char16_t ideographicSpace = 0x3000;

bool isMinusLookAlike(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x2212 || (u >= 0x2010 && u <= 0x2013) || u == 0x30FC || u == 0xFF70;
}

double fieldValue(const QString &typed, double whenEmpty, QChar decimalSeparator)
{
    return typed.isEmpty() ? whenEmpty : textToDouble(plainFieldText(typed), decimalSeparator, typed);
}

} // namespace

// Only what an input method or a Japanese document gives for the keys of a
// number is made plain: superscripts, circled digits, mathematical letters and
// other compatibility forms stay as typed, so they are errors instead of
// silently becoming other digits.
QString plainFieldText(const QString &typed)
{
    QString plain = typed;
    for (QChar &c : plain) {
        const char16_t u = c.unicode();
        if (isMinusLookAlike(c))
            c = QLatin1Char('-');
        else if (u >= fullWidthFirst && u <= fullWidthLast)
            c = QChar(char16_t(u - fullWidthFirst + u'!'));
        else if (u == ideographicSpace)
            c = QLatin1Char(' ');
    }
    return plain;
}

QString shownFieldText(const QString &typed, QChar decimalSeparator, bool loneMinusReads)
{
    const QString plain = plainFieldText(typed);
    if (plain == typed || (loneMinusReads && plain == QLatin1String("-")))
        return plain;
    try {
        textToDouble(plain, decimalSeparator);
    } catch (const AppError &) {
        return typed;
    }
    return plain;
}

FunctionFields readFunctionFields(const QString &constant, const QString &from, const QString &to,
                                  QChar decimalSeparator)
{
    FunctionFields fields{};
    fields.a =
        plainFieldText(constant) == QLatin1String("-") ? -1.0 : fieldValue(constant, 1.0, decimalSeparator);
    fields.xmin = fieldValue(from, -13.0, decimalSeparator);
    fields.xmax = fieldValue(to, 13.0, decimalSeparator);
    return fields;
}

} // namespace zuvela
