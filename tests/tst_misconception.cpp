// SPDX-License-Identifier: GPL-3.0-or-later
// The mistakes named behind a missed click: which wrong line a pixel fits,
// at the point check's 3-pixel tolerance. Pixels: column 540 + 20 x, row 300 - 20 y.

#include "record/misconception.h"
#include "testprogram.h"

#include <QTest>

namespace tst_misconception {

using namespace zuvela;
using Kinds = std::vector<Misconception>;

// Keys, so that a failure shows the kinds by name.
QStringList keysOf(const Kinds &kinds)
{
    QStringList keys;
    for (Misconception kind : kinds)
        keys << misconceptionKey(kind);
    return keys;
}

// A table of pixels: the problem's constant and interval, a pixel, and the
// kinds it fits.
void addPixelColumns()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<Kinds>("expected");
}

struct PixelCase
{
    double a, xmin, xmax;
    QPoint pixel;
    Kinds expected;
};

PixelCase fetchedPixelCase()
{
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(QPoint, pixel);
    QFETCH(Kinds, expected);
    return {a, xmin, xmax, pixel, expected};
}

class TestMisconception : public QObject
{
    Q_OBJECT

private slots:
    void kindsOfPixel_data();
    void kindsOfPixel();
    void curveKindsOfPixel_data();
    void curveKindsOfPixel();
    void keysAndNames();
};

void TestMisconception::kindsOfPixel_data()
{
    addPixelColumns();
    using M = Misconception;

    // y = 2x: (2, -4) lies on y = -2x.
    QTest::newRow("sign") << 2.0 << -13.0 << 13.0 << QPoint(580, 380) << Kinds{M::Sign};
    QTest::newRow("sign, 3 rows off") << 2.0 << -13.0 << 13.0 << QPoint(580, 383) << Kinds{M::Sign};
    QTest::newRow("sign, 4 rows off") << 2.0 << -13.0 << 13.0 << QPoint(580, 384) << Kinds{};
    QTest::newRow("sign, 4 rows off above") << 2.0 << -13.0 << 13.0 << QPoint(580, 376) << Kinds{};
    // y = 2x: (8, 4) lies on y = x/2, the reciprocal's line, which is also x = 2y.
    QTest::newRow("reciprocal and swapped: one line, named once")
        << 2.0 << -13.0 << 13.0 << QPoint(700, 220) << Kinds{M::Reciprocal};
    // The shallow line y = x/2 is 3 rows off, but 6 columns: reciprocal only.
    QTest::newRow("reciprocal, 3 rows off") << 2.0 << -13.0 << 13.0 << QPoint(700, 223) << Kinds{M::Reciprocal};
    QTest::newRow("reciprocal, 4 rows off") << 2.0 << -13.0 << 13.0 << QPoint(700, 224) << Kinds{};
    // y = x/2: (4, 8) swapped is (8, 4), on the line; the steep y = 2x is
    // measured up and down, the swapped point across: the reciprocal's line all the same.
    QTest::newRow("swapped, 3 columns off")
        << 0.5 << -13.0 << 13.0 << QPoint(623, 140) << Kinds{M::Reciprocal};
    QTest::newRow("swapped, 4 columns off") << 0.5 << -13.0 << 13.0 << QPoint(624, 140) << Kinds{};
    // y = 2x over 0 <= x <= 6: (-3, -6) is on the line, left of the interval.
    QTest::newRow("outside the interval") << 2.0 << 0.0 << 6.0 << QPoint(480, 420) << Kinds{M::OutsideInterval};
    QTest::newRow("outside, 3 rows off") << 2.0 << 0.0 << 6.0 << QPoint(480, 423) << Kinds{M::OutsideInterval};
    QTest::newRow("outside, 4 rows off") << 2.0 << 0.0 << 6.0 << QPoint(480, 424) << Kinds{};
    QTest::newRow("one column left of xmin") << 2.0 << 0.0 << 6.0 << QPoint(539, 302)
                                             << Kinds{M::OutsideInterval};
    QTest::newRow("on xmin: a hit") << 2.0 << 0.0 << 6.0 << QPoint(540, 300) << Kinds{};
    // y = 2x: (3, 5) is one unit above (3, 6); y = x/2: (3, 1) one unit right of (2, 1).
    QTest::newRow("one unit down") << 2.0 << -13.0 << 13.0 << QPoint(600, 200) << Kinds{M::OffByOne};
    QTest::newRow("one unit, 3 rows more") << 2.0 << -13.0 << 13.0 << QPoint(600, 203) << Kinds{M::OffByOne};
    QTest::newRow("one unit, 4 rows more") << 2.0 << -13.0 << 13.0 << QPoint(600, 204) << Kinds{};
    QTest::newRow("one unit across") << 0.5 << -13.0 << 13.0 << QPoint(600, 280) << Kinds{M::OffByOne};
    // y = x: (0.5, -0.5) lies on y = -x, and one unit below (0.5, 0.5):
    // two mistakes fit, so which it was cannot be told.
    QTest::newRow("a = 1: sign and one unit, none named")
        << 1.0 << -13.0 << 13.0 << QPoint(550, 310) << Kinds{};
    // For a = 1 and -1 the reciprocal and the swapped line are the line itself.
    QTest::newRow("a = 1: reciprocal line is the line, a hit") << 1.0 << -13.0 << 13.0 << QPoint(640, 200)
                                                               << Kinds{};
    QTest::newRow("a = 1: reciprocal line beyond the interval")
        << 1.0 << 0.0 << 3.0 << QPoint(640, 200) << Kinds{M::OutsideInterval};
    QTest::newRow("a = -1: sign") << -1.0 << -13.0 << 13.0 << QPoint(640, 200) << Kinds{M::Sign};
    QTest::newRow("a = -1: reciprocal line is the line, a hit")
        << -1.0 << -13.0 << 13.0 << QPoint(640, 400) << Kinds{};
    QTest::newRow("a hit") << 2.0 << -13.0 << 13.0 << QPoint(580, 220) << Kinds{};
    QTest::newRow("fits none") << 2.0 << -13.0 << 13.0 << QPoint(440, 160) << Kinds{};
    QTest::newRow("a = 0: no line to miss") << 0.0 << -13.0 << 13.0 << QPoint(600, 300) << Kinds{};
}

void TestMisconception::kindsOfPixel()
{
    const PixelCase c = fetchedPixelCase();
    const double a = c.a, xmin = c.xmin, xmax = c.xmax;
    const QPoint pixel = c.pixel;
    const Kinds &expected = c.expected;
    QCOMPARE(keysOf(misconceptionsOf(pixel, a, xmin, xmax)), keysOf(expected));
}

void TestMisconception::curveKindsOfPixel_data()
{
    addPixelColumns();
    using M = Misconception;

    // y = 6/x: (3, -2) lies on y = -6/x.
    QTest::newRow("sign") << 6.0 << -13.0 << 13.0 << QPoint(600, 340) << Kinds{M::Sign};
    QTest::newRow("sign, 3 rows off") << 6.0 << -13.0 << 13.0 << QPoint(600, 337) << Kinds{M::Sign};
    QTest::newRow("sign, 4 rows off") << 6.0 << -13.0 << 13.0 << QPoint(600, 336) << Kinds{};
    // (0.5, 3) lies on y = 6x: the line of proportion for the curve.
    QTest::newRow("the line y = a x") << 6.0 << -13.0 << 13.0 << QPoint(550, 240) << Kinds{M::ProportionConfused};
    QTest::newRow("the line y = a x, left") << 6.0 << -13.0 << 13.0 << QPoint(530, 360)
                                            << Kinds{M::ProportionConfused};
    // (3, 1) is one unit below (3, 2).
    QTest::newRow("one unit down") << 6.0 << -13.0 << 13.0 << QPoint(600, 280) << Kinds{M::OffByOne};
    QTest::newRow("a hit on the curve") << 6.0 << -13.0 << 13.0 << QPoint(600, 262) << Kinds{};
    // y = 6/x over 1 <= x <= 13: (-3, -2) is on the other branch.
    QTest::newRow("the other branch, outside the interval")
        << 6.0 << 1.0 << 13.0 << QPoint(480, 340) << Kinds{M::OutsideInterval};
    QTest::newRow("x = 0 has no point to miss") << 6.0 << -13.0 << 13.0 << QPoint(540, 300) << Kinds{};
    // At (0.9, 5.5) the line y = 6x and the curve one unit lower (y = 6/x - 1)
    // pass within 3 rows: which mistake it was cannot be told.
    QTest::newRow("two mistakes fit: none named") << 6.0 << -13.0 << 13.0 << QPoint(558, 189) << Kinds{};
    QTest::newRow("fits none") << 6.0 << -13.0 << 13.0 << QPoint(700, 100) << Kinds{};
}

void TestMisconception::curveKindsOfPixel()
{
    const PixelCase c = fetchedPixelCase();
    const double a = c.a, xmin = c.xmin, xmax = c.xmax;
    const QPoint pixel = c.pixel;
    const Kinds &expected = c.expected;
    QCOMPARE(keysOf(misconceptionsOf(pixel, Graph{GraphKind::Inverse, a}, xmin, xmax)), keysOf(expected));
    // The line's own kinds stay as they were for a problem of y = a x.
    QCOMPARE(keysOf(misconceptionsOf(pixel, Graph{GraphKind::Proportion, a}, xmin, xmax)),
             keysOf(misconceptionsOf(pixel, a, xmin, xmax)));
}

void TestMisconception::keysAndNames()
{
    const Kinds all{Misconception::Sign, Misconception::Reciprocal, Misconception::OutsideInterval,
                    Misconception::OffByOne, Misconception::ProportionConfused};
    QCOMPARE(int(all.size()), misconceptionCount);
    QStringList keys, names;
    for (Misconception kind : all) {
        keys << misconceptionKey(kind);
        names << misconceptionName(kind);
    }
    QCOMPARE(keys, (QStringList{"sign", "reciprocal", "outside-interval", "off-by-one", "proportion-confused"}));
    QCOMPARE(names.first(), QStringLiteral("符号の取り違え"));
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), misconceptionCount);
}

} // namespace tst_misconception

ZUVELA_QTEST_GUILESS_MAIN(tst_misconception, TestMisconception)
#include "tst_misconception.moc"
