// Reading y = a x and its interval from the three fields.

#include "numbers/apperror.h"
#include "numbers/fieldreading.h"

#include <QTest>

#include <cstring>

using namespace zuvela;

class TestFields : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFields_data();
    void readsTheFields();
    void firstBadFieldEndsTheReading_data();
    void firstBadFieldEndsTheReading();
};

void TestFields::readsTheFields_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::newRow("all empty: y = x over -13..13") << QStringList{"", "", ""} << 1.0 << -13.0 << 13.0;
    QTest::newRow("a lone minus is -1") << QStringList{"-", "", ""} << -1.0 << -13.0 << 13.0;
    QTest::newRow("-1 through the conversion") << QStringList{"-1", "", ""} << -1.0 << -13.0 << 13.0;
    QTest::newRow("blanks around a number") << QStringList{" 2 ", "", ""} << 2.0 << -13.0 << 13.0;
    QTest::newRow("+.5 and 5.") << QStringList{"+.5", "5.", ""} << 0.5 << 5.0 << 13.0;
    QTest::newRow("interval from the fields") << QStringList{"0.67", "-2.5", "4e0"} << 0.67 << -2.5 << 4.0;
    QTest::newRow("1e-400 becomes 0") << QStringList{"1e-400", "", ""} << 0.0 << -13.0 << 13.0;
    QTest::newRow("a lone minus is not special in the interval")
        << QStringList{"", "0", ""} << 1.0 << 0.0 << 13.0;
}

void TestFields::readsTheFields()
{
    QFETCH(QStringList, fields);
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    const FunctionFields read = readFunctionFields(fields[0], fields[1], fields[2], QLatin1Char('.'));
    QCOMPARE(std::memcmp(&read.a, &a, sizeof a), 0);
    QCOMPARE(read.xmin, xmin);
    QCOMPARE(read.xmax, xmax);
}

void TestFields::firstBadFieldEndsTheReading_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("error");
    const QString notANumber = QStringLiteral("'%1' は浮動小数点数ではありません");
    QTest::newRow("a lone blank is not empty") << QStringList{" ", "", ""} << notANumber.arg(" ");
    QTest::newRow("fraction") << QStringList{"1/2", "", ""} << notANumber.arg("1/2");
    QTest::newRow("word") << QStringList{"abc", "", ""} << notANumber.arg("abc");
    QTest::newRow("exponent without digits") << QStringList{"1e", "", ""} << notANumber.arg("1e");
    QTest::newRow("hexadecimal") << QStringList{"0x10", "", ""} << notANumber.arg("0x10");
    QTest::newRow("infinity") << QStringList{"inf", "", ""} << notANumber.arg("inf");
    QTest::newRow("not a number") << QStringList{"nan", "", ""} << notANumber.arg("nan");
    QTest::newRow("a lone minus in the interval") << QStringList{"", "-", ""} << notANumber.arg("-");
    QTest::newRow("format directives stay plain text")
        << QStringList{"%s%n", "", ""} << notANumber.arg("%s%n");
    QTest::newRow("overflow") << QStringList{"1e400", "", ""}
                              << QStringLiteral("浮動小数点数のオーバーフロー");
    QTest::newRow("bad constant before bad xmin") << QStringList{"x1", "y2", ""} << notANumber.arg("x1");
    QTest::newRow("bad xmin before bad xmax") << QStringList{"2", "y2", "z3"} << notANumber.arg("y2");
    QTest::newRow("bad xmax last") << QStringList{"2", "1", "z3"} << notANumber.arg("z3");
}

void TestFields::firstBadFieldEndsTheReading()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, error);
    try {
        readFunctionFields(fields[0], fields[1], fields[2], QLatin1Char('.'));
        QFAIL("read without an error");
    } catch (const AppError &e) {
        QCOMPARE(e.text(), error);
    }
}

QTEST_GUILESS_MAIN(TestFields)
#include "tst_fields.moc"
