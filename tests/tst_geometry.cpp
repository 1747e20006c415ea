// SPDX-License-Identifier: GPL-3.0-or-later
// The plane's arithmetic: rows, columns, the interval and line tests.

#include "numbers/apperror.h"
#include "numbers/textnumber.h"
#include "plane/geometry.h"
#include "plane/pointcheck.h"
#include "testprogram.h"

#include <climits>

#include <QTest>

namespace tst_geometry {

using namespace zuvela;

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void rowAtColumn_data();
    void rowAtColumn();
    void deviceRowFollowsTheExactLine_data();
    void deviceRowFollowsTheExactLine();
    void rowBeyondTheIntegerRangeIsInvalid_data();
    void rowBeyondTheIntegerRangeIsInvalid();
    void inverseRowAtColumn_data();
    void inverseRowAtColumn();
    void inverseHasNoRowAtXZero();
    void pointVerdict_data();
    void pointVerdict();
    void columnRange_data();
    void columnRange();
    void planeCoordinatesAreExact_data();
    void planeCoordinatesAreExact();
    void clickOnGraph_data();
    void clickOnGraph();
    void onLineOutsideInterval_data();
    void onLineOutsideInterval();
    void separation_data();
    void separation();
    void planeCoordinates_data();
    void planeCoordinates();
    void markBoxAtIntExtremes_data();
    void markBoxAtIntExtremes();
    void errorBoxMessage_data();
    void errorBoxMessage();
};

void TestGeometry::rowAtColumn_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<int>("column");
    QTest::addColumn<qint64>("row");

    QTest::newRow("0.5 at 541: exact half rounds to even 0") << 0.5 << 541 << qint64(300);
    QTest::newRow("0.5 at 545: 2.5 rounds to 2") << 0.5 << 545 << qint64(298);
    QTest::newRow("0.5 at 543: 1.5 rounds to 2") << 0.5 << 543 << qint64(298);
    QTest::newRow("0.5 at 539: -0.5 rounds to 0") << 0.5 << 539 << qint64(300);
    QTest::newRow("-0.3 at 545: extended product just above -1.5") << -0.3 << 545 << qint64(301);
    QTest::newRow("0.67 at 600") << 0.67 << 600 << qint64(260);
    QTest::newRow("0.2 at 545") << 0.2 << 545 << qint64(299);
    QTest::newRow("1 at 560") << 1.0 << 560 << qint64(280);
    QTest::newRow("2 at 560") << 2.0 << 560 << qint64(260);
    QTest::newRow("0 anywhere is the x axis") << 0.0 << 123 << qint64(300);
    QTest::newRow("row beyond 32 bits kept in 64") << 1e7 << 800 << qint64(300 - 2600000000LL);
}

void TestGeometry::rowAtColumn()
{
    QFETCH(double, a);
    QFETCH(int, column);
    QFETCH(qint64, row);
    QCOMPARE(rowAt(a, column), row);
}

void TestGeometry::rowBeyondTheIntegerRangeIsInvalid_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<int>("column");
    QTest::newRow("4e16 at the right edge") << 4e16 << 800;
    QTest::newRow("-4e16 at the left edge") << -4e16 << 280;
    QTest::newRow("largest double") << 1.7976931348623157e308 << 541;
}

void TestGeometry::rowBeyondTheIntegerRangeIsInvalid()
{
    QFETCH(double, a);
    QFETCH(int, column);
    try {
        rowAt(a, column);
        QFAIL("no error");
    } catch (const AppError &e) {
        QCOMPARE(e.text(), QStringLiteral("数が大きすぎてグラフの位置を計算できません"));
    }
}

void TestGeometry::inverseRowAtColumn_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<int>("column");
    QTest::addColumn<qint64>("row");

    QTest::newRow("6 at 560: x 1, y 6") << 6.0 << 560 << qint64(180);
    QTest::newRow("6 at 600: x 3, y 2") << 6.0 << 600 << qint64(260);
    QTest::newRow("-6 at 600: y -2") << -6.0 << 600 << qint64(340);
    QTest::newRow("6 at 480: left branch, y -2") << 6.0 << 480 << qint64(340);
    QTest::newRow("0.25 at 580: 2.5 rounds to even 2") << 0.25 << 580 << qint64(298);
    QTest::newRow("0.75 at 580: 7.5 rounds to even 8") << 0.75 << 580 << qint64(292);
    QTest::newRow("0.25 at 500: -2.5 rounds to -2") << 0.25 << 500 << qint64(302);
    QTest::newRow("1 at 541, next to x = 0: 400") << 1.0 << 541 << qint64(-100);
    QTest::newRow("1 at 539, next to x = 0: -400") << 1.0 << 539 << qint64(700);
    QTest::newRow("6 at 541: far above the window") << 6.0 << 541 << qint64(-2100);
    QTest::newRow("0.1 at 546: quotient of two extended values") << 0.1 << 546 << qint64(293);
    QTest::newRow("row beyond 32 bits kept in 64") << 1e8 << 541 << qint64(300 - 40000000000LL);
}

void TestGeometry::inverseRowAtColumn()
{
    QFETCH(double, a);
    QFETCH(int, column);
    QFETCH(qint64, row);
    QCOMPARE(inverseRowAt(a, column), row);
    QCOMPARE(rowAt(Graph{GraphKind::Inverse, a}, column), std::optional<std::int64_t>(row));
}

// Column 540 is x = 0: the curve has no point there, and the row of the
// line y = a x there is still the origin's.
void TestGeometry::inverseHasNoRowAtXZero()
{
    QCOMPARE(rowAt(Graph{GraphKind::Inverse, 6.0}, originColumn), std::nullopt);
    QCOMPARE(rowAt(Graph{GraphKind::Proportion, 6.0}, originColumn), std::optional<std::int64_t>(300));
    try {
        inverseRowAt(1e300, 541);
        QFAIL("no error");
    } catch (const AppError &e) {
        QCOMPARE(e.text(), QStringLiteral("数が大きすぎてグラフの位置を計算できません"));
    }
}

void TestGeometry::pointVerdict_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QList<QPoint>>("counted");
    QTest::addColumn<int>("verdict");
    const int line = int(GraphKind::Proportion), curve = int(GraphKind::Inverse);
    const QList<QPoint> none;
    const auto v = [](PointVerdict verdict) { return int(verdict); };
    QTest::newRow("y=6/x on the row") << curve << 6.0 << -13.0 << 13.0 << QPoint(560, 180) << none
                                      << v(PointVerdict::Counted);
    QTest::newRow("y=6/x 3 below") << curve << 6.0 << -13.0 << 13.0 << QPoint(560, 183) << none
                                   << v(PointVerdict::Counted);
    QTest::newRow("y=6/x 4 below") << curve << 6.0 << -13.0 << 13.0 << QPoint(560, 184) << none
                                   << v(PointVerdict::OffTheGraph);
    QTest::newRow("y=6/x left branch") << curve << 6.0 << -13.0 << 13.0 << QPoint(480, 340) << none
                                       << v(PointVerdict::Counted);
    QTest::newRow("y=6/x at x = 0 on the axis") << curve << 6.0 << -13.0 << 13.0 << QPoint(540, 300) << none
                                                << v(PointVerdict::AtAsymptote);
    QTest::newRow("y=6/x at x = 0 outside the interval")
        << curve << 6.0 << 1.0 << 13.0 << QPoint(540, 100) << none << v(PointVerdict::AtAsymptote);
    QTest::newRow("y=6/x next to x = 0, row far above") << curve << 6.0 << -13.0 << 13.0 << QPoint(541, 21)
                                                        << none << v(PointVerdict::OffTheGraph);
    QTest::newRow("y=6/x left branch outside [1, 13]")
        << curve << 6.0 << 1.0 << 13.0 << QPoint(530, 540) << none << v(PointVerdict::OutsideInterval);
    QTest::newRow("y=6/x near a counted point") << curve << 6.0 << -13.0 << 13.0 << QPoint(561, 186)
                                                << QList<QPoint>{QPoint(560, 180)} << v(PointVerdict::TooNear);
    QTest::newRow("y=6/x apart from a counted point") << curve << 6.0 << -13.0 << 13.0 << QPoint(562, 191)
                                                      << QList<QPoint>{QPoint(560, 180)}
                                                      << v(PointVerdict::Counted);
    QTest::newRow("y=x at x = 0 is on the line") << line << 1.0 << -13.0 << 13.0 << QPoint(540, 300) << none
                                                 << v(PointVerdict::Counted);
    QTest::newRow("y=x beyond the interval") << line << 1.0 << 0.0 << 13.0 << QPoint(539, 301) << none
                                             << v(PointVerdict::OutsideInterval);
    QTest::newRow("y=x off the line") << line << 1.0 << -13.0 << 13.0 << QPoint(560, 284) << none
                                      << v(PointVerdict::OffTheGraph);
}

void TestGeometry::pointVerdict()
{
    QFETCH(int, kind);
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(QPoint, click);
    QFETCH(QList<QPoint>, counted);
    QFETCH(int, verdict);
    const std::vector<QPoint> points(counted.begin(), counted.end());
    const QPoint last = points.empty() ? QPoint(0, 0) : points.back();
    QCOMPARE(int(checkPoint(click, Graph{GraphKind(kind), a}, xmin, xmax, last, points)), verdict);
}

void TestGeometry::columnRange_data()
{
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::newRow("whole plot -13..13") << -13.0 << 13.0 << qint64(280) << qint64(800);
    QTest::newRow("0.025 lies just above a half") << 0.025 << 1.0 << qint64(541) << qint64(560);
    QTest::newRow("-0.025 lies just below minus a half") << -0.025 << 2.5 << qint64(539) << qint64(590);
    QTest::newRow("0.01 rounds to the origin column") << 0.01 << 0.0 << qint64(540) << qint64(540);
    QTest::newRow("exact halves round to even: 2.5 to 2, 7.5 to 8")
        << 0.125 << 0.375 << qint64(542) << qint64(548);
}

void TestGeometry::columnRange()
{
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    const ColumnRange range = zuvela::columnRange(xmin, xmax);
    QCOMPARE(range.first, first);
    QCOMPARE(range.last, last);
}

// The read-out's plane coordinates of any int pixel, the window's extremes included.
void TestGeometry::planeCoordinatesAreExact_data()
{
    QTest::addColumn<int>("pixel");
    QTest::addColumn<qint64>("fromOriginColumn"); // pixel - 540, exactly
    QTest::addColumn<qint64>("fromOriginRow");    // 300 - pixel, exactly
    QTest::newRow("the origin's column") << 540 << qint64(0) << qint64(-240);
    QTest::newRow("a unit right and down") << 560 << qint64(20) << qint64(-260);
    QTest::newRow("the top-left pixel") << 0 << qint64(-540) << qint64(300);
    QTest::newRow("int minimum") << INT_MIN << qint64(INT_MIN) - 540 << 300 - qint64(INT_MIN);
    QTest::newRow("int maximum") << INT_MAX << qint64(INT_MAX) - 540 << 300 - qint64(INT_MAX);
}

void TestGeometry::planeCoordinatesAreExact()
{
    QFETCH(int, pixel);
    QFETCH(qint64, fromOriginColumn);
    QFETCH(qint64, fromOriginRow);
    QVERIFY(planeX(pixel) == Extended(fromOriginColumn) / 20);
    QVERIFY(planeY(pixel) == Extended(fromOriginRow) / 20);
}

void TestGeometry::clickOnGraph_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("onGraph");
    QTest::newRow("y=x, on the row") << 1.0 << -13.0 << 13.0 << QPoint(560, 280) << true;
    QTest::newRow("y=x, 3 below") << 1.0 << -13.0 << 13.0 << QPoint(560, 283) << true;
    QTest::newRow("y=x, 3 above") << 1.0 << -13.0 << 13.0 << QPoint(560, 277) << true;
    QTest::newRow("y=x, 4 below") << 1.0 << -13.0 << 13.0 << QPoint(560, 284) << false;
    QTest::newRow("from 0: column 539 outside") << 1.0 << 0.0 << 13.0 << QPoint(539, 301) << false;
    QTest::newRow("from 0: column 540 inside") << 1.0 << 0.0 << 13.0 << QPoint(540, 300) << true;
    QTest::newRow("from 0.01: 540 outside, unrounded") << 1.0 << 0.01 << 13.0 << QPoint(540, 300) << false;
    QTest::newRow("from 0.01: 541 inside") << 1.0 << 0.01 << 13.0 << QPoint(541, 299) << true;
    QTest::newRow("from 0.03: 541 inside") << 1.0 << 0.03 << 13.0 << QPoint(541, 299) << true;
    QTest::newRow("to 20: beyond the plot area") << 0.0 << -13.0 << 20.0 << QPoint(820, 300) << true;
    QTest::newRow("empty interval") << 1.0 << 2.0 << 1.0 << QPoint(560, 280) << false;
}

void TestGeometry::clickOnGraph()
{
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(QPoint, click);
    QFETCH(bool, onGraph);
    QCOMPARE(isOnGraph(click.x(), click.y(), a, xmin, xmax), onGraph);
}

void TestGeometry::onLineOutsideInterval_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("outside");
    QTest::newRow("on the line left of the interval") << 1.0 << 0.0 << 13.0 << QPoint(539, 301) << true;
    QTest::newRow("3 rows off the line right of the interval")
        << 1.0 << -13.0 << 5.0 << QPoint(660, 183) << true;
    QTest::newRow("4 rows off the line right of the interval")
        << 1.0 << -13.0 << 5.0 << QPoint(660, 184) << false;
    QTest::newRow("off the line left of the interval") << 1.0 << 0.0 << 13.0 << QPoint(539, 320) << false;
    QTest::newRow("on the graph is no miss") << 1.0 << -13.0 << 13.0 << QPoint(560, 280) << false;
    QTest::newRow("off the line within the interval") << 1.0 << -13.0 << 13.0 << QPoint(560, 284) << false;
    QTest::newRow("on the line of an empty interval") << 1.0 << 2.0 << 1.0 << QPoint(560, 280) << true;
    QTest::newRow("too steep for a 64-bit row: no pixel, no error")
        << 1e300 << 0.0 << 13.0 << QPoint(100, 300) << false;
}

void TestGeometry::onLineOutsideInterval()
{
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(QPoint, click);
    QFETCH(bool, outside);
    QCOMPARE(isOnLineOutsideInterval(click.x(), click.y(), a, xmin, xmax), outside);
}

void TestGeometry::separation_data()
{
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QPoint>("last");
    QTest::addColumn<bool>("counted");
    QTest::newRow("8 away both ways") << QPoint(568, 272) << QPoint(560, 280) << false;
    QTest::newRow("9 away in x") << QPoint(569, 280) << QPoint(560, 280) << true;
    QTest::newRow("9 away in y") << QPoint(560, 289) << QPoint(560, 280) << true;
    QTest::newRow("same pixel") << QPoint(560, 280) << QPoint(560, 280) << false;
    QTest::newRow("from the start reference") << QPoint(560, 280) << QPoint(0, 0) << true;
}

void TestGeometry::separation()
{
    QFETCH(QPoint, click);
    QFETCH(QPoint, last);
    QFETCH(bool, counted);
    QCOMPARE(isNewPoint(click.x(), click.y(), last.x(), last.y()), counted);
}

// The read-out's plane coordinates of any int pixel, as the read-out writes them.
void TestGeometry::planeCoordinates_data()
{
    QTest::addColumn<int>("pixel");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::newRow("540") << 540 << "0"
                         << "-12";
    QTest::newRow("541") << 541 << "0.05"
                         << "-12.05";
    QTest::newRow("290") << 290 << "-12.5"
                         << "0.5";
    QTest::newRow("int minimum") << INT_MIN << "-107374209.4"
                                 << "107374197.4";
    QTest::newRow("int maximum") << INT_MAX << "107374155.35"
                                 << "-107374167.35";
}

void TestGeometry::planeCoordinates()
{
    QFETCH(int, pixel);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QCOMPARE(doubleToText(planeX(pixel), QLatin1Char('.')), x);
    QCOMPARE(doubleToText(planeY(pixel), QLatin1Char('.')), y);
}

void TestGeometry::markBoxAtIntExtremes_data()
{
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("bottom");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("in the plane") << QPoint(560, 280) << qint64(557) << qint64(283) << true;
    QTest::newRow("ring can touch column 0") << QPoint(-4, 10) << qint64(-7) << qint64(13) << true;
    QTest::newRow("left of the window") << QPoint(-8, 10) << qint64(-11) << qint64(13) << false;
    QTest::newRow("below the window") << QPoint(10, 605) << qint64(7) << qint64(608) << false;
    QTest::newRow("int maximum") << QPoint(INT_MAX, INT_MAX) << qint64(INT_MAX) - 3 << qint64(INT_MAX) + 3
                                 << false;
    QTest::newRow("int minimum") << QPoint(INT_MIN, INT_MIN) << qint64(INT_MIN) - 3 << qint64(INT_MIN) + 3
                                 << false;
}

void TestGeometry::markBoxAtIntExtremes()
{
    QFETCH(QPoint, click);
    QFETCH(qint64, left);
    QFETCH(qint64, bottom);
    QFETCH(bool, reaches);
    const MarkBox box = markBox(click.x(), click.y());
    QCOMPARE(box.left, left);
    QCOMPARE(box.bottom, bottom);
    QCOMPARE(box.right - box.left, 6);
    QCOMPARE(box.reaches(850, 598, 3), reaches);
}

void TestGeometry::errorBoxMessage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("Japanese text gains a full stop")
        << QStringLiteral("数が大きすぎて扱えません") << QStringLiteral("数が大きすぎて扱えません.");
    QTest::newRow("ends in a full stop") << QStringLiteral("done.") << QStringLiteral("done.");
    QTest::newRow("ends in a digit, after the full stop") << QStringLiteral("x 1") << QStringLiteral("x 1.");
    QTest::newRow("ends in a blank, before the full stop") << QStringLiteral("x ") << QStringLiteral("x ");
    QTest::newRow("ends in a comma, before the full stop") << QStringLiteral("a,") << QStringLiteral("a,");
    QTest::newRow("empty") << QString() << QString();
}

void TestGeometry::errorBoxMessage()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QCOMPARE(zuvela::errorBoxMessage(text), message);
}

// A device column's row is the exact line at its plane x, scaled, rounded
// half to even; at scale 1 it is rowAt's row.
void TestGeometry::deviceRowFollowsTheExactLine_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<qint64>("column");
    QTest::addColumn<double>("scale");
    QTest::addColumn<qint64>("row");
    QTest::newRow("scale 1, as rowAt: 0.67 at 600") << 0.67 << qint64(600) << 1.0 << qint64(260);
    QTest::newRow("scale 1, as rowAt: tie 0.5 at 545") << 0.5 << qint64(545) << 1.0 << qint64(298);
    QTest::newRow("scale 1, as rowAt: -0.3 at 545") << -0.3 << qint64(545) << 1.0 << qint64(301);
    QTest::newRow("scale 2, between client columns") << -0.5 << qint64(1083) << 2.0 << qint64(602);
    QTest::newRow("scale 2, tie to even 598.5") << 0.5 << qint64(1083) << 2.0 << qint64(598);
    QTest::newRow("scale 2, on a client column") << 1.0 << qint64(1100) << 2.0 << qint64(580);
    QTest::newRow("scale 1.5, origin") << 3.0 << qint64(810) << 1.5 << qint64(450);
    QTest::newRow("scale 3, a third of a pixel on") << 1.0 << qint64(1621) << 3.0 << qint64(899);
    QTest::newRow("huge constant is limited, not an error")
        << 1e300 << qint64(1700) << 2.0 << qint64(-20000000);
}

void TestGeometry::deviceRowFollowsTheExactLine()
{
    QFETCH(double, a);
    QFETCH(qint64, column);
    QFETCH(double, scale);
    QFETCH(qint64, row);
    QCOMPARE(deviceRowAt(a, column, scale), row);
    if (scale == 1)
        QCOMPARE(deviceRowAt(a, column, scale), rowAt(a, std::int32_t(column)));
}

} // namespace tst_geometry

ZUVELA_QTEST_GUILESS_MAIN(tst_geometry, TestGeometry)
#include "tst_geometry.moc"
