// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers read without rounding, as a student's answer is compared with a
// course's constant: the same rational, or not.

#include "numbers/exactnumber.h"
#include "testprogram.h"

#include <QTest>

namespace tst_exactnumber {

using namespace zuvela;

class TestExactNumber : public QObject
{
    Q_OBJECT

private slots:
    void lowestTerms_data();
    void lowestTerms();
    void sameNumber_data();
    void sameNumber();
    void notANumber_data();
    void notANumber();
};

void TestExactNumber::lowestTerms_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("fraction");
    QTest::addColumn<bool>("decimal");
    QTest::newRow("whole") << "3" << "3" << true;
    QTest::newRow("fraction") << "2/3" << "2/3" << false;
    QTest::newRow("fraction reduced") << "4/6" << "2/3" << false;
    QTest::newRow("fraction to a whole number") << "26/2" << "13" << true;
    QTest::newRow("decimal half") << "0.5" << "1/2" << true;
    QTest::newRow("decimal without its zero") << ".25" << "1/4" << true;
    QTest::newRow("trailing zeros") << "1.500" << "3/2" << true;
    QTest::newRow("rounded two thirds is not two thirds") << "0.67" << "67/100" << true;
    QTest::newRow("exponent") << "2.5E-1" << "1/4" << true;
    QTest::newRow("full-width fraction") << "２／３" << "2/3" << false;
    QTest::newRow("full-width decimal") << "０．５" << "1/2" << true;
    QTest::newRow("input method minus before a fraction") << "−1/2" << "-1/2" << true;
    QTest::newRow("full-width minus") << "－０．５" << "-1/2" << true;
    QTest::newRow("sign under the bar") << "2/-3" << "-2/3" << false;
    QTest::newRow("two signs") << "-2/-3" << "2/3" << false;
    QTest::newRow("blanks") << " 2 / 3 " << "2/3" << false;
    QTest::newRow("minus zero is zero") << "-0" << "0" << true;
    QTest::newRow("13") << "13" << "13" << true;
    QTest::newRow("-13") << "-13" << "-13" << true;
    QTest::newRow("the smallest: 38 places") << "1E-38"
                                             << "1/100000000000000000000000000000000000000" << true;
    QTest::newRow("38 digits") << "0.12345678901234567890123456789012345678"
                               << "6172839450617283945061728394506172839/50000000000000000000000000000000000000"
                               << true;
}

void TestExactNumber::lowestTerms()
{
    QFETCH(QString, typed);
    QFETCH(QString, fraction);
    QFETCH(bool, decimal);
    const std::optional<ExactNumber> read = readExactNumber(typed);
    QVERIFY(read);
    QCOMPARE(fractionText(*read), fraction);
    QCOMPARE(read->isDecimal(), decimal);
    QCOMPARE(readExactNumber(fractionText(*read)), read); // its own text reads back
}

void TestExactNumber::sameNumber_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("constant");
    QTest::addColumn<bool>("same");
    QTest::newRow("half as a decimal") << "0.5" << "1/2" << true;
    QTest::newRow("two thirds rounded") << "0.67" << "2/3" << false;
    QTest::newRow("two thirds to many places") << "0.666666666666666666666666666667" << "2/3" << false;
    QTest::newRow("two thirds full-width") << "２／３" << "2/3" << true;
    QTest::newRow("reciprocal") << "3/2" << "2/3" << false;
    QTest::newRow("sign") << "-2/3" << "2/3" << false;
    QTest::newRow("minus half two ways") << "−1/2" << "-0.5" << true;
    QTest::newRow("13 as a fraction") << "26/2" << "13" << true;
    QTest::newRow("-13") << "-13" << "-13" << true;
    QTest::newRow("13 and -13") << "13" << "-13" << false;
    QTest::newRow("decimal comma is not the point here") << "0,5" << "1/2" << false;
}

void TestExactNumber::sameNumber()
{
    QFETCH(QString, answer);
    QFETCH(QString, constant);
    QFETCH(bool, same);
    const std::optional<ExactNumber> a = readExactNumber(answer), c = readExactNumber(constant);
    QVERIFY(c);
    QCOMPARE(a && *a == *c, same);
}

void TestExactNumber::notANumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("lone point") << ".";
    QTest::newRow("zero denominator") << "1/0";
    QTest::newRow("fraction of decimals") << "1.5/2";
    QTest::newRow("letters") << "2x";
    QTest::newRow("39 digits") << "123456789012345678901234567890123456789";
    // Whole, it would be a number of 39 digits, which its own text could not be read as.
    QTest::newRow("a numerator of 39 digits") << "0220000000000000000000000100000488150876/1";
    QTest::newRow("39 digits beyond 128 bits") << "1/999999999999999999999999999999999999999";
    QTest::newRow("exponent beyond 38 digits") << "1E40";
    QTest::newRow("double bar") << "1/2/3";
}

void TestExactNumber::notANumber()
{
    QFETCH(QString, typed);
    QVERIFY(!readExactNumber(typed));
}

} // namespace tst_exactnumber

ZUVELA_QTEST_GUILESS_MAIN(tst_exactnumber, TestExactNumber)
#include "tst_exactnumber.moc"
