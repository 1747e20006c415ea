// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the harnesses share: a broken invariant ends the run with the input
// saved, and an independent reading of plain number texts to compare against.

#include "numbers/apperror.h"
#include "numbers/extended.h"

#include <QRegularExpression>
#include <QString>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace zuvela::fuzz {

/// Ends the run when an invariant does not hold; libFuzzer keeps the input.
inline void require(bool holds, const char *invariant, const QString &detail = {})
{
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s [%s]\n", invariant, detail.toUtf8().constData());
    std::abort();
}

/// A conversion's outcome: a value, or the text of the error it ended with.
struct Outcome
{
    std::optional<double> value;
    QString error;

    bool operator==(const Outcome &other) const
    {
        if (value.has_value() != other.value.has_value() || error != other.error)
            return false;
        // Bit for bit, so that -0 and +0 differ.
        return !value || (*value == *other.value && std::signbit(*value) == std::signbit(*other.value));
    }
};

template <typename Conversion>
Outcome outcomeOf(Conversion convert)
{
    try {
        return {convert(), {}};
    } catch (const AppError &error) {
        return {std::nullopt, error.text()};
    }
}

inline QString describe(const Outcome &o)
{
    return o.value ? QString::number(*o.value, 'g', 17) : o.error;
}

/// How a plain ASCII field text must read, found without the program's reader:
/// the grammar as a regular expression and the value from the C library's
/// correctly rounded strtold, then stored as a double. Nothing for texts with
/// other characters, whose reading is left to the caller.
inline std::optional<Outcome> expectedReading(const QString &text, QChar separator)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return std::nullopt;
    }
    // Blanks, a sign, digits with at most one separator, an optional exponent.
    static const auto grammarFor = [](const char *sep) {
        return QRegularExpression(
            QStringLiteral("\\A[ \\t]*[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?[ \\t]*\\z")
                .arg(sep));
    };
    static const QRegularExpression withPoint = grammarFor("\\."), withComma = grammarFor(",");
    require(separator == QLatin1Char('.') || separator == QLatin1Char(','), "separator is '.' or ','");
    const QRegularExpression &grammar = separator == QLatin1Char('.') ? withPoint : withComma;
    if (!grammar.match(text).hasMatch())
        return Outcome{std::nullopt, AppError::notANumber(text).text()};
    QString cText = text.trimmed();
    cText.replace(separator, QLatin1Char('.'));
    const Extended value = std::strtold(cText.toLatin1().constData(), nullptr);
    const double stored = static_cast<double>(value);
    if (std::isinf(stored))
        return Outcome{std::nullopt, AppError::overflow().text()};
    return Outcome{stored, {}};
}

} // namespace zuvela::fuzz
