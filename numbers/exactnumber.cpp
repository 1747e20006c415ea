// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/exactnumber.h"

#include "numbers/fieldreading.h"

#include <QRegularExpression>

namespace zuvela {

namespace {

using Wide = unsigned __int128;

// 38 digits: every such number, and 10 to the 38th, fits 128 bits.
constexpr int mostDigits = 38;

Wide gcd(Wide a, Wide b)
{
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Whole numbers up to 128 bits: the 38 digits of any number read, and the
// 39 of a denominator such as 10 to the 38th that its fraction text writes.
// A numerator has 38 at most, as a whole number has: a fraction that is
// whole reads back from its text.
std::optional<Wide> wholeNumber(QStringView digits, int longest = mostDigits + 1)
{
    while (digits.size() > 1 && digits.front() == u'0')
        digits = digits.mid(1);
    if (digits.isEmpty() || digits.size() > longest)
        return std::nullopt;
    constexpr Wide most = ~Wide(0);
    Wide value = 0;
    for (QChar c : digits) {
        const Wide digit = Wide(c.unicode() - u'0');
        if (value > (most - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

Wide powerOfTen(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

std::optional<ExactNumber> lowestTerms(bool negative, Wide numerator, Wide denominator)
{
    if (denominator == 0)
        return std::nullopt;
    const Wide common = gcd(numerator, denominator);
    numerator /= common == 0 ? 1 : common;
    denominator /= common == 0 ? 1 : common;
    return ExactNumber{negative && numerator != 0, numerator, denominator};
}

// Digits with a point at `point` (its count of digits after it) times 10 to
// `exponent`, as digits over a power of ten.
std::optional<ExactNumber> decimal(bool negative, const QString &whole, const QString &fraction, qint64 exponent)
{
    QString digits = whole + fraction;
    qint64 shift = qint64(fraction.size()) - exponent; // value = digits / 10^shift
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    // Zeros at the end only scale the number.
    while (digits.size() > 1 && digits.back() == u'0' && shift > 0) {
        digits.chop(1);
        --shift;
    }
    if (digits == QLatin1String("0"))
        return ExactNumber{};
    while (shift < 0) {
        if (digits.size() >= mostDigits)
            return std::nullopt;
        digits += u'0';
        ++shift;
    }
    if (shift > mostDigits || digits.size() > mostDigits)
        return std::nullopt;
    const std::optional<Wide> numerator = wholeNumber(digits);
    if (!numerator)
        return std::nullopt;
    return lowestTerms(negative, *numerator, powerOfTen(int(shift)));
}

} // namespace

bool ExactNumber::isDecimal() const
{
    Wide d = denominator;
    while (d % 2 == 0)
        d /= 2;
    while (d % 5 == 0)
        d /= 5;
    return d == 1;
}

std::optional<ExactNumber> readExactNumber(const QString &typed, QChar decimalSeparator)
{
    QString plain = plainFieldText(typed).trimmed();
    if (decimalSeparator != u'.')
        plain.replace(decimalSeparator, u'.');
    static const QRegularExpression fraction(QStringLiteral(R"(^([+-]?)\s*(\d+)\s*/\s*([+-]?)\s*(\d+)$)"));
    if (const QRegularExpressionMatch m = fraction.match(plain); m.hasMatch()) {
        const std::optional<Wide> p = wholeNumber(m.capturedView(2), mostDigits),
                                  q = wholeNumber(m.capturedView(4));
        if (!p || !q)
            return std::nullopt;
        const bool negative = (m.capturedView(1) == u"-") != (m.capturedView(3) == u"-");
        return lowestTerms(negative, *p, *q);
    }
    static const QRegularExpression number(
        QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d{1,4}))?$)"));
    const QRegularExpressionMatch m = number.match(plain);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    const qint64 exponent = m.hasCaptured(4) ? m.captured(4).toLongLong() : 0;
    return decimal(m.capturedView(1) == u"-", m.captured(2), m.captured(3), exponent);
}

QString fractionText(const ExactNumber &number)
{
    const auto digits = [](Wide v) {
        QString text;
        do {
            text.prepend(QChar(u'0' + int(v % 10)));
            v /= 10;
        } while (v != 0);
        return text;
    };
    const QString sign = number.negative ? QStringLiteral("-") : QString();
    if (number.denominator == 1)
        return sign + digits(number.numerator);
    return sign + digits(number.numerator) + u'/' + digits(number.denominator);
}

} // namespace zuvela
