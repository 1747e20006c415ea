// SPDX-License-Identifier: GPL-3.0-or-later
// Reading y = a x and its interval from the three fields.

#include "numbers/apperror.h"
#include "numbers/fieldreading.h"
#include "testprogram.h"

#include <QTest>

#include <cstring>

namespace tst_fields {

using namespace zuvela;

// Checks how three typed texts become a function's constant a and its interval xmin..xmax, which
// error names the first text that is no number, and what a field shows once it has been read. Each
// check is a pair of slots: Qt Test runs the one ending in _data to fill a table, then the other
// once per row, which takes the row's cells by column name. The decimal separator is an argument
// of the calls under test, so the expected values do not depend on the machine's locale.
class TestFields : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFields_data();
    void readsTheFields();
    void firstBadFieldEndsTheReading_data();
    void firstBadFieldEndsTheReading();
    void readsWhatAnInputMethodTypes_data();
    void readsWhatAnInputMethodTypes();
    void showsWhatIsRead_data();
    void showsWhatIsRead();
};

// An empty field has a default that depends on its position: 1 for the constant, -13 for xmin and
// 13 for xmax. A row with two empty fields therefore shows the third being read on its own.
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
    // The smallest positive double is about 4.9e-324, so 1e-400 underflows. It is accepted as 0,
    // while the too large 1e400 is an error in the next table.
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
    // The list is indexed without a length check, so each row needs three texts, in the order
    // constant, xmin, xmax.
    const FunctionFields read = readFunctionFields(fields[0], fields[1], fields[2], QLatin1Char('.'));
    // Compares the bytes, because QCOMPARE lets doubles differ slightly and takes -0.0 as equal to
    // 0.0. Here 0.67 must be the very double the compiler makes of the literal, and 1e-400 must
    // give a positive zero.
    QCOMPARE(std::memcmp(&read.a, &a, sizeof a), 0);
    QCOMPARE(read.xmin, xmin);
    QCOMPARE(read.xmax, xmax);
}

void TestFields::firstBadFieldEndsTheReading_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("error");
    // The message quotes the field as typed, blanks and full-width characters included. It has no
    // full stop at its end; the error box adds one.
    const QString notANumber = QStringLiteral("'%1' は数として読めません");
    QTest::newRow("a lone blank is not empty") << QStringList{" ", "", ""} << notANumber.arg(" ");
    // 1/2, 1e and 0x10 all begin with a readable number, but the whole text must be one, so they
    // are refused and not read as 1 or 0.
    QTest::newRow("fraction") << QStringList{"1/2", "", ""} << notANumber.arg("1/2");
    QTest::newRow("word") << QStringList{"abc", "", ""} << notANumber.arg("abc");
    QTest::newRow("exponent without digits") << QStringList{"1e", "", ""} << notANumber.arg("1e");
    QTest::newRow("hexadecimal") << QStringList{"0x10", "", ""} << notANumber.arg("0x10");
    QTest::newRow("infinity") << QStringList{"inf", "", ""} << notANumber.arg("inf");
    QTest::newRow("not a number") << QStringList{"nan", "", ""} << notANumber.arg("nan");
    QTest::newRow("a lone minus in the interval") << QStringList{"", "-", ""} << notANumber.arg("-");
    // arg does not look into the text it has just inserted, so the percent signs reach the
    // expected message unchanged.
    QTest::newRow("format directives stay plain text")
        << QStringList{"%s%n", "", ""} << notANumber.arg("%s%n");
    // 1e400 has the form of a number but lies above the largest double, about 1.8e308, so it gets
    // its own message, without a quote.
    QTest::newRow("overflow") << QStringList{"1e400", "", ""}
                              << QStringLiteral("数が大きすぎて扱えません");
    // With several bad fields the message shows which was read first: x1 and not y2 here, y2 and
    // not z3 in the next row.
    QTest::newRow("bad constant before bad xmin") << QStringList{"x1", "y2", ""} << notANumber.arg("x1");
    QTest::newRow("bad xmin before bad xmax") << QStringList{"2", "y2", "z3"} << notANumber.arg("y2");
    QTest::newRow("bad xmax last") << QStringList{"2", "1", "z3"} << notANumber.arg("z3");
    // Typed with a Japanese input method: still not numbers, quoted as typed.
    QTest::newRow("full-width fraction") << QStringList{"１／２", "", ""} << notANumber.arg("１／２");
    QTest::newRow("full-width word") << QStringList{"ａｂｃ", "", ""} << notANumber.arg("ａｂｃ");
    QTest::newRow("full-width letter other than E") << QStringList{"２ｘ", "", ""} << notANumber.arg("２ｘ");
    QTest::newRow("a lone ideographic space") << QStringList{"　", "", ""} << notANumber.arg("　");
    QTest::newRow("a lone long-vowel mark in the interval")
        << QStringList{"", "ー", ""} << notANumber.arg("ー");
    QTest::newRow("a lone full-width minus in the interval")
        << QStringList{"", "", "－"} << notANumber.arg("－");
    // Both signs stand for "-", which makes --1, no number. The message still quotes the typed
    // characters, not the converted ones.
    QTest::newRow("two minus signs") << QStringList{"－ー１", "", ""} << notANumber.arg("－ー１");
    QTest::newRow("full-width overflow")
        << QStringList{"１ｅ４００", "", ""} << QStringLiteral("数が大きすぎて扱えません");
    // Forms that no Japanese input method gives for a number key stay as typed,
    // so they are errors instead of other digits read silently.
    QTest::newRow("superscript two after a digit") << QStringList{"2²", "", ""} << notANumber.arg("2²");
    // Unicode's compatibility normalization (NFKC) would turn this into 1e2, read as 100, and 2²
    // into 22. The conversion of typed text has to be narrower than that.
    QTest::newRow("superscript two as an exponent") << QStringList{"1e²", "", ""} << notANumber.arg("1e²");
    QTest::newRow("superscript five") << QStringList{"2⁵", "", ""} << notANumber.arg("2⁵");
    QTest::newRow("superscript minus") << QStringList{"⁻1", "", ""} << notANumber.arg("⁻1");
    QTest::newRow("circled one") << QStringList{"①", "", ""} << notANumber.arg("①");
    QTest::newRow("circled fifty") << QStringList{"㊿", "", ""} << notANumber.arg("㊿");
    QTest::newRow("mathematical bold two")
        << QStringList{"\U0001D7D0", "", ""} << notANumber.arg("\U0001D7D0");
    QTest::newRow("one dot leader as a point")
        << QStringList{"1\u20245", "", ""} << notANumber.arg("1\u20245");
    QTest::newRow("subscript digit in the interval")
        << QStringList{"", "\u2082", ""} << notANumber.arg("\u2082");
    QTest::newRow("fraction one half") << QStringList{"½", "", ""} << notANumber.arg("½");
    QTest::newRow("small form minus") << QStringList{"\uFE632", "", ""} << notANumber.arg("\uFE632");
    QTest::newRow("a lone superscript minus is not -1") << QStringList{"⁻", "", ""} << notANumber.arg("⁻");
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

// Full-width forms read as their ASCII forms, and every dash the minus key of a
// Japanese keyboard gives reads as "-".
void TestFields::readsWhatAnInputMethodTypes_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    const QChar point('.');
    QTest::newRow("full-width digit") << QStringList{"２", "", ""} << point << 2.0 << -13.0 << 13.0;
    QTest::newRow("full-width minus one") << QStringList{"－１", "", ""} << point << -1.0 << -13.0 << 13.0;
    QTest::newRow("full-width point") << QStringList{"０．５", "", ""} << point << 0.5 << -13.0 << 13.0;
    // The full-width comma counts as the separator only because this row passes ',' to the
    // reading: －２，５ then gives -2.5.
    QTest::newRow("full-width comma as the locale's separator")
        << QStringList{"０，５", "－２，５", ""} << QChar(',') << 0.5 << -2.5 << 13.0;
    QTest::newRow("full-width plus and exponent")
        << QStringList{"＋２Ｅ－１", "１ｅ１", ""} << point << 0.2 << 10.0 << 13.0;
    QTest::newRow("ideographic spaces around")
        << QStringList{"　３　", "", ""} << point << 3.0 << -13.0 << 13.0;
    QTest::newRow("minus sign U+2212") << QStringList{"\u22123", "", ""} << point << -3.0 << -13.0 << 13.0;
    QTest::newRow("hyphen U+2010") << QStringList{"\u20102", "", ""} << point << -2.0 << -13.0 << 13.0;
    QTest::newRow("non-breaking hyphen U+2011")
        << QStringList{"\u20112", "", ""} << point << -2.0 << -13.0 << 13.0;
    QTest::newRow("figure dash U+2012") << QStringList{"\u20122", "", ""} << point << -2.0 << -13.0 << 13.0;
    QTest::newRow("en dash U+2013") << QStringList{"\u20132", "", ""} << point << -2.0 << -13.0 << 13.0;
    QTest::newRow("long-vowel mark U+30FC") << QStringList{"ー２", "", ""} << point << -2.0 << -13.0 << 13.0;
    QTest::newRow("half-width long-vowel mark U+FF70")
        << QStringList{"\uFF702", "", ""} << point << -2.0 << -13.0 << 13.0;
    QTest::newRow("a lone full-width minus is -1")
        << QStringList{"－", "", ""} << point << -1.0 << -13.0 << 13.0;
    QTest::newRow("a lone long-vowel mark is -1")
        << QStringList{"ー", "", ""} << point << -1.0 << -13.0 << 13.0;
    QTest::newRow("a lone minus sign U+2212 is -1")
        << QStringList{"\u2212", "", ""} << point << -1.0 << -13.0 << 13.0;
    QTest::newRow("full-width interval")
        << QStringList{"", "－４", "　６．２５"} << point << 1.0 << -4.0 << 6.25;
}

void TestFields::readsWhatAnInputMethodTypes()
{
    QFETCH(QStringList, fields);
    QFETCH(QChar, separator);
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    const FunctionFields read = readFunctionFields(fields[0], fields[1], fields[2], separator);
    QCOMPARE(read.a, a);
    QCOMPARE(read.xmin, xmin);
    QCOMPARE(read.xmax, xmax);
}

// The converted text is shown only if the whole field reads as a number; otherwise the typed text
// comes back untouched. loneMinusReads tells whether a sign alone counts as a number, as it does
// for the constant but not for the ends of the interval.
void TestFields::showsWhatIsRead_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("loneMinusReads");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain text stays") << QStringLiteral("-12.75") << false << QStringLiteral("-12.75");
    QTest::newRow("full-width minus and digits")
        << QStringLiteral("－０．５") << false << QStringLiteral("-0.5");
    QTest::newRow("minus sign U+2212 from an input method")
        << QStringLiteral("\u2212１０") << false << QStringLiteral("-10");
    QTest::newRow("a lone long-vowel mark is the minus of a = -1")
        << QStringLiteral("ー") << true << QStringLiteral("-");
    QTest::newRow("a lone long-vowel mark in the interval stays as typed")
        << QStringLiteral("ー") << false << QStringLiteral("ー");
    QTest::newRow("ideographic space kept as a blank")
        << QStringLiteral("　２") << false << QStringLiteral(" 2");
    QTest::newRow("a full-width fraction stays as typed")
        << QStringLiteral("１／２") << false << QStringLiteral("１／２");
    // There is no half conversion: the ２ stays full-width too, because the ² keeps the field as a
    // whole from being read.
    QTest::newRow("a superscript stays as typed") << QStringLiteral("２²") << false << QStringLiteral("２²");
    QTest::newRow("a full-width overflow stays as typed")
        << QStringLiteral("１ｅ４００") << false << QStringLiteral("１ｅ４００");
    QTest::newRow("plain text that is no number stays")
        << QStringLiteral("abc") << false << QStringLiteral("abc");
}

void TestFields::showsWhatIsRead()
{
    QFETCH(QString, typed);
    QFETCH(bool, loneMinusReads);
    QFETCH(QString, shown);
    QCOMPARE(shownFieldText(typed, QLatin1Char('.'), loneMinusReads), shown);
}

} // namespace tst_fields

// The include after this line brings in the code moc generates for the Q_OBJECT class above. It
// has to follow the class, whose full definition that code needs.
ZUVELA_QTEST_GUILESS_MAIN(tst_fields, TestFields)
#include "tst_fields.moc"
