// SPDX-License-Identifier: GPL-3.0-or-later
// How many points of a problem's graph a student can get counted: the check
// that no course asks for more than the plane and the interval hold.
#include "practice/solvability.h"
#include "testprogram.h"

#include "plane/geometry.h"
#include "plane/pointcheck.h"

#include <QPoint>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace tst_solvability {

using namespace zuvela;

class TestSolvability : public QObject
{
    Q_OBJECT

private slots:
    void countablePoints_data();
    void countablePoints();
    void agreesWithAnExhaustiveSearch();
    void longShallowLines_data();
    void longShallowLines();
};

void TestSolvability::countablePoints_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("countable");
    QTest::newRow("y = x over the whole plane") << 1.0 << -13.0 << 13.0 << 20 << 20;
    QTest::newRow("y = 3x over 5..10: above the plot area") << 3.0 << 5.0 << 10.0 << 5 << 0;
    QTest::newRow("y = -3x over 5..10: below the plot area") << -3.0 << 5.0 << 10.0 << 5 << 0;
    // Rows 2 apart are 8 apart at the tolerance's ends: one point.
    QTest::newRow("y = x over 0..0.1: three columns, one point") << 1.0 << 0.0 << 0.1 << 5 << 1;
    // Rows 3 apart are 9 apart at the tolerance's ends: (540, 303), (543, 294).
    QTest::newRow("y = x over 0..0.2: columns 3 apart count") << 1.0 << 0.0 << 0.2 << 5 << 2;
    // The ends are not rounded: 20 x 0.15 falls just short of column 543.
    QTest::newRow("y = x over 0..0.15: one point") << 1.0 << 0.0 << 0.15 << 5 << 1;
    QTest::newRow("y = 0.5x over 0..0.9: 19 columns, three points") << 0.5 << 0.0 << 0.9 << 5 << 3;
    // (780, 63), (783, 54), (792, 51), (795, 42); column 800 lies outside.
    QTest::newRow("y = x over 12..13: the plot area's right edge") << 1.0 << 12.0 << 13.0 << 5 << 4;
    QTest::newRow("y = 13x over 0..1: a point a column, 21 columns") << 13.0 << 0.0 << 1.0 << 20 << 20;
    QTest::newRow("y = 13x over 0..0.5: eleven columns") << 13.0 << 0.0 << 0.5 << 20 << 11;
    QTest::newRow("y = 2x over 0..0.05: rows 2 apart, one point") << 2.0 << 0.0 << 0.05 << 5 << 1;
    QTest::newRow("y = 3x over 0..0.05: rows 3 apart, two points") << 3.0 << 0.0 << 0.05 << 5 << 2;
    QTest::newRow("y = -3x over 0..0.05: the same, falling") << -3.0 << 0.0 << 0.05 << 5 << 2;
    QTest::newRow("counted up to the points wanted") << 1.0 << -13.0 << 13.0 << 5 << 5;
    // A line this shallow never leaves two clickable pixels 9 rows apart
    // within 8 columns: the points lie 9 columns apart, 540, 549, 558.
    QTest::newRow("y = x/10 over 0..1.21: 25 columns, three points") << 0.1 << 0.0 << 1.21 << 20 << 3;
    // 20 x 1.2 falls just short of column 564.
    QTest::newRow("y = x/10 over 0..1.2: 24 columns, three points") << 0.1 << 0.0 << 1.2 << 20 << 3;
    QTest::newRow("y = x/10 over 0..1.6: 33 columns, four points") << 0.1 << 0.0 << 1.6 << 20 << 4;
    // Columns 300..780, a point every 9 columns from 300.
    QTest::newRow("y = x/10 over -12..12: 481 columns, 54 points") << 0.1 << -12.0 << 12.0 << 100 << 54;
}

void TestSolvability::countablePoints()
{
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(int, wanted);
    QFETCH(int, countable);
    QCOMPARE(zuvela::countablePoints(a, xmin, xmax, wanted), countable);
}

namespace {

// Every pixel of the plot area that the point check accepts for the problem.
std::vector<QPoint> acceptedPixels(double a, double xmin, double xmax)
{
    std::vector<QPoint> pixels;
    for (int x = plotLeft; x < plotRight; ++x)
        for (int y = plotTop; y < plotBottom; ++y)
            if (isOnGraph(x, y, a, xmin, xmax))
                pixels.push_back({x, y});
    return pixels;
}

// The largest set of pairwise new points, by trying every set, pruned only
// where the remaining columns (one point at most each) cannot beat the best.
void search(const std::vector<QPoint> &pixels, std::size_t from, std::vector<QPoint> &chosen, int &best)
{
    best = std::max(best, int(chosen.size()));
    if (from == pixels.size())
        return;
    const int columnsLeft = pixels.back().x() - pixels[from].x() + 1;
    if (int(chosen.size()) + columnsLeft <= best)
        return;
    for (std::size_t i = from; i < pixels.size(); ++i) {
        if (!isNewPoint(pixels[i].x(), pixels[i].y(), chosen))
            continue;
        chosen.push_back(pixels[i]);
        search(pixels, i + 1, chosen, best);
        chosen.pop_back();
    }
}

} // namespace

// Short intervals of lines of every steepness, where points close in columns
// can still be apart in rows.
void TestSolvability::agreesWithAnExhaustiveSearch()
{
    QRandomGenerator random(20261216);
    for (int n = 0; n < 300; ++n) {
        const double a = (random.bounded(2601) - 1300) / 100.0;
        const double xmin = (random.bounded(2401) - 1200) / 100.0;
        const double xmax = xmin + random.bounded(1, 56) / 100.0;
        const std::vector<QPoint> pixels = acceptedPixels(a, xmin, xmax);
        std::vector<QPoint> chosen;
        int best = 0;
        search(pixels, 0, chosen, best);
        QVERIFY2(zuvela::countablePoints(a, xmin, xmax, 20) == best,
                 qPrintable(QStringLiteral("y = %1x over %2..%3: %4 points, counted %5")
                                .arg(a)
                                .arg(xmin)
                                .arg(xmax)
                                .arg(best)
                                .arg(zuvela::countablePoints(a, xmin, xmax, 20))));
    }
}

namespace {

using Pixel = std::pair<int, int>; // column, row

// The pixels a click may hit for the problem, by the plane's rules: the column
// within the interval's unrounded ends, the row at most 3 from the line's row
// at that column, both in the plot area (its right and bottom edges outside).
std::vector<Pixel> clickablePixels(double a, double xmin, double xmax)
{
    std::vector<Pixel> pixels;
    for (int x = plotLeft; x < plotRight; ++x) {
        if (!columnInInterval(x, xmin, xmax))
            continue;
        const std::int64_t line = rowAt(a, x);
        for (std::int64_t y = line - 3; y <= line + 3; ++y)
            if (y >= plotTop && y < plotBottom)
                pixels.emplace_back(x, int(y));
    }
    return pixels;
}

// A click counts when it lies outside the 17 x 17 square round each counted point.
bool countsBeside(Pixel p, const std::vector<Pixel> &counted)
{
    return std::all_of(counted.begin(), counted.end(), [p](Pixel q) {
        return std::abs(p.first - q.first) > 8 || std::abs(p.second - q.second) > 8;
    });
}

// The most points that can count: every pixel in column order is either
// clicked or not, and of all the choices so far only the best count is kept
// for each set of chosen pixels within 8 columns of the latest, since those
// alone decide what may count later. Long intervals are searched whole.
int mostCountable(const std::vector<Pixel> &pixels)
{
    std::map<std::vector<Pixel>, int> choices{{{}, 0}};
    for (const Pixel &p : pixels) {
        std::map<std::vector<Pixel>, int> next;
        auto keep = [&next](const std::vector<Pixel> &near, int count) {
            int &best = next[near];
            best = std::max(best, count);
        };
        for (const auto &[chosen, count] : choices) {
            std::vector<Pixel> near;
            for (const Pixel &q : chosen)
                if (p.first - q.first <= 8)
                    near.push_back(q);
            keep(near, count);
            if (countsBeside(p, near)) {
                near.push_back(p);
                keep(near, count + 1);
            }
        }
        choices = std::move(next);
    }
    int best = 0;
    for (const auto &choice : choices)
        best = std::max(best, choice.second);
    return best;
}

} // namespace

// Lines of small slope over many columns, where each point needs 9 columns of
// its own (or nearly): what the short random intervals above never reach.
void TestSolvability::longShallowLines_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::newRow("y = x/10 over -12..12") << 0.1 << -12.0 << 12.0;
    QTest::newRow("y = -x/10 over -12..12") << -0.1 << -12.0 << 12.0;
    QTest::newRow("y = x/10 over 0..0.4: nine columns") << 0.1 << 0.0 << 0.4;
    QTest::newRow("y = x/10 over 0..0.8: 17 columns") << 0.1 << 0.0 << 0.8;
    QTest::newRow("y = x/10 over 0..1.21: 25 columns") << 0.1 << 0.0 << 1.21;
    QTest::newRow("y = x/10 over 0..1.25: 26 columns") << 0.1 << 0.0 << 1.25;
    QTest::newRow("y = x/10 over 0.03..11.97: unrounded ends") << 0.1 << 0.03 << 11.97;
    QTest::newRow("y = x/20 over the whole plane") << 0.05 << -13.0 << 13.0;
    QTest::newRow("y = 0 over the whole plane") << 0.0 << -13.0 << 13.0;
    QTest::newRow("y = x/4 over -5..7") << 0.25 << -5.0 << 7.0;
    // Steeper: here and there two points within 8 columns of each other
    // can count, where the line has climbed enough rows between them.
    QTest::newRow("y = 0.3x over the whole plane") << 0.3 << -13.0 << 13.0;
    QTest::newRow("y = -x/3 over -12..12") << -1.0 / 3.0 << -12.0 << 12.0;
    QTest::newRow("y = 0.4x over -10..10") << 0.4 << -10.0 << 10.0;
    QTest::newRow("y = -x/2 over -13..13") << -0.5 << -13.0 << 13.0;
    QTest::newRow("y = 3x/4 over -6..6") << 0.75 << -6.0 << 6.0;
}

void TestSolvability::longShallowLines()
{
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    const int most = mostCountable(clickablePixels(a, xmin, xmax));
    QCOMPARE(zuvela::countablePoints(a, xmin, xmax, 1000), most);
    // Asked for no more than the most, it finds that many; asked for one
    // more, it still finds only the most.
    QCOMPARE(zuvela::countablePoints(a, xmin, xmax, most), most);
    QCOMPARE(zuvela::countablePoints(a, xmin, xmax, most + 1), most);
}

} // namespace tst_solvability

ZUVELA_QTEST_GUILESS_MAIN(tst_solvability, TestSolvability)
#include "tst_solvability.moc"
