// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/readanswer.h"

#include <QCoreApplication>

namespace zuvela {

namespace {

using Wide = unsigned __int128;

ExactNumber reciprocal(const ExactNumber &a)
{
    return {a.negative, a.denominator, a.numerator};
}

ExactNumber negated(const ExactNumber &a)
{
    return {!a.negative && a.numerator != 0, a.numerator, a.denominator};
}

// Whether `answer` is y/x (asLine) or x y (not asLine) at some lattice point
// (x, y) of the graph of `kind` on the plane: what a student gets who reads a
// point right and applies the other kind's rule.
bool otherRuleAtSomePoint(const ExactNumber &answer, GraphKind kind, const ExactNumber &a, bool asLine)
{
    for (int x = 1; x <= 13; ++x) {
        // y of the graph at x, when whole (the other side gives the same quotient or product).
        Wide top = a.numerator, bottom = a.denominator;
        if (kind == GraphKind::Proportion)
            top *= Wide(x);
        else
            bottom *= Wide(x);
        if (top % bottom != 0 || top / bottom > 14)
            continue;
        const Wide y = top / bottom;
        const ExactNumber other = asLine ? ExactNumber{a.negative, y, Wide(x)} : ExactNumber{a.negative, y * Wide(x), 1};
        // Lowest terms, as every ExactNumber is kept.
        Wide p = other.numerator, q = other.denominator;
        for (Wide r; q != 0; p = q, q = r)
            r = p % q;
        const ExactNumber reduced{other.negative, other.numerator / p, other.denominator / p};
        if (reduced == answer && !(reduced.numerator == a.numerator && reduced.denominator == a.denominator))
            return true;
    }
    return false;
}

// |answer - a| < 1/100 for a decimal answer: read off the plane well, but
// rounded. Compared as long double: only nearness is asked here, never equality.
bool roundedNear(const ExactNumber &answer, const ExactNumber &a)
{
    if (!answer.isDecimal() || answer.negative != a.negative)
        return false;
    const auto value = [](const ExactNumber &n) { return (long double)(n.numerator) / (long double)(n.denominator); };
    const long double difference = value(answer) - value(a);
    return difference < 0.01L && difference > -0.01L;
}

} // namespace

ReadVerdict judgeReadAnswer(const QString &typed, GraphKind kind, const ExactNumber &constant, QChar decimalSeparator)
{
    ReadVerdict verdict;
    verdict.answer = readExactNumber(typed, decimalSeparator);
    if (!verdict.answer)
        return verdict;
    const ExactNumber &answer = *verdict.answer;
    if (answer == constant) {
        verdict.outcome = ReadVerdict::Right;
        return verdict;
    }
    verdict.outcome = ReadVerdict::Wrong;
    if (answer.numerator != 0 && answer == reciprocal(constant))
        verdict.mistake = ReadMistake::Reciprocal;
    else if (answer == negated(constant))
        verdict.mistake = ReadMistake::Sign;
    else if (kind == GraphKind::Inverse && otherRuleAtSomePoint(answer, kind, constant, true))
        verdict.mistake = ReadMistake::LineForCurve;
    else if (kind == GraphKind::Proportion && otherRuleAtSomePoint(answer, kind, constant, false))
        verdict.mistake = ReadMistake::CurveForLine;
    else if (roundedNear(answer, constant))
        verdict.mistake = ReadMistake::Rounded;
    return verdict;
}

QString readMistakeName(ReadMistake mistake)
{
    switch (mistake) {
    case ReadMistake::None:
        return {};
    case ReadMistake::Reciprocal:
        return QCoreApplication::translate("zuvela::ReadAnswer", "逆数との取り違え");
    case ReadMistake::Sign:
        return QCoreApplication::translate("zuvela::ReadAnswer", "符号の取り違え");
    case ReadMistake::LineForCurve:
        return QCoreApplication::translate("zuvela::ReadAnswer", "反比例を比例として読んだ");
    case ReadMistake::CurveForLine:
        return QCoreApplication::translate("zuvela::ReadAnswer", "比例を反比例として読んだ");
    case ReadMistake::Rounded:
        return QCoreApplication::translate("zuvela::ReadAnswer", "小数で近い値（分数ならぴったり）");
    }
    return {};
}

QString readMistakeKey(ReadMistake mistake)
{
    switch (mistake) {
    case ReadMistake::None:
        return {};
    case ReadMistake::Reciprocal:
        return QStringLiteral("reciprocal");
    case ReadMistake::Sign:
        return QStringLiteral("sign");
    case ReadMistake::LineForCurve:
        return QStringLiteral("line-for-curve");
    case ReadMistake::CurveForLine:
        return QStringLiteral("curve-for-line");
    case ReadMistake::Rounded:
        return QStringLiteral("rounded");
    }
    return {};
}

} // namespace zuvela
