// SPDX-License-Identifier: GPL-3.0-or-later
// The practice course played through the window: clicks on the problems'
// lines, the score, the pictures and the course's buttons.

#include "formfixture.h"

#include "plane/geometry.h"
#include "plane/pointcheck.h"
#include "platform/problempicture.h"
#include "practice/problems.h"
#include "referencepictures.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tst_course {

using namespace zuvela;
using namespace zuvela::test;

namespace {

using Columns = std::vector<int>;

// Five columns more than 8 pixels apart; every problem's line crosses the plot
// area there, and each set starts far from where the other ends, so every
// click of a set counts even right after the other.
const Columns firstColumns = {440, 480, 520, 570, 610};
const Columns secondColumns = {460, 500, 550, 590, 630};
// Every problem's line passes through the origin, so a course can end and the
// next begin on the same pixel.
const Columns endingAtOrigin = {460, 500, 580, 620, originColumn};
const Columns startingAtOrigin = {originColumn, 580, 620, 460, 500};

const QColor lineColor(200, 120, 30); // used by nothing else on the plane
const QRgb lineRgb = rgbOf(200, 120, 30);
const QRgb background = rgbOf(210, 240, 255);

// A pixel the line's own segment sets and nothing drawn later touches: off the
// grid lines, the axes and their numbers, and clear of the clicks' red marks.
QPoint linePixel(double a, const Columns &clicked = firstColumns)
{
    for (int column = plotLeft + 1; column < plotRight; ++column) {
        const int row = int(rowAt(a, column));
        const bool inside = row > plotTop + 1 && row < plotBottom - 1;
        const bool offGrid = column % pixelsPerUnit != 0 && row % pixelsPerUnit != 0;
        const bool offAxes = (column < 500 || column > 560) && (row < 280 || row > 325);
        const bool offMarks =
            std::none_of(clicked.begin(), clicked.end(), [&](int c) { return std::abs(column - c) <= 12; });
        if (inside && offGrid && offAxes && offMarks)
            return {column, row};
    }
    qFatal("no line pixel clear of the others for y = %gx", a);
}

// A pixel on the outline of the red mark centred on `at`, on the side `side`
// points to and off the grid lines that the repaint of every click redraws.
QPoint markPixel(QPoint at, int side)
{
    const int x = side < 0 ? -1 : 1;
    for (const QPoint offset : {QPoint(3 * x, 0), QPoint(2 * x, 2), QPoint(2 * x, -2)}) {
        const QPoint p = at + offset;
        if (p.x() % pixelsPerUnit != 0 && p.y() % pixelsPerUnit != 0)
            return p;
    }
    qFatal("no mark pixel off the grid at (%d, %d)", at.x(), at.y());
}

struct Course : FormFixture
{
    TForm1 &w = *form;

    QString score() const { return w.Label10->text(); }
    QString count() const { return w.Label7->text(); }
    QRgb pixelAt(QPoint p) const { return pixel(p.x(), p.y()); }

    void click(QPoint p) { clickAt(p.x(), p.y()); }
    void moveTo(QPoint p) { movePointer(p.x(), p.y()); }
    void clickLine(double a, const Columns &columns, std::size_t n = 5)
    {
        for (std::size_t i = 0; i < n; ++i)
            click(onLine(a, columns[i]));
    }
    void chooseLineColor()
    {
        colorAnswers.push_back(lineColor);
        press(w.Button8);
    }
    /// Starts a course and solves problems 1 to n, stopping on problem n.
    void solveThrough(int n)
    {
        press(w.Button4);
        for (int k = 1; k <= n; ++k) {
            if (k > 1)
                press(w.Button7);
            clickLine(problem(k).constant, firstColumns);
        }
    }
    /// Whether picture k is the one picture shown, and nothing covers its middle.
    bool onlyPictureShown(int k) const
    {
        for (int j = 1; j <= problemCount; ++j)
            if (w.Image[j]->isVisible() != (j == k))
                return false;
        return w.childAt(w.Image[k]->mapTo(&w, w.Image[k]->rect().center())) == w.Image[k];
    }
    bool noPictureShown() const
    {
        return std::none_of(w.Image.begin() + 1, w.Image.end(), [](QLabel *p) { return p->isVisible(); });
    }
};

} // namespace

class TestCourse : public QObject
{
    Q_OBJECT

private slots:
    void wholeCourse();
    void newCourseAfterAFinishedOne_data();
    void newCourseAfterAFinishedOne();
    void fieldsPlayNoPartInTheCourse_data();
    void fieldsPlayNoPartInTheCourse();
    void clickAfterTheFifthPointScoresNothing_data();
    void clickAfterTheFifthPointScoresNothing();
    void clearingPoints_data();
    void clearingPoints();
    void pointsClickedInTurnCountOnce();
    void newCourseStartsClean_data();
    void newCourseStartsClean();
    void takingBackTheLine_data();
    void takingBackTheLine();
    void leavingKeepsTheLineAsAStoredGraph_data();
    void leavingKeepsTheLineAsAStoredGraph();
    void nextProblemAfterLeavingOnlyClears();
    void pictures();
};

void TestCourse::wholeCourse()
{
    Course c;
    c.chooseLineColor();
    QCOMPARE(c.w.graphList().color[1], rgb(200, 120, 30));
    c.press(c.w.Button4);
    QVERIFY(c.w.Button1->isHidden());

    for (int k = 1; k <= problemCount; ++k) {
        const double a = problem(k).constant;
        QVERIFY2(c.onlyPictureShown(k), qPrintable(QStringLiteral("problem %1").arg(k)));
        QCOMPARE(c.w.graphList().coef[1], a);
        QVERIFY(!c.w.Label11->isVisible());
        QVERIFY(!c.w.Button7->isVisible());
        QCOMPARE(c.count(), QStringLiteral("0"));

        const QPoint line = linePixel(a);
        c.clickLine(a, firstColumns, 4);
        QCOMPARE(c.count(), QStringLiteral("4"));
        QCOMPARE(c.score(), QString::number(k - 1));
        QCOMPARE(c.pixelAt(line), background);

        c.click(onLine(a, firstColumns[4]));
        QCOMPARE(c.count(), QStringLiteral("5"));
        QCOMPARE(c.score(), QString::number(k));
        QVERIFY(c.w.Label11->isVisible());
        QCOMPARE(c.w.Label11->text(),
                 k < problemCount ? QStringLiteral("正解！") : QStringLiteral("おしまい"));
        QCOMPARE(c.w.Button7->isVisible(), k < problemCount);
        QCOMPARE(c.pixelAt(line), lineRgb);

        if (k < problemCount) {
            c.press(c.w.Button7);
            QVERIFY(!c.w.Button7->isVisible());
            QCOMPARE(c.pixelAt(line), background);
        }
    }
    QVERIFY(c.onlyPictureShown(problemCount));
    QCOMPARE(c.beeps, 0);
    QVERIFY(c.errors.isEmpty());
}

void TestCourse::newCourseAfterAFinishedOne_data()
{
    QTest::addColumn<bool>("leaveFirst");
    QTest::newRow("started again at once") << false;
    QTest::newRow("started again after leaving") << true;
}

void TestCourse::newCourseAfterAFinishedOne()
{
    QFETCH(bool, leaveFirst);
    Course c;
    c.solveThrough(problemCount - 1);
    c.press(c.w.Button7);
    c.clickLine(problem(problemCount).constant, endingAtOrigin);
    QCOMPARE(c.w.Label11->text(), QStringLiteral("おしまい"));
    if (leaveFirst)
        c.press(c.w.Button6);

    c.press(c.w.Button4);
    QCOMPARE(c.score(), QStringLiteral("0"));
    QCOMPARE(c.count(), QStringLiteral("0"));
    QVERIFY(!c.w.Label11->isVisible());
    // The first click, where the last course's last one was, counts too.
    c.clickLine(problem(1).constant, startingAtOrigin);
    QCOMPARE(c.score(), QStringLiteral("1"));
    QVERIFY(c.w.Label11->isVisible());
    QCOMPARE(c.w.Label11->text(), QStringLiteral("正解！"));
    QVERIFY(c.w.Button7->isVisible());
    QCOMPARE(c.beeps, 0);
}

void TestCourse::fieldsPlayNoPartInTheCourse_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("a fraction in Edit1") << QStringList{"1/2", "", ""};
    QTest::newRow("what the input method made of 1/2") << QStringList{"１・２", "", ""};
    QTest::newRow("a word in Edit4") << QStringList{"", "abc", ""};
    QTest::newRow("an overflow in Edit5") << QStringList{"", "", "1e400"};
    QTest::newRow("a line beyond the integer range") << QStringList{"1e17", "", ""};
    QTest::newRow("an interval that misses every click") << QStringList{"-3", "5", "6"};
}

// During the course a click is checked against the problem alone.
void TestCourse::fieldsPlayNoPartInTheCourse()
{
    QFETCH(QStringList, fields);
    Course c;
    c.press(c.w.Button4);
    c.setFields(fields[0], fields[1], fields[2]);
    c.clickLine(problem(1).constant, firstColumns);
    QVERIFY2(c.errors.isEmpty(), qPrintable(c.errors.join(QLatin1Char('\n'))));
    QCOMPARE(c.beeps, 0);
    QCOMPARE(c.count(), QStringLiteral("5"));
    QCOMPARE(c.score(), QStringLiteral("1"));

    // Outside the course the same fields are read again.
    c.press(c.w.Button6);
    c.click(onLine(problem(1).constant, secondColumns[0]));
    QCOMPARE(c.errors.size() + c.beeps, 1);
}

void TestCourse::clickAfterTheFifthPointScoresNothing_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("offset"); // columns from the fifth point
    QTest::addColumn<bool>("counted");
    QTest::newRow("first problem, 4 to the right") << 1 << 4 << false;
    QTest::newRow("first problem, 5 to the left") << 1 << -5 << false;
    QTest::newRow("first problem, far away: a sixth point") << 1 << 20 << true;
    QTest::newRow("last problem, 4 to the right") << problemCount << 4 << false;
    QTest::newRow("last problem, far away: a sixth point") << problemCount << 20 << true;
}

void TestCourse::clickAfterTheFifthPointScoresNothing()
{
    QFETCH(int, number);
    QFETCH(int, offset);
    QFETCH(bool, counted);
    Course c;
    c.solveThrough(number);
    const double a = problem(number).constant;
    const QPoint fifth = onLine(a, firstColumns[4]);
    const QPoint extra = onLine(a, fifth.x() + offset);
    QCOMPARE(isNewPoint(extra.x(), extra.y(), fifth.x(), fifth.y()), counted);
    const QString score = c.score();
    const QString answer = c.w.Label11->text();
    const bool nextShown = c.w.Button7->isVisible();

    const QPoint mark = markPixel(extra, offset);
    QVERIFY(c.pixelAt(mark) != red);
    c.click(extra);
    QCOMPARE(c.pixelAt(mark), red);
    QCOMPARE(c.count(), counted ? QStringLiteral("6") : QStringLiteral("5"));
    QCOMPARE(c.score(), score);
    QCOMPARE(c.w.Label11->text(), answer);
    QCOMPARE(c.w.Button7->isVisible(), nextShown);
    QCOMPARE(c.beeps, 0);
}

// Clearing the points midway lets five fresh points solve the problem; a
// problem already solved scores no second time, whatever is erased.
void TestCourse::clearingPoints_data()
{
    QTest::addColumn<int>("pointsBefore");
    QTest::addColumn<bool>("scoresAgain");
    QTest::newRow("after solving: no second score") << 5 << false;
    QTest::newRow("midway, after three points: solved by five more") << 3 << true;
}

void TestCourse::clearingPoints()
{
    QFETCH(int, pointsBefore);
    QFETCH(bool, scoresAgain);
    Course c;
    c.chooseLineColor();
    c.press(c.w.Button4);
    const double a = problem(1).constant;
    c.clickLine(a, firstColumns, std::size_t(pointsBefore));
    const int score = c.score().toInt();
    const QPoint mark = markPixel(onLine(a, firstColumns[0]), 1);
    QCOMPARE(c.pixelAt(mark), red);

    c.press(c.w.Button2);
    QCOMPARE(c.count(), QStringLiteral("0"));
    QVERIFY(!c.w.Label11->isVisible());
    QVERIFY(c.pixelAt(mark) != red);
    QCOMPARE(c.pixelAt(linePixel(a)), background);

    c.clickLine(a, secondColumns, 4);
    QCOMPARE(c.count(), QStringLiteral("4"));
    QCOMPARE(c.score(), QString::number(score));
    c.click(onLine(a, secondColumns[4]));
    QCOMPARE(c.count(), QStringLiteral("5"));
    QCOMPARE(c.score(), QString::number(score + (scoresAgain ? 1 : 0)));
    QCOMPARE(c.w.Label11->isVisible(), scoresAgain);
    if (scoresAgain) {
        QCOMPARE(c.w.Label11->text(), QStringLiteral("正解！"));
        QCOMPARE(c.pixelAt(linePixel(a, secondColumns)), lineRgb);
    }
    QVERIFY(c.w.Button7->isVisible());
    // Still the same problem.
    QVERIFY(c.onlyPictureShown(1));
    QCOMPARE(c.w.graphList().coef[1], a);
    QCOMPARE(c.beeps, 0);
}

// Two points clicked in turn, each far from the one before, count once each.
void TestCourse::pointsClickedInTurnCountOnce()
{
    Course c;
    c.press(c.w.Button4);
    const double a = problem(1).constant;
    for (int i = 0; i < 5; ++i) {
        c.click(onLine(a, firstColumns[0]));
        c.click(onLine(a, firstColumns[1]));
    }
    QCOMPARE(c.count(), QStringLiteral("2"));
    QCOMPARE(c.score(), QStringLiteral("0"));
    c.clickLine(a, {firstColumns[2], firstColumns[3], firstColumns[4]}, 3);
    QCOMPARE(c.score(), QStringLiteral("1"));
}

void TestCourse::newCourseStartsClean_data()
{
    QTest::addColumn<bool>("leaveFirst");
    QTest::addColumn<bool>("graphsFirst"); // graphs drawn in the free exercise before
    QTest::newRow("after a solved problem") << false << false;
    QTest::newRow("after a solved problem and leaving") << true << false;
    QTest::newRow("after graphs of the free exercise") << false << true;
}

// 練習問題 shows the first problem on a plane with no line or point of what
// came before, and no way on to the next problem.
void TestCourse::newCourseStartsClean()
{
    QFETCH(bool, leaveFirst);
    QFETCH(bool, graphsFirst);
    Course c;
    c.chooseLineColor();
    const double a = problem(1).constant;
    if (graphsFirst) {
        c.press(c.w.Button1); // y = x over the whole plane, in the line's colour
    } else {
        c.solveThrough(1);
        QVERIFY(c.w.Button7->isVisible());
    }
    QCOMPARE(c.pixelAt(linePixel(a)), lineRgb);
    if (leaveFirst)
        c.press(c.w.Button6);
    c.moveTo({700, 500});

    c.press(c.w.Button4);
    QCOMPARE(c.pixelAt(linePixel(a)), background);
    if (!graphsFirst)
        QCOMPARE(c.pixelAt(markPixel(onLine(a, firstColumns[0]), 1)), background);
    QVERIFY(!c.w.Button7->isVisible());
    QVERIFY(!c.w.Label11->isVisible());
    c.moveTo({700, 500});
    QCOMPARE(c.pixelAt(linePixel(a)), background);
}

void TestCourse::takingBackTheLine_data()
{
    QTest::addColumn<int>("pointsBefore");
    QTest::addColumn<bool>("clearPoints"); // 自分で描いた点を消す。 after 消す
    QTest::newRow("at the start of the problem") << 0 << false;
    QTest::newRow("after two points") << 2 << false;
    QTest::newRow("after two points, then clearing the points") << 2 << true;
}

void TestCourse::takingBackTheLine()
{
    QFETCH(int, pointsBefore);
    QFETCH(bool, clearPoints);
    Course c;
    c.chooseLineColor();
    c.press(c.w.Button4);
    const double a = problem(1).constant;
    c.clickLine(a, firstColumns, std::size_t(pointsBefore));

    c.press(c.w.Button5);
    QCOMPARE(c.w.graphList().graphCount, 0);
    QCOMPARE(c.count(), QStringLiteral("0"));
    if (clearPoints) {
        c.press(c.w.Button2);
        QCOMPARE(c.w.graphList().graphCount, 1);
    }

    // The clicks are still checked against the problem's line, and score.
    c.clickLine(a, secondColumns, 4);
    QCOMPARE(c.score(), QStringLiteral("0"));
    c.click(onLine(a, secondColumns[4]));
    QCOMPARE(c.score(), QStringLiteral("1"));
    QVERIFY(c.w.Button7->isVisible());
    QCOMPARE(c.pixelAt(linePixel(a, secondColumns)), clearPoints ? lineRgb : background);

    c.press(c.w.Button7);
    QCOMPARE(c.w.graphList().graphCount, 1);
    const double b = problem(2).constant;
    QCOMPARE(c.w.graphList().coef[1], b);
    c.clickLine(b, firstColumns);
    QCOMPARE(c.score(), QStringLiteral("2"));
    QCOMPARE(c.pixelAt(linePixel(b)), lineRgb);
    QCOMPARE(c.beeps, 0);
}

void TestCourse::leavingKeepsTheLineAsAStoredGraph_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("points");
    QTest::newRow("problem 1 solved, next problem offered") << 1 << 5;
    QTest::newRow("midway through problem 3") << 3 << 2;
}

void TestCourse::leavingKeepsTheLineAsAStoredGraph()
{
    QFETCH(int, number);
    QFETCH(int, points);
    Course c;
    c.chooseLineColor();
    c.solveThrough(number - 1);
    if (number > 1)
        c.press(c.w.Button7);
    const double a = problem(number).constant;
    c.clickLine(a, secondColumns, std::size_t(points));
    const bool nextShown = c.w.Button7->isVisible();
    QCOMPARE(nextShown, points == 5);

    c.press(c.w.Button6);
    QCOMPARE(c.w.exercise().practiceMode, 0);
    QCOMPARE(c.count(), QStringLiteral("0"));
    QCOMPARE(c.score(), QStringLiteral("0"));
    QVERIFY(c.w.Button1->isVisible());
    QVERIFY(!c.w.Label11->isVisible());
    QVERIFY(c.noPictureShown());
    QCOMPARE(c.w.Button7->isVisible(), nextShown);

    // The problem's line is an ordinary graph now, drawn by the next repaint.
    QCOMPARE(c.w.graphList().graphCount, 1);
    QCOMPARE(c.w.graphList().coef[1], a);
    const QPoint line = linePixel(a, secondColumns);
    QCOMPARE(c.pixelAt(line), background);
    c.moveTo(QPoint(700, 500));
    QCOMPARE(c.pixelAt(line), lineRgb);
    QCOMPARE(c.beeps, 0);
}

void TestCourse::nextProblemAfterLeavingOnlyClears()
{
    Course c;
    c.chooseLineColor();
    c.solveThrough(1);
    c.press(c.w.Button6);
    QVERIFY(c.w.Button7->isVisible());

    // A point of the free exercise, off the stored line.
    c.setFields(QStringLiteral("-1"));
    const QPoint point = onLine(-1, 610);
    const QPoint mark = markPixel(point, 1);
    c.click(point);
    QCOMPARE(c.beeps, 0);
    QCOMPARE(c.pixelAt(mark), red);

    c.press(c.w.Button7);
    QVERIFY(!c.w.Button7->isVisible());
    QCOMPARE(c.pixelAt(mark), background);
    QCOMPARE(c.count(), QStringLiteral("0"));
    QCOMPARE(c.w.exercise().practiceMode, 0);
    QCOMPARE(c.w.exercise().score, 0);
    QCOMPARE(c.score(), QStringLiteral("0"));
    QVERIFY(c.noPictureShown());
    QVERIFY(c.w.Button1->isVisible());
    QVERIFY(!c.w.Label11->isVisible());
    QCOMPARE(c.w.graphList().graphCount, 1);
    QCOMPARE(c.w.graphList().coef[1], problem(1).constant);
    // The stored line is repainted with the plane.
    QCOMPARE(c.pixelAt(linePixel(problem(1).constant)), lineRgb);
}

void TestCourse::pictures()
{
    Course c;
    c.press(c.w.Button4);
    for (int number = 1; number <= problemCount; ++number) {
        if (number > 1) {
            c.clickLine(problem(number - 1).constant, firstColumns);
            c.press(c.w.Button7);
        }
        QVERIFY2(c.onlyPictureShown(number), qPrintable(QString::number(number)));
        for (int k = 1; k <= problemCount; ++k)
            QCOMPARE(c.w.Image[k]->pixmap().isNull(), k != number);
        const Problem &p = problem(number);
        QLabel *picture = c.w.Image[number];
        QCOMPARE(picture->geometry(), p.picture);
        QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), p.imageSize);

        // On a screen of two or three times the resolution, the picture made for it.
        const int density = int(c.w.deviceScale());
        const QRect shown(QPoint(0, 0), p.imageSize.boundedTo(p.picture.size()) * density);
        const QImage expected =
            QImage(referencePicture(number, density)).convertToFormat(QImage::Format_RGB32).copy(shown);
        const QImage drawn = picture->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(shown);
        QVERIFY2(drawn == expected, qPrintable(QStringLiteral("picture %1").arg(number)));
    }
}

} // namespace tst_course

ZUVELA_TEST_MAIN(tst_course, TestCourse)
#include "tst_course.moc"
