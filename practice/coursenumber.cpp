// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/coursenumber.h"

#include <QRegularExpression>

#include <algorithm>

namespace zuvela {

namespace {

// Past this many zeros an exponent is not written out: no such form fits a
// picture, and an exponent of a billion would ask for a gigabyte of zeros.
constexpr qsizetype mostWrittenOutZeros = 64;

// The loop stops one short of the end, so a digit is left even when all are zeros: "000" becomes
// "0" and "04" becomes "4". shownNumberText relies on this when it compares with "0" and "1".
QString withoutLeadingZeros(const QString &digits)
{
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

/// A decimal as textToDouble reads one with "." as its point.
std::optional<QString> shownDecimal(const QString &plain)
{
    // Digits may be missing on either side of the point, so ".5" and "2." match. So would "." or
    // "e5", which is why the lengths of both digit groups are added up below.
    static const QRegularExpression decimal(
        QStringLiteral("\\A[ \\t]*([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?)([0-9]+))?[ \\t]*\\z"));
    const QRegularExpressionMatch m = decimal.match(plain);
    if (!m.hasMatch() || m.capturedLength(2) + m.capturedLength(3) == 0)
        return std::nullopt;
    const bool negative = m.captured(1) == QLatin1String("-");
    QString digits = m.captured(2) + m.captured(3);
    // The point stands after this many of the digits; it may lie outside them.
    qint64 point = m.capturedLength(2);
    qint64 exponent = 0;
    // The cap applies after each digit, so an exponent of any length stays far below what a qint64
    // overflows at.
    for (const QChar c : m.capturedView(5))
        exponent = std::min<qint64>(exponent * 10 + (c.unicode() - u'0'), 1'000'000'000);
    point += m.captured(4) == QLatin1String("-") ? -exponent : exponent;

    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    qsizetype last = digits.size();
    while (last > first && digits[last - 1] == u'0')
        --last;
    // Nothing but zeros: returning before the sign and the exponent are used makes "-0.00" and
    // "0e999" plain "0".
    if (first == last)
        return QStringLiteral("0");
    // Each leading zero dropped moves the point one digit left. "-0.0125e1" has digits "00125" and
    // point 1 + 1 = 2; without its two zeros it is "125" with point 0, shown as "-0.125".
    point -= first;
    digits = digits.mid(first, last - first);

    // Counts the zeros to be added before the digits or after them; exactly 64 are still written
    // out.
    if (point < -mostWrittenOutZeros || point - digits.size() > mostWrittenOutZeros)
        return plain.trimmed();
    QString shown = negative ? QStringLiteral("-") : QString();
    if (point <= 0)
        shown += QStringLiteral("0.") + QString(-point, u'0') + digits;
    else if (point >= digits.size())
        shown += digits + QString(point - digits.size(), u'0');
    else
        shown += digits.left(point) + u'.' + digits.mid(point);
    return shown;
}

} // namespace

std::optional<WrittenFraction> readWrittenFraction(const QString &plain)
{
    static const QRegularExpression fraction(
        QStringLiteral("\\A[ \\t]*([+-]?)([0-9]{1,15})[ \\t]*/[ \\t]*([+-]?)([0-9]{1,15})[ \\t]*\\z"));
    const QRegularExpressionMatch m = fraction.match(plain);
    if (!m.hasMatch())
        return std::nullopt;
    const bool numeratorNegative = m.captured(1) == QLatin1String("-");
    const bool denominatorNegative = m.captured(3) == QLatin1String("-");
    // Two minus signs cancel: "-2/-3" is positive.
    return WrittenFraction{numeratorNegative != denominatorNegative, m.captured(2), m.captured(4)};
}

std::optional<QString> shownNumberText(const QString &plain)
{
    // The fraction is tried first, and whatever it refuses goes to shownDecimal. A term of 16
    // digits is refused by both, as a decimal has no "/".
    const std::optional<WrittenFraction> fraction = readWrittenFraction(plain);
    if (!fraction)
        return shownDecimal(plain);
    const QString numerator = withoutLeadingZeros(fraction->numerator);
    const QString denominator = withoutLeadingZeros(fraction->denominator);
    // Tested before the sign is put on, so "-0/5" is "0" and not "-0".
    if (numerator == QLatin1String("0"))
        return numerator;
    const QString sign = fraction->negative ? QStringLiteral("-") : QString();
    if (denominator == QLatin1String("1"))
        return sign + numerator;
    return sign + numerator + u'/' + denominator;
}

bool fitsCoursePicture(const QString &shown)
{
    // A kept exponent is a number that does not fit, however short.
    const auto drawn = [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'/';
    };
    if (!std::all_of(shown.begin(), shown.end(), drawn))
        return false;
    const qsizetype slash = shown.indexOf(u'/');
    if (slash < 0)
        return shown.size() <= longestShownDecimal;
    const qsizetype sign = shown.startsWith(u'-') ? 1 : 0;
    // The sign does not count as a digit. In "-12345678/99999999" the slash is at 9, so 9 - 1 = 8
    // digits stand above the bar and 18 - 9 - 1 = 8 below, which just fits.
    return slash - sign <= longestShownTerm && shown.size() - slash - 1 <= longestShownTerm;
}

} // namespace zuvela
