// SPDX-License-Identifier: GPL-3.0-or-later
// Number to text and back. A shown number has the documented form with at
// most 15 significant digits, lies within half a unit of its last digit of
// the value, and reads back through the field reading to a double that is
// shown with the very same text.

#include "fuzzcheck.h"
#include "numbers/textnumber.h"
#include "plane/geometry.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cstring>

using namespace zuvela;
using namespace zuvela::fuzz;

namespace {

Extended valueFrom(FuzzedDataProvider &data)
{
    switch (data.ConsumeIntegralInRange(0, 2)) {
    case 0: { // any double, as the fields store them
        const auto bits = data.ConsumeIntegral<std::uint64_t>();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    case 1: { // the pointer read-out of any pixel
        const int pixel = data.ConsumeIntegral<int>();
        return data.ConsumeBool() ? planeX(pixel) : planeY(pixel);
    }
    default: { // any extended value
        const auto mantissa = data.ConsumeIntegral<std::uint64_t>();
        const int exponent = data.ConsumeIntegralInRange(-16500, 16500);
        const Extended v = std::ldexp(Extended(mantissa), exponent);
        return data.ConsumeBool() ? -v : v;
    }
    }
}

void checkForm(const QString &text, QChar separator, Extended value)
{
    const QString sep = QRegularExpression::escape(QString(separator));
    // Plain: no leading zero but a lone one before the separator, no trailing zero after it.
    static const auto plainFor = [](const QString &s) {
        return QRegularExpression(
            QStringLiteral("\\A-?(0%1[0-9]*[1-9]|[1-9][0-9]*(%1[0-9]*[1-9])?)\\z").arg(s));
    };
    static const auto scientificFor = [](const QString &s) {
        return QRegularExpression(QStringLiteral("\\A-?[1-9](%1[0-9]*[1-9])?E-?[1-9][0-9]*\\z").arg(s));
    };
    static const QRegularExpression plainPoint = plainFor(QStringLiteral("\\.")),
                                    plainComma = plainFor(QStringLiteral(",")),
                                    scientificPoint = scientificFor(QStringLiteral("\\.")),
                                    scientificComma = scientificFor(QStringLiteral(","));
    const bool point = separator == QLatin1Char('.');
    const bool plain = (point ? plainPoint : plainComma).match(text).hasMatch();
    const bool scientific = (point ? scientificPoint : scientificComma).match(text).hasMatch();
    require(plain != scientific, "a shown number is plain or has an exponent", text);
    require((text[0] == QLatin1Char('-')) == (value < 0), "the sign shows", text);

    qsizetype significant = 0;
    bool leading = true;
    for (QChar c : text) {
        if (c == QLatin1Char('E'))
            break;
        if (c.isDigit() && (c != QLatin1Char('0') || !leading)) {
            leading = false;
            ++significant;
        }
    }
    require(significant >= 1 && significant <= 15, "at most 15 significant digits", text);

    QString cText = text;
    cText.replace(separator, QLatin1Char('.'));
    const Extended shown = std::strtold(cText.toLatin1().constData(), nullptr);
    const Extended magnitude = std::fabs(shown);
    require(plain == (magnitude >= 1e-4L && magnitude < 1e15L), "plain exactly from 0.0001 to below 1E15",
            text);
    // Half a unit in the 15th digit of the larger of the two.
    const Extended error = std::fabs(shown - value);
    require(error <= 5.0001e-15L * std::max(magnitude, std::fabs(value)),
            "the text is the value to 15 digits", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const QChar separator = data.ConsumeBool() ? QLatin1Char(',') : QLatin1Char('.');
    const Extended value = valueFrom(data);
    const QString text = doubleToText(value, separator);

    if (std::isnan(value)) {
        require(text == QLatin1String("NAN"), "NaN shows as NAN", text);
        return 0;
    }
    if (std::isinf(value)) {
        require(text == QLatin1String(value < 0 ? "-INF" : "INF"), "infinity shows as INF", text);
        return 0;
    }
    if (value == 0) {
        require(text == QLatin1String("0"), "zero shows as 0 whatever its sign", text);
        return 0;
    }
    checkForm(text, separator, value);

    // The text typed into a field reads as strtold reads it, and within the
    // range of normal doubles that number is shown with the same text again.
    const Outcome read = outcomeOf([&] { return textToDouble(text, separator); });
    const std::optional<Outcome> expected = expectedReading(text, separator);
    require(expected && read == *expected, "a shown number reads back as strtold reads it", text);
    if (read.value && std::fabs(*read.value) >= DBL_MIN)
        require(doubleToText(*read.value, separator) == text, "a number read back shows the same text",
                text + QStringLiteral(" -> ") + doubleToText(*read.value, separator));
    return 0;
}
