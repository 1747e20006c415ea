// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/speechtext.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace zuvela {

namespace {

QString minus(const QString &spoken)
{
    return QCoreApplication::translate("zuvela::SpeechText", "マイナス %1").arg(spoken);
}

// A number as the program writes it: sign, digits, a decimal point or comma
// with digits, an exponent.
constexpr char numberPattern[] = R"((-?)(\d+)(?:[.,](\d+))?(?:E(-?)(\d+))?)";
// A number without its sign, as the constant of y = a/x is written over x.
constexpr char unsignedNumberPattern[] = R"(\d+(?:[.,]\d+)?(?:E-?\d+)?)";
// An end of an interval: a number or a fraction.
constexpr char endPattern[] = R"(-?\d+(?:[.,]\d+)?(?:E-?\d+)?(?:/\d+)?)";

// The digits after the point are read one by one: "2 5" is "ni go", where
// "25" would be "nijuu go".
QString digitByDigit(const QString &digits)
{
    QStringList each;
    for (QChar digit : digits)
        each << QString(digit);
    return each.join(QLatin1Char(' '));
}

QString spokenFraction(const QString &sign, const QString &numerator, const QString &denominator)
{
    const QString fraction =
        QCoreApplication::translate("zuvela::SpeechText", "%2 ぶんの %1").arg(numerator, denominator);
    return sign.isEmpty() ? fraction : minus(fraction);
}

} // namespace

QString spokenNumber(const QString &written)
{
    static const QRegularExpression number(QRegularExpression::anchoredPattern(QLatin1String(numberPattern)));
    const QRegularExpressionMatch m = number.match(written);
    if (!m.hasMatch())
        return written;
    QString spoken = m.captured(2);
    if (m.hasCaptured(3))
        spoken = QCoreApplication::translate("zuvela::SpeechText", "%1 てん %2")
                     .arg(spoken, digitByDigit(m.captured(3)));
    if (m.hasCaptured(5)) {
        const QString exponent = m.captured(4).isEmpty() ? m.captured(5) : minus(m.captured(5));
        spoken = QCoreApplication::translate("zuvela::SpeechText", "%1 かける 10 の %2 じょう")
                     .arg(spoken, exponent);
    }
    return m.captured(1).isEmpty() ? spoken : minus(spoken);
}

QString spokenInterval(const QString &xmin, const QString &xmax)
{
    return QCoreApplication::translate("zuvela::SpeechText", "x は %1 いじょう %2 いか")
        .arg(spokenFormula(xmin), spokenFormula(xmax));
}

QString spokenFormula(const QString &written)
{
    // One pass over the text; the alternatives are tried in this order.
    static const QRegularExpression part(QStringLiteral(R"((?<from>%1) ≦ x ≦ (?<to>%1))"
                                                        R"(|(?<inverseSign>-?)(?:(?<over>%3)|\((?<overNumerator>\d+)/(?<overDenominator>\d+)\)|(?<overBox>\x{25A1}))/x\b)"
                                                        R"(|(?<sign>-?)(?<numerator>\d+)/(?<denominator>\d+))"
                                                        R"(|(?<number>%2))"
                                                        R"(|-(?<letter>[A-Za-z]))"
                                                        R"(|(?<pause>\s*[,;:、。：]\s*))")
                                             .arg(QLatin1String(endPattern), QLatin1String(numberPattern),
                                                  QLatin1String(unsignedNumberPattern)));
    QString spoken;
    qsizetype done = 0;
    for (const QRegularExpressionMatch &m : part.globalMatch(written)) {
        spoken += written.mid(done, m.capturedStart() - done);
        done = m.capturedEnd();
        if (m.hasCaptured(u"from"))
            spoken += spokenInterval(m.captured(u"from"), m.captured(u"to"));
        else if (m.hasCaptured(u"over")) // y = a/x: "x ぶんの 6"
            spoken += spokenFraction(m.captured(u"inverseSign"), spokenNumber(m.captured(u"over")),
                                     QStringLiteral("x"));
        else if (m.hasCaptured(u"overBox")) // a curve to read: "x ぶんの しかく"
            spoken += spokenFraction({}, QStringLiteral("\u25A1"), QStringLiteral("x"));
        else if (m.hasCaptured(u"overNumerator")) // y = (2/3)/x: "x ぶんの 3 ぶんの 2"
            spoken += spokenFraction(
                m.captured(u"inverseSign"),
                spokenFraction({}, m.captured(u"overNumerator"), m.captured(u"overDenominator")),
                QStringLiteral("x"));
        else if (m.hasCaptured(u"numerator"))
            spoken +=
                spokenFraction(m.captured(u"sign"), m.captured(u"numerator"), m.captured(u"denominator"));
        else if (m.hasCaptured(u"number"))
            spoken += spokenNumber(m.captured(u"number"));
        else if (m.hasCaptured(u"letter"))
            spoken += minus(m.captured(u"letter"));
        else
            spoken += QLatin1Char(' ');
    }
    spoken += written.mid(done);
    // The box of a problem to read, for the voice.
    spoken.replace(QChar(0x25A1), QCoreApplication::translate("zuvela::SpeechText", " しかく "));
    return spoken.simplified();
}

} // namespace zuvela
