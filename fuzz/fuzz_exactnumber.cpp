// SPDX-License-Identifier: GPL-3.0-or-later
// The exact reading of a constant and the judge of a constant read off a
// graph. Whatever is typed, the exact reading raises nothing and gives a
// rational in lowest terms with a positive denominator, or nothing; its
// fraction text reads back to the same number; a decimal has the value the
// fields read, to double precision, and one the fields read with few digits
// is read exactly too; a fraction or decimal built from known whole numbers
// is exactly that number. The judge says right for the constant itself and
// only for it, and names a mistake only where the answer is what that
// mistake gives.

#include "fuzzcheck.h"
#include "numbers/exactnumber.h"
#include "numbers/fieldreading.h"
#include "numbers/textnumber.h"
#include "practice/readanswer.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <utility>

using namespace zuvela;
using namespace zuvela::fuzz;

namespace {

using Wide = unsigned __int128;

Wide gcdOf(Wide a, Wide b)
{
    while (b != 0)
        a = std::exchange(b, a % b);
    return a;
}

ExactNumber lowest(bool negative, Wide numerator, Wide denominator)
{
    const Wide common = gcdOf(numerator, denominator);
    return {negative && numerator != 0, numerator / common, denominator / common};
}

QString describe(const std::optional<ExactNumber> &n)
{
    return n ? fractionText(*n) : QStringLiteral("nothing");
}

long double valueOf(const ExactNumber &n)
{
    const long double magnitude = (long double)(n.numerator) / (long double)(n.denominator);
    return n.negative ? -magnitude : magnitude;
}

std::optional<ExactNumber> readChecked(const QString &typed, QChar separator)
{
    std::optional<ExactNumber> read;
    try {
        read = readExactNumber(typed, separator);
    } catch (...) {
        require(false, "the exact reading raises nothing", typed);
    }
    if (!read)
        return read;
    const ExactNumber &n = *read;
    require(n.denominator > 0, "the denominator is positive", typed);
    require(gcdOf(n.numerator, n.denominator) == 1, "a number is in lowest terms", typed);
    require(n.numerator != 0 || (!n.negative && n.denominator == 1), "zero is 0/1, without a sign", typed);
    const QString text = fractionText(n);
    static const QRegularExpression form(QStringLiteral(R"(\A-?(0|[1-9][0-9]*)(/[1-9][0-9]*)?\z)"));
    require(form.match(text).hasMatch() && !text.endsWith(QLatin1String("/1")) && text != QLatin1String("-0"),
            "a fraction text is \"-p/q\" in lowest terms", typed + QStringLiteral(" -> ") + text);
    require(readExactNumber(text) == read && readExactNumber(text, separator) == read,
            "a fraction text reads back to its number", typed + QStringLiteral(" -> ") + text);
    return read;
}

/// A decimal (no fraction bar) has the value the fields read, to double
/// precision; a decimal the fields read, of at most 18 digits and an exponent
/// of at most 18 written in 4 digits or fewer, is read exactly too.
void checkAgainstFields(const QString &typed, QChar separator, const std::optional<ExactNumber> &read)
{
    const QString plain = plainFieldText(typed);
    if (plain.contains(u'/'))
        return;
    require(!read || read->isDecimal(), "a decimal text gives a decimal", typed);
    std::optional<double> field;
    try {
        field = textToDouble(plain, separator);
    } catch (const AppError &) {
        return;
    }
    if (read) {
        const long double exact = valueOf(*read);
        const long double tolerance = (exact < 0 ? -exact : exact) * 0x1p-52L;
        const long double difference = exact - (long double)(*field);
        require(difference <= tolerance && -difference <= tolerance,
                "a decimal read exactly has the value the fields read",
                typed + QStringLiteral(" -> ") + describe(read) + QStringLiteral(", ") +
                    QString::number(*field, 'g', 17));
        return;
    }
    // The field read it, so it is blanks, a sign, digits, a separator, an exponent.
    static const QRegularExpression parts(
        QStringLiteral(R"(\A[ \t]*[+-]?([0-9]*)[.,]?([0-9]*)(?:[eE][+-]?([0-9]*))?[ \t]*\z)"));
    const QRegularExpressionMatch m = parts.match(plain);
    const bool small = m.hasMatch() && m.capturedLength(1) + m.capturedLength(2) <= 18 &&
                       m.capturedLength(3) <= 4 && (m.capturedLength(3) == 0 || m.captured(3).toInt() <= 18);
    require(!small, "a short decimal the fields read is read exactly", typed);
}

/// A text of the number p/q or m x 10^e built from whole numbers, dressed as
/// a student may type it: full-width forms, an input method's minus, and
/// (`blanks`) blanks before a sign or the fraction bar.
QString dressed(FuzzedDataProvider &data, const QString &plain, bool blanks)
{
    QString text;
    for (QChar c : plain) {
        switch (data.ConsumeIntegralInRange(0, 7)) {
        case 0: // full width
            if (c.unicode() >= u'!' && c.unicode() <= u'~')
                c = QChar(char16_t(c.unicode() - u'!' + 0xFF01));
            break;
        case 1:
            if (c == u'-')
                c = QChar(0x2212);
            break;
        case 2:
            if (blanks && (c == u'/' || c == u'-' || c == u'+'))
                text += u' ';
            break;
        default:
            break;
        }
        text += c;
    }
    return text;
}

void checkBuiltFraction(FuzzedDataProvider &data, QChar separator)
{
    const auto p = data.ConsumeIntegral<std::int64_t>();
    const auto q = data.ConsumeIntegral<std::int64_t>();
    const auto magnitude = [](std::int64_t v) { return v < 0 ? Wide(0) - Wide(v) : Wide(v); };
    const QString text = dressed(data, QStringLiteral("%1/%2").arg(p).arg(q), true);
    const std::optional<ExactNumber> read = readChecked(text, separator);
    if (q == 0) {
        require(!read, "a zero denominator reads as nothing", text);
        return;
    }
    const ExactNumber expected = lowest((p < 0) != (q < 0), magnitude(p), magnitude(q));
    require(read == expected, "p/q reads as p/q in lowest terms",
            text + QStringLiteral(" -> ") + describe(read) + QStringLiteral(", expected ") + fractionText(expected));
}

void checkBuiltDecimal(FuzzedDataProvider &data, QChar separator)
{
    // m / 10^k x 10^e with m below 10^12, k and |e| at most 12: within 10^36.
    const auto m = data.ConsumeIntegralInRange<std::uint64_t>(0, 999'999'999'999);
    const int k = data.ConsumeIntegralInRange(0, 12), e = data.ConsumeIntegralInRange(-12, 12);
    const bool negative = data.ConsumeBool();
    QString digits = QString::number(m).rightJustified(k + 1, u'0');
    if (k > 0)
        digits.insert(digits.size() - k, separator);
    if (e != 0 || data.ConsumeBool())
        digits += QStringLiteral("e%1").arg(e);
    const QString text = dressed(data, (negative ? QStringLiteral("-") : QString()) + digits, false);
    Wide numerator = m, denominator = 1;
    for (int i = 0; i < e - k; ++i)
        numerator *= 10;
    for (int i = 0; i < k - e; ++i)
        denominator *= 10;
    const ExactNumber expected = lowest(negative, numerator, denominator);
    const std::optional<ExactNumber> read = readChecked(text, separator);
    require(read == expected, "a decimal reads as its digits over a power of ten",
            text + QStringLiteral(" -> ") + describe(read) + QStringLiteral(", expected ") + fractionText(expected));
    checkAgainstFields(text, separator, read);
}

/// What a student gets who reads a point (x, y) of the graph right and
/// applies the other kind's rule: x y = a x^2 for a line, y / x = a / x^2 for
/// a curve, at each whole x from 1 to 13 where y is whole and on the plane.
bool otherRuleGives(const ExactNumber &answer, GraphKind kind, const ExactNumber &a)
{
    for (Wide x = 2; x <= 13; ++x) { // x = 1 gives a itself
        if (kind == GraphKind::Proportion) {
            if (x % a.denominator != 0 || a.numerator > 14 || a.numerator * (x / a.denominator) > 14)
                continue;
            if (answer == lowest(a.negative, a.numerator * x * x, a.denominator))
                return true;
        } else {
            if (a.denominator != 1 || a.numerator % x != 0 || a.numerator / x > 14)
                continue;
            if (answer == lowest(a.negative, a.numerator, x * x))
                return true;
        }
    }
    return false;
}

void checkJudge(const QString &typed, QChar separator, const std::optional<ExactNumber> &answer,
                GraphKind kind, const ExactNumber &constant)
{
    ReadVerdict verdict;
    try {
        verdict = judgeReadAnswer(typed, kind, constant, separator);
    } catch (...) {
        require(false, "the judge raises nothing", typed);
    }
    const QString detail = typed + QStringLiteral(" for ") + fractionText(constant);
    require(verdict.answer == answer, "the judge reads the answer as the exact reading does", detail);
    if (!answer) {
        require(verdict.outcome == ReadVerdict::NoNumber && verdict.mistake == ReadMistake::None,
                "no number is no answer", detail);
        return;
    }
    require((verdict.outcome == ReadVerdict::Right) == (*answer == constant),
            "right exactly when the answer is the constant", detail);
    require(verdict.outcome != ReadVerdict::NoNumber, "a number is an answer", detail);
    require(readMistakeKey(verdict.mistake).isEmpty() == (verdict.mistake == ReadMistake::None),
            "a mistake has a key for the record", detail);
    if (verdict.outcome == ReadVerdict::Right) {
        require(verdict.mistake == ReadMistake::None, "a right answer is no mistake", detail);
        return;
    }
    const bool reciprocal = answer->numerator != 0 && answer->negative == constant.negative &&
                            answer->numerator == constant.denominator && answer->denominator == constant.numerator;
    const bool sign = answer->numerator == constant.numerator && answer->denominator == constant.denominator &&
                      answer->negative != constant.negative;
    const bool otherRule = otherRuleGives(*answer, kind, constant);
    const long double difference = valueOf(*answer) - valueOf(constant);
    const bool near = answer->isDecimal() && answer->negative == constant.negative && difference < 0.01L &&
                      difference > -0.01L;
    // The first mistake of the order that the answer fits.
    const ReadMistake expected = reciprocal  ? ReadMistake::Reciprocal
                                 : sign      ? ReadMistake::Sign
                                 : otherRule ? (kind == GraphKind::Inverse ? ReadMistake::LineForCurve
                                                                           : ReadMistake::CurveForLine)
                                 : near      ? ReadMistake::Rounded
                                             : ReadMistake::None;
    require(verdict.mistake == expected, "a wrong answer names the first mistake it fits",
            detail + QStringLiteral(": ") + readMistakeKey(verdict.mistake) + QStringLiteral(", expected ") +
                readMistakeKey(expected));
}

QString takeText(FuzzedDataProvider &data, bool asUtf16)
{
    const std::string bytes = data.ConsumeRandomLengthString(96);
    if (!asUtf16)
        return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    // Any UTF-16 code units, lone surrogates included, as a paste can bring.
    return QString(reinterpret_cast<const QChar *>(bytes.data()), qsizetype(bytes.size() / 2));
}

/// A constant as a course may give one: p/q with q below 10^8 and |p/q| <= 13.
ExactNumber courseConstant(FuzzedDataProvider &data)
{
    const auto q = data.ConsumeIntegralInRange<std::int64_t>(1, 99'999'999);
    const auto p = data.ConsumeIntegralInRange<std::int64_t>(-13 * q, 13 * q);
    return lowest(p < 0, Wide(p < 0 ? -p : p), Wide(q));
}

/// An answer a student who misread the graph of `a` may give: its
/// reciprocal, its negation, the other kind's rule at a whole x, or a decimal
/// near it.
QString misreading(FuzzedDataProvider &data, const ExactNumber &a)
{
    const QString sign = a.negative ? QStringLiteral("-") : QString();
    const auto digits = [](Wide v) { return fractionText(ExactNumber{false, v, 1}); };
    const Wide x = data.ConsumeIntegralInRange(1, 13);
    switch (data.ConsumeIntegralInRange(0, 4)) {
    case 0:
        return sign + digits(a.denominator) + u'/' + digits(a.numerator);
    case 1:
        return fractionText(ExactNumber{!a.negative, a.numerator, a.denominator});
    case 2:
        return sign + digits(a.numerator * x * x) + u'/' + digits(a.denominator);
    case 3:
        return sign + digits(a.numerator) + u'/' + digits(a.denominator * x * x);
    default: { // rounded to 1 to 4 places
        const int places = data.ConsumeIntegralInRange(1, 4);
        return QString::number(double(valueOf(a)), 'f', places);
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const QChar separator = data.ConsumeBool() ? QLatin1Char(',') : QLatin1Char('.');
    const GraphKind kind = data.ConsumeBool() ? GraphKind::Inverse : GraphKind::Proportion;
    switch (data.ConsumeIntegralInRange(0, 3)) {
    case 0:
        checkBuiltFraction(data, separator);
        return 0;
    case 1:
        checkBuiltDecimal(data, separator);
        return 0;
    case 2: { // a misreading of a course's constant, dressed as typed
        const ExactNumber constant = courseConstant(data);
        QString typed = misreading(data, constant);
        if (separator == u',')
            typed.replace(u'.', separator);
        typed = dressed(data, typed, true);
        checkJudge(typed, separator, readChecked(typed, separator), kind, constant);
        return 0;
    }
    default:
        break;
    }
    // Any text as typed, against a course's constant.
    const ExactNumber constant = courseConstant(data);
    const QString typed = takeText(data, data.ConsumeBool());
    const std::optional<ExactNumber> answer = readChecked(typed, separator);
    checkAgainstFields(typed, separator, answer);
    checkJudge(typed, separator, answer, kind, constant);
    checkJudge(fractionText(constant), separator, constant, kind, constant);
    return 0;
}
