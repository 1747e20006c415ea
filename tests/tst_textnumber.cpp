// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/apperror.h"
#include "numbers/textnumber.h"
#include "testprogram.h"

#include <QLocale>
#include <QTest>

#include <bit>
#include <cfloat>
#include <cstdio>
#include <limits>

namespace tst_textnumber {

using namespace zuvela;

namespace {

// Prints the value in C's hexadecimal floating form, so two doubles that differ in the last bit,
// or by the sign of zero, look different in a failure message. The longest finite result, such as
// -0x1.fffffffffffffp-1022, fits well within the 40 characters.
QString hexText(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return QString::fromLatin1(buffer);
}

} // namespace

// Qt Test pairs a slot with the function of the same name ending in _data and runs the slot once
// per row. Reading goes from text to double, formatting from Extended to text, and
// formatsWhatItReadsBack joins the two. The separator is passed in explicitly except in the locale
// test, which changes the process-wide default and relies on cleanup() to restore it.
class TestTextNumber : public QObject
{
    Q_OBJECT

private slots:
    void readsNumbers_data();
    void readsNumbers();
    void rejectsNonNumbers_data();
    void rejectsNonNumbers();
    void rejectsOverflow_data();
    void rejectsOverflow();
    void formatsNumbers_data();
    void formatsNumbers();
    void formatsWhatItReadsBack();
    void takesSeparatorFromLocale_data();
    void takesSeparatorFromLocale();
    void cleanup();
};

void TestTextNumber::readsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<double>("expected");

    const QChar dot('.');
    const QChar comma(',');
    QTest::newRow("nearest double to one tenth") << "0.1" << dot << 0.1;
    QTest::newRow("blanks and tabs around") << " \t 12  \t" << dot << 12.0;
    QTest::newRow("negative with fraction") << "-13.5" << dot << -13.5;
    QTest::newRow("plus sign, no integer digits") << "+.5" << dot << 0.5;
    QTest::newRow("no fraction digits") << "5." << dot << 5.0;
    QTest::newRow("leading zeros") << "007" << dot << 7.0;
    QTest::newRow("capital exponent") << "1E3" << dot << 1000.0;
    QTest::newRow("signed exponent") << "2.5e-3" << dot << 0.0025;
    QTest::newRow("plus exponent") << "1e+2" << dot << 100.0;
    // The digits alone are worth 1e-20 and the exponent brings them back to 1, so neither part may
    // be judged too small before the two are combined. The next row does the same from the large
    // side.
    QTest::newRow("leading zeros shifted by exponent") << "0.00000000000000000001e20" << dot << 1.0;
    QTest::newRow("trailing zeros shifted by exponent") << "100000000000000000000e-20" << dot << 1.0;
    QTest::newRow("comma separator") << "0,5" << comma << 0.5;
    QTest::newRow("comma separator with exponent") << "-1,25E2" << comma << -125.0;
    // DBL_MAX is about 1.79769313486231570815e308 and the point where rounding tips over to
    // infinity about 1.79769313486231580794e308. This text lies between them and so still reads as
    // DBL_MAX.
    QTest::newRow("largest double") << "1.7976931348623158e308" << dot << DBL_MAX;
    QTest::newRow("subnormal") << "1e-310" << dot << 1e-310;
    // The hexadecimal literal is 2^-52 * 2^-1022 = 2^-1074, the least positive double, stated
    // without any decimal rounding of its own.
    QTest::newRow("smallest subnormal") << "4.9406564584124654e-324" << dot << 0x0.0000000000001p-1022;
    QTest::newRow("negative zero") << "-0" << dot << -0.0;
    // Too small is not an error, unlike too large: the result is zero, with the sign of the text.
    QTest::newRow("underflow to zero") << "1e-400" << dot << 0.0;
    QTest::newRow("negative underflow keeps the sign") << "-1e-400" << dot << -0.0;
    // The exponent has twenty digits, more than a 64-bit integer holds, yet the answer must still
    // be a plain zero.
    QTest::newRow("huge negative exponent") << "1e-99999999999999999999" << dot << 0.0;
    // Just above the midpoint 1 + 2^-53: read straight into a double it rounds up to
    // 1 + 2^-52, but extended rounds it onto the midpoint, which then ties to even.
    QTest::newRow("rounded to extended first") << "1.00000000000000011102230246251566" << dot << 1.0;
}

void TestTextNumber::readsNumbers()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(double, expected);
    const double value = textToDouble(text, separator);
    // QCOMPARE on doubles is fuzzy; the bits must match exactly, sign of zero included.
    QVERIFY2(std::bit_cast<quint64>(value) == std::bit_cast<quint64>(expected),
             qPrintable(hexText(value) + QStringLiteral(" instead of ") + hexText(expected)));
}

void TestTextNumber::rejectsNonNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");

    const QChar dot('.');
    QTest::newRow("empty") << "" << dot;
    QTest::newRow("only blanks") << " \t " << dot;
    QTest::newRow("only separator") << "." << dot;
    QTest::newRow("only sign") << "-" << dot;
    QTest::newRow("fraction") << "1/2" << dot;
    QTest::newRow("letters") << "abc" << dot;
    QTest::newRow("exponent without digits") << "1e" << dot;
    QTest::newRow("exponent with sign only") << "1e+" << dot;
    QTest::newRow("exponent without mantissa") << ".e1" << dot;
    QTest::newRow("fractional exponent") << "1e1.5" << dot;
    // C's strtod accepts this form as well as the inf and nan of the next two rows. They must be
    // refused here, because the accepted grammar is decimal digits, one separator and an exponent.
    QTest::newRow("hexadecimal") << "0x10" << dot;
    QTest::newRow("infinity") << "inf" << dot;
    QTest::newRow("not a number") << "nan" << dot;
    QTest::newRow("two separators") << "1.2.3" << dot;
    // Outer blanks are skipped when a number is read, but the error quotes the text untrimmed: ' 1
    // 2 ' with its blanks.
    QTest::newRow("blank inside, kept in message") << " 1 2 " << dot;
    QTest::newRow("double sign") << "--1" << dot;
    QTest::newRow("comma when separator is dot") << "1,5" << dot;
    QTest::newRow("dot when separator is comma") << "1.5" << QChar(',');
    // QChar::isDigit() is true for this character, so a reader must test for the ASCII digits 0 to
    // 9 to refuse it.
    QTest::newRow("full-width digit") << QStringLiteral("１") << dot;
    QTest::newRow("newline is not a blank") << "1\n" << dot;
}

// Coming back without an exception is itself a failure. The message must quote the input exactly
// as it was passed.
void TestTextNumber::rejectsNonNumbers()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    try {
        textToDouble(text, separator);
        QFAIL("no error");
    } catch (const AppError &e) {
        QCOMPARE(e.text(), QStringLiteral("'") + text + QStringLiteral("' は数として読めません"));
    }
}

// The limit is that of double, not of the wider type used on the way: 1e400 fits x87 extended,
// whose range ends near 1.19e4932, and must still be refused.
void TestTextNumber::rejectsOverflow_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("beyond double") << "1e400";
    QTest::newRow("negative beyond double") << "-1e400";
    // Slightly above the tipping point of about 1.79769313486231580794e308, so it would round to
    // infinity. The accepted row for the largest double is slightly below it.
    QTest::newRow("just past the rounding edge of the largest double") << "1.797693134862315808e308";
    QTest::newRow("beyond extended") << "1e4940";
    QTest::newRow("far beyond extended") << "1e5000";
    QTest::newRow("huge exponent") << "1e99999999999999999999";
}

void TestTextNumber::rejectsOverflow()
{
    QFETCH(QString, text);
    try {
        textToDouble(text, QChar('.'));
        QFAIL("no error");
    } catch (const AppError &e) {
        QCOMPARE(e.text(), QStringLiteral("数が大きすぎて扱えません"));
    }
}

// The expected texts keep at most 15 significant digits without trailing zeros. 0.0001 is still
// written plainly while 0.00001 becomes 1E-5, and at the upper end 1e14 is plain while 1E15 is
// not.
void TestTextNumber::formatsNumbers_data()
{
    QTest::addColumn<Extended>("value");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");

    const QChar dot('.');
    // Pointer read-outs: (X - 540) / 20 and (300 - Y) / 20 in extended.
    QTest::newRow("read-out one step") << (541 - 540) / Extended(20) << dot << "0.05";
    QTest::newRow("read-out negative") << (297 - 300) / Extended(20) << dot << "-0.15";
    QTest::newRow("read-out half") << (550 - 540) / Extended(20) << dot << "0.5";
    QTest::newRow("double tenth loses its noise") << Extended(0.1) << dot << "0.1";
    QTest::newRow("zero") << Extended(0) << dot << "0";
    // The sign of zero is dropped in the text, although reading "-0" keeps it.
    QTest::newRow("negative zero") << -Extended(0) << dot << "0";
    QTest::newRow("whole number") << Extended(12) << dot << "12";
    QTest::newRow("negative fraction") << Extended(-13.5) << dot << "-13.5";
    QTest::newRow("third rounds down") << 1 / Extended(3) << dot << "0.333333333333333";
    QTest::newRow("two thirds rounds up") << 2 / Extended(3) << dot << "0.666666666666667";
    QTest::newRow("rounds up to one") << Extended(0.999999999999999999L) << dot << "1";
    QTest::newRow("comma separator") << Extended(0.5) << QChar(',') << "0,5";
    QTest::newRow("largest plain whole number") << Extended(1e14) << dot << "100000000000000";
    // At 15 digits 999999999999999.5 becomes 1000000000000000, which has 16. The choice between
    // plain and exponent form must therefore follow the rounding, not precede it.
    QTest::newRow("rounding carries into exponent form") << Extended(999999999999999.5L) << dot << "1E15";
    QTest::newRow("large with mantissa") << Extended(123456789012345678.0L) << dot << "1.23456789012346E17";
    QTest::newRow("large power of ten") << Extended(1e20L) << dot << "1E20";
    QTest::newRow("smallest plain") << Extended(0.0001L) << dot << "0.0001";
    QTest::newRow("small in exponent form") << Extended(0.00001L) << dot << "1E-5";
    QTest::newRow("small negative with comma") << Extended(-1.5e-7L) << QChar(',') << "-1,5E-7";
    QTest::newRow("infinity") << -std::numeric_limits<Extended>::infinity() << dot << "-INF";
    QTest::newRow("not a number") << std::numeric_limits<Extended>::quiet_NaN() << dot << "NAN";
}

void TestTextNumber::formatsNumbers()
{
    QFETCH(Extended, value);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    QCOMPARE(doubleToText(value, separator), expected);
}

void TestTextNumber::formatsWhatItReadsBack()
{
    // A shown value typed back in gives the same text, with either separator.
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        // The value is about -1.42857142857142857E-10, so the text has a sign, a separator, a full
        // 15 digits and an exponent. A decimal of 15 significant digits survives the trip through
        // a double, which is why the second text can equal the first.
        const QString shown = doubleToText(-1 / Extended(7) * 1e-9L, separator);
        QCOMPARE(doubleToText(textToDouble(shown, separator), separator), shown);
    }
}

void TestTextNumber::takesSeparatorFromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QChar>("expected");

    QTest::newRow("German comma") << QLocale(QLocale::German, QLocale::Germany) << QChar(',');
    QTest::newRow("US English dot") << QLocale(QLocale::English, QLocale::UnitedStates) << QChar('.');
    QTest::newRow("Egyptian Arabic decimal separator")
        << QLocale(QLocale::Arabic, QLocale::Egypt) << QChar(0x066B);
}

void TestTextNumber::takesSeparatorFromLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QChar, expected);
    // localeDecimalSeparator() takes no argument, so the locale under test has to be made the
    // default of the whole process.
    QLocale::setDefault(locale);
    QCOMPARE(localeDecimalSeparator(), expected);
}

// Qt Test calls this after each test row, also after a failed one, so a locale set by one row does
// not reach the next.
void TestTextNumber::cleanup()
{
    QLocale::setDefault(QLocale::system());
}

} // namespace tst_textnumber

ZUVELA_QTEST_GUILESS_MAIN(tst_textnumber, TestTextNumber)
#include "tst_textnumber.moc"
