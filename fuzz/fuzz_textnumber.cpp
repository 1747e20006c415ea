// SPDX-License-Identifier: GPL-3.0-or-later
// Text to number and the reading of the three fields. Whatever is typed, a
// reading gives finite numbers or one of the program's errors with its exact
// text; a plain text reads as the C library reads it; a full-width text, when
// it is accepted, means what its plain form means; and a field is made plain
// only in its full-width forms, the ideographic space and the minus dashes.

#include "fuzzcheck.h"
#include "numbers/fieldreading.h"
#include "numbers/textnumber.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>

using namespace zuvela;
using namespace zuvela::fuzz;

namespace {

/// The text with full-width digits, signs, point, comma, e and blank made plain.
QString plainForm(const QString &text)
{
    QString plain = text;
    for (QChar &c : plain) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E) // the full-width forms of ASCII '!' to '~'
            c = QChar(u - 0xFF01 + 0x21);
        else if (u == 0x3000) // the ideographic space
            c = QLatin1Char(' ');
    }
    return plain;
}

/// The text a field is read as: its full-width forms made plain and every dash
/// of a Japanese minus key made "-"; nothing else changes.
QString fieldPlainForm(const QString &typed)
{
    QString plain = plainForm(typed);
    for (QChar &c : plain) {
        const char16_t u = c.unicode();
        if (u == 0x2212 || (u >= 0x2010 && u <= 0x2013) || u == 0x30FC || u == 0xFF70)
            c = QLatin1Char('-');
    }
    return plain;
}

Outcome checkedReading(const QString &text, QChar separator)
{
    const Outcome got = outcomeOf([&] { return textToDouble(text, separator); });
    require(!got.value || std::isfinite(*got.value), "a converted number is finite", text);
    require(got.value || got.error == AppError::notANumber(text).text() ||
                got.error == AppError::overflow().text(),
            "an error carries the whole text or is the overflow", text + QStringLiteral(" -> ") + got.error);
    if (const auto expected = expectedReading(text, separator))
        require(got == *expected, "a plain text reads as strtold reads it",
                text + QStringLiteral(" -> ") + describe(got) + QStringLiteral(", expected ") +
                    describe(*expected));
    else if (got.value)
        require(outcomeOf([&] { return textToDouble(plainForm(text), separator); }) == got,
                "an accepted full-width text means what its plain form means", text);
    return got;
}

// A field's own value as the reading of all three must use it: the number of
// its plain form, or the error quoting it as typed.
Outcome fieldOutcome(const QString &typed, double whenEmpty, QChar separator)
{
    if (typed.isEmpty())
        return {whenEmpty, {}};
    const QString plain = plainFieldText(typed);
    require(plain == fieldPlainForm(typed), "a field is read through its full-width and minus forms alone",
            typed + QStringLiteral(" -> ") + plain);
    Outcome outcome = checkedReading(plain, separator);
    if (!outcome.value && outcome.error == AppError::notANumber(plain).text())
        outcome.error = AppError::notANumber(typed).text();
    return outcome;
}

QString takeText(FuzzedDataProvider &data, bool asUtf16)
{
    const std::string bytes = data.ConsumeRandomLengthString(64);
    if (!asUtf16)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    // Any UTF-16 code units, lone surrogates included, as a paste can bring.
    return QString(reinterpret_cast<const QChar *>(bytes.data()), qsizetype(bytes.size() / 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const QChar separator = data.ConsumeBool() ? QLatin1Char(',') : QLatin1Char('.');
    const bool asUtf16 = data.ConsumeBool();
    std::array<QString, 3> fields;
    for (QString &field : fields)
        field = takeText(data, asUtf16);

    // The three fields are read in order, and the first that fails ends the reading.
    const Outcome a = plainFieldText(fields[0]) == QLatin1String("-")
                          ? Outcome{-1.0, {}}
                          : fieldOutcome(fields[0], 1.0, separator);
    const Outcome xmin = fieldOutcome(fields[1], -13.0, separator);
    const Outcome xmax = fieldOutcome(fields[2], 13.0, separator);
    const QString joined = fields[0] + QLatin1Char('|') + fields[1] + QLatin1Char('|') + fields[2];
    const Outcome got = outcomeOf([&] {
        const FunctionFields f = readFunctionFields(fields[0], fields[1], fields[2], separator);
        require(std::isfinite(f.a) && std::isfinite(f.xmin) && std::isfinite(f.xmax),
                "the fields read finite", joined);
        require(!(a.value && xmin.value && xmax.value) ||
                    (a == Outcome{f.a, {}} && xmin == Outcome{f.xmin, {}} && xmax == Outcome{f.xmax, {}}),
                "the reading gives each readable field's value", joined);
        return 0.0;
    });
    QString expectedError;
    for (const Outcome *o : {&a, &xmin, &xmax}) {
        if (!o->value) {
            expectedError = o->error;
            break;
        }
    }
    if (got.value)
        require(expectedError.isEmpty(), "the reading fails when a field fails", expectedError);
    else
        require(got.error == expectedError, "the reading ends with the first failing field's error",
                got.error + QStringLiteral(", expected ") + expectedError);
    return 0;
}
