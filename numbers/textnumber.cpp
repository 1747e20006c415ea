// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/textnumber.h"

#include "numbers/apperror.h"

#include <QByteArray>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace zuvela {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isDigit(QChar c)
{
    // Only ASCII digits: full-width or other scripts' digits are not numbers here.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

double textToDouble(const QString &text, QChar decimalSeparator)
{
    return textToDouble(text, decimalSeparator, text);
}

double textToDouble(const QString &text, QChar decimalSeparator, const QString &typed)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;

    bool negative = false;
    if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }

    // All mantissa digits in order, and how many of them come before the separator.
    QByteArray digits;
    qsizetype integerDigits = -1;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (isDigit(c))
            digits.append(char(c.unicode()));
        else if (c == decimalSeparator && integerDigits < 0)
            integerDigits = digits.size();
        else
            break;
    }
    if (integerDigits < 0)
        integerDigits = digits.size();
    if (digits.isEmpty())
        throw AppError::notANumber(typed);

    // Saturating, so an absurdly long exponent cannot wrap around; any exponent this
    // large already lies far outside the extended range.
    constexpr std::int64_t exponentCap = 1'000'000'000'000;
    std::int64_t exponent = 0;
    if (i < end && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            negativeExponent = text[i] == QLatin1Char('-');
            ++i;
        }
        const qsizetype exponentStart = i;
        for (; i < end && isDigit(text[i]); ++i)
            exponent = std::min(exponentCap, exponent * 10 + (text[i].unicode() - '0'));
        if (i == exponentStart)
            throw AppError::notANumber(typed);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != end)
        throw AppError::notANumber(typed);

    // Normalise to 0.<significant digits> x 10^scale.
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == '0')
        ++first;
    qsizetype last = digits.size();
    while (last > first && digits[last - 1] == '0')
        --last;
    const double zero = negative ? -0.0 : 0.0;
    if (first == last)
        return zero;
    const QByteArray significant = digits.mid(first, last - first);
    const std::int64_t scale = exponent + integerDigits - first;

    // The extended range ends near 1.19E4932 and its subnormals near 3.6E-4951.
    if (scale > 5000)
        throw AppError::overflow();
    if (scale < -5000)
        return zero;

    // An integer with an exponent has no decimal point, so strtold reads it the
    // same way whatever LC_NUMERIC says.
    QByteArray cText;
    if (negative)
        cText.append('-');
    cText.append(significant);
    cText.append('e');
    cText.append(QByteArray::number(static_cast<qlonglong>(scale - significant.size())));
    const Extended value = std::strtold(cText.constData(), nullptr);
    if (std::isinf(value))
        throw AppError::overflow();
    return storeDouble(value);
}

QString doubleToText(Extended value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    // printf rounds the exact binary value; its decimal point may follow the
    // C locale, so only the digits and the exponent are read back.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", value);
    QByteArray digits;
    const char *p = buffer;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    for (; *p && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    }
    // The value is digits[0].digits[1..] x 10^exponent.
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0')
        digits.chop(1);

    QString result;
    if (negative)
        result += QLatin1Char('-');
    const QString d = QString::fromLatin1(digits);
    const qsizetype n = d.size();
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            result += QLatin1Char('0');
            result += decimalSeparator;
            result += QString(-exponent - 1, QLatin1Char('0'));
            result += d;
        } else if (n <= exponent + 1) {
            result += d;
            result += QString(exponent + 1 - n, QLatin1Char('0'));
        } else {
            result += d.left(exponent + 1);
            result += decimalSeparator;
            result += d.mid(exponent + 1);
        }
    } else {
        result += d.front();
        if (n > 1) {
            result += decimalSeparator;
            result += d.mid(1);
        }
        result += QLatin1Char('E');
        result += QString::number(exponent);
    }
    return result;
}

QChar localeDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

} // namespace zuvela
