// SPDX-License-Identifier: GPL-3.0-or-later
// The one form a course's numbers are shown in, whatever way they are
// written, and how long a shown number may be.

#include "numbers/textnumber.h"
#include "practice/coursenumber.h"
#include "testprogram.h"

#include <QTest>

namespace tst_coursenumber {

using namespace zuvela;

// Checks, table by table, how a number written in a course becomes the text shown for it, and
// whether that text is short enough for the course picture. One table pairs accepted spellings
// with the text shownNumberText must give, and a second lists texts it must refuse with an empty
// optional. The last feeds fitsCoursePicture with texts already in shown form, so the length rule
// is tested apart from the rewriting. Each test function runs once for every row of the _data
// function of the same name and fetches the columns by name, so column names and types must match
// on both sides.
class TestCourseNumber : public QObject
{
    Q_OBJECT

private slots:
    void shownForm_data();
    void shownForm();
    void notANumber_data();
    void notANumber();
    void fits_data();
    void fits();
};

void TestCourseNumber::shownForm_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");

    QTest::newRow("whole number") << "2"
                                  << "2";
    QTest::newRow("plus sign") << "+2"
                               << "2";
    QTest::newRow("point without decimals") << "2."
                                            << "2";
    QTest::newRow("zeros after the point") << "1.50"
                                           << "1.5";
    QTest::newRow("point and zeros only") << "-3.000"
                                          << "-3";
    QTest::newRow("leading zeros") << "007.25"
                                   << "7.25";
    QTest::newRow("point first") << ".5"
                                 << "0.5";
    QTest::newRow("minus and point first") << "-.5"
                                           << "-0.5";
    QTest::newRow("plus and point first") << "+.25"
                                          << "0.25";
    // Zero carries no sign, whether it is written as a whole number, with decimals or, further
    // down, over a bar.
    QTest::newRow("minus zero") << "-0"
                                << "0";
    QTest::newRow("minus zero with decimals") << "-0.000"
                                              << "0";
    // A zero stays zero under any power of ten, so this huge exponent is dropped instead of kept
    // as in 5e-1000000000000.
    QTest::newRow("zero with an exponent") << "0e-999999999999"
                                           << "0";
    QTest::newRow("blanks around") << " \t-1.5 "
                                   << "-1.5";
    QTest::newRow("negative exponent") << "1e-1"
                                       << "0.1";
    // The exponent moves the point: E1 shifts it one place right, so -1.25 becomes -12.5.
    QTest::newRow("exponent inside the digits") << "-1.25E1"
                                                << "-12.5";
    QTest::newRow("positive exponent past the digits") << "1.2e+1"
                                                       << "12";
    QTest::newRow("exponent with leading zeros") << "0.05e02"
                                                 << "5";
    QTest::newRow("exponent far from the point") << "1e-9"
                                                 << "0.000000001";
    QTest::newRow("shortest form of a tiny double") << "1E-5"
                                                    << "0.00001";
    // The edge of writing out: moving the point 65 places left puts 64 zeros between it and the 1.
    // One place more, as in the next row, and the exponent stays.
    QTest::newRow("sixty-four zeros written out") << "1e-65"
                                                  << "0." + QString(64, u'0') + "1";
    QTest::newRow("sixty-five zeros kept as written") << " 1e-66 "
                                                      << "1e-66";
    QTest::newRow("exponent of a billion kept") << "5e-1000000000000"
                                                << "5e-1000000000000";
    // Decimals may have more digits than the fifteen allowed in a fraction's term, and none may be
    // rounded away.
    QTest::newRow("sixteen digits as written") << "0.1234567890123456"
                                               << "0.1234567890123456";
    QTest::newRow("fraction") << "2/3"
                              << "2/3";
    // Signs, blanks and leading zeros are tidied, but the terms are not divided by a common
    // factor.
    QTest::newRow("fraction not reduced") << "4/6"
                                          << "4/6";
    QTest::newRow("fraction with plus") << "+2/3"
                                        << "2/3";
    QTest::newRow("negative fraction") << "-2/3"
                                       << "-2/3";
    QTest::newRow("minus below the bar") << "2/-3"
                                         << "-2/3";
    // Two minus signs cancel, while a single one, above or below, ends up in front of the
    // numerator.
    QTest::newRow("minus above and below") << "-2/-3"
                                           << "2/3";
    QTest::newRow("plus below the bar") << "2/+3"
                                        << "2/3";
    QTest::newRow("blanks around the bar") << " 3 / 4 "
                                           << "3/4";
    QTest::newRow("fraction with leading zeros") << "-04/06"
                                                 << "-4/6";
    // A denominator of one vanishes with its bar, also when written 001.
    QTest::newRow("denominator one") << "13/1"
                                     << "13";
    QTest::newRow("negative over one") << "-13/001"
                                       << "-13";
    QTest::newRow("zero over a number") << "-0/5"
                                        << "0";
    // Fifteen digits a term is the most accepted; the sixteen-digit numerator in notANumber_data
    // is refused.
    QTest::newRow("fifteen-digit terms") << "123456789012345/999999999999999"
                                         << "123456789012345/999999999999999";
}

void TestCourseNumber::shownForm()
{
    QFETCH(QString, written);
    QFETCH(QString, shown);
    // Comparing whole optionals makes a refused text fail here like a wrong one, with no empty
    // optional read.
    QCOMPARE(shownNumberText(written), std::optional<QString>(shown));
    // The shown form is its own shown form, and a decimal keeps its value.
    QCOMPARE(shownNumberText(shown), std::optional<QString>(shown));
    // Rows with a bar are checked by their text alone. For decimals, the value check catches a
    // point moved to the wrong place.
    if (!written.contains(u'/'))
        QCOMPARE(textToDouble(shown, u'.'), textToDouble(written, u'.'));
}

void TestCourseNumber::notANumber_data()
{
    QTest::addColumn<QString>("written");

    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "  ";
    QTest::newRow("point alone") << ".";
    QTest::newRow("sign alone") << "-";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("two signs") << "--1";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("exponent alone") << "e5";
    // The point is the only decimal mark taken, whatever the locale.
    QTest::newRow("decimal comma") << "0,5";
    QTest::newRow("word") << "two";
    // Common number parsers accept this word, so it needs a refusal of its own.
    QTest::newRow("infinity") << "inf";
    QTest::newRow("fraction of decimals") << "1.5/2";
    QTest::newRow("two minus signs before the bar") << "--1/2";
    QTest::newRow("sixteen-digit numerator") << "1234567890123456/2";
    QTest::newRow("bar without a denominator") << "1/";
    // The refusal is shownNumberText's own: parseCourse does take full-width forms, as
    // tst_equationpicture.cpp shows with －．５.
    QTest::newRow("full-width digit") << "２";
}

void TestCourseNumber::notANumber()
{
    QFETCH(QString, written);
    QCOMPARE(shownNumberText(written), std::nullopt);
}

void TestCourseNumber::fits_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("fits");

    // Sign and point count towards the length: these nine characters fit, and the ten of
    // -0.1234567 do not.
    QTest::newRow("longest negative decimal") << "-0.123456" << true;
    QTest::newRow("longest decimal of two whole digits") << "-12.34567" << true;
    QTest::newRow("one digit more") << "-0.1234567" << false;
    QTest::newRow("nine zeros after the point") << "0.000000001" << false;
    // A fraction is measured by each term, not by its whole length: eight digits above and eight
    // below fit, though 123456789/2 is shorter and does not.
    QTest::newRow("widest negative fraction") << "-12345678/99999999" << true;
    QTest::newRow("nine digits above the bar") << "123456789/2" << false;
    QTest::newRow("nine digits below the bar") << "-1/100000000" << false;
    // Only five characters long, yet refused: a number that keeps its exponent does not fit,
    // however short.
    QTest::newRow("kept exponent") << "1e-66" << false;
}

void TestCourseNumber::fits()
{
    QFETCH(QString, shown);
    // QTEST compares the result with the current row's "fits" column, so that column needs no
    // QFETCH.
    QTEST(fitsCoursePicture(shown), "fits");
}

} // namespace tst_coursenumber

ZUVELA_QTEST_GUILESS_MAIN(tst_coursenumber, TestCourseNumber)
#include "tst_coursenumber.moc"
