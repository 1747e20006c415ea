// SPDX-License-Identifier: GPL-3.0-or-later
// The course's progress on the practice panel: its title, "3 / 7" and the
// points still needed, through a course played in the window.

#include "formfixture.h"

#include "practice/problems.h"

#include <QFrame>
#include <QTextEdit>

namespace tst_courseprogress {

using namespace zuvela;
using namespace zuvela::test;

namespace {

enum class Step {
    Load,      // a course of three problems, two points each
    Start,     // 練習問題
    Point,     // a click on the line that counts
    SamePoint, // a click on the last one again, which does not
    Solve,     // the clicks that the problem still needs
    Erase,     // 自分で描いた点を消す
    Next,      // 次の問題
    Stop,      // やめる
};
using Steps = QList<Step>;

// Far enough apart to count one after the other; every line used crosses the
// plot area there.
const int columns[] = {440, 480, 520, 570, 610};

PracticeCourse threeProblems()
{
    return parseCourse(R"(title = "窓の練習"
points = 2
[[problem]]
a = 1
[[problem]]
a = -2
[[problem]]
a = "1/2"
)");
}

struct Progress : FormFixture
{
    TForm1 &w = *form;
    int clicked = 0; // of the columns, on the problem on show

    void click()
    {
        // Graph entry 1 holds the problem on show.
        const QPoint p = onLine(w.graphList().coef[1], columns[clicked % std::size(columns)]);
        clickAt(p.x(), p.y());
    }
    void play(Step step)
    {
        switch (step) {
        case Step::Load:
            w.setCourse(threeProblems());
            break;
        case Step::Start:
            clicked = 0;
            press(w.Button4);
            break;
        case Step::Point:
            click();
            ++clicked;
            break;
        case Step::SamePoint:
            --clicked;
            click();
            ++clicked;
            break;
        case Step::Solve:
            while (!w.exercise().solved && clicked < int(std::size(columns)))
                play(Step::Point);
            break;
        case Step::Erase:
            clicked = 0;
            press(w.Button2);
            break;
        case Step::Next:
            clicked = 0;
            press(w.Button7);
            break;
        case Step::Stop:
            press(w.Button6);
            break;
        }
    }
    QList<QLabel *> progressLabels() const { return {w.CourseTitle, w.CoursePosition, w.CoursePoints}; }
    /// The first visible control that a visible progress label overlaps, or
    /// that pokes out of the panel's inside.
    QString overlap() const
    {
        QList<QWidget *> others = w.Panel1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        others << w.Memo2; // a child of the window, lying on the panel
        for (QLabel *label : progressLabels()) {
            if (!label->isVisible())
                continue;
            if (!w.Panel1->contentsRect().contains(label->geometry()))
                return label->objectName() + QStringLiteral(" leaves the panel");
            const QRect place(label->mapTo(&w, QPoint(0, 0)), label->size());
            for (QWidget *other : std::as_const(others)) {
                const QRect otherPlace(other->mapTo(&w, QPoint(0, 0)), other->size());
                if (other != label && other->isVisible() && otherPlace.intersects(place))
                    return label->objectName() + QStringLiteral(" overlaps ") + other->objectName();
            }
        }
        return {};
    }
};

} // namespace

class TestCourseProgress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void followsTheCourse_data();
    void followsTheCourse();
    void longTitleIsCutOnScreenAndReadWhole();
};

void TestCourseProgress::followsTheCourse_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("title");    // empty: no progress shown
    QTest::addColumn<QString>("position"); // as shown, and as read
    QTest::addColumn<QString>("spokenPosition");
    QTest::addColumn<QString>("points"); // empty: hidden

    using enum Step;
    const QString builtIn = QStringLiteral("基本問題");
    const QString loaded = QStringLiteral("窓の練習");
    const QString none;
    Steps wholeCourse{Start, Solve};
    for (int k = 2; k <= problemCount; ++k)
        wholeCourse << Next << Solve;
    // One case a line reads as a table.
    // clang-format off
    QTest::newRow("before any course") << Steps{} << none << none << none << none;
    QTest::newRow("built-in course started")
        << Steps{Start} << builtIn << "1 / 15" << "15 問中 1 問目" << "あと 5 点";
    QTest::newRow("built-in after a counted point")
        << Steps{Start, Point} << builtIn << "1 / 15" << "15 問中 1 問目" << "あと 4 点";
    QTest::newRow("built-in click too near the last counts nothing")
        << Steps{Start, Point, SamePoint} << builtIn << "1 / 15" << "15 問中 1 問目" << "あと 4 点";
    QTest::newRow("built-in problem solved")
        << Steps{Start, Solve} << builtIn << "1 / 15" << "15 問中 1 問目" << none;
    QTest::newRow("built-in after the next problem")
        << Steps{Start, Solve, Next} << builtIn << "2 / 15" << "15 問中 2 問目" << "あと 5 点";
    QTest::newRow("built-in marks erased")
        << Steps{Start, Point, Point, Erase} << builtIn << "1 / 15" << "15 問中 1 問目" << "あと 5 点";
    QTest::newRow("built-in course left")
        << Steps{Start, Point, Stop} << none << none << none << none;
    QTest::newRow("built-in started again after leaving a solved problem")
        << Steps{Start, Solve, Next, Solve, Stop, Start} << builtIn << "1 / 15" << "15 問中 1 問目" << "あと 5 点";
    QTest::newRow("built-in course finished")
        << wholeCourse << builtIn << "15 / 15" << "15 問中 15 問目" << none;
    QTest::newRow("loaded course started")
        << Steps{Load, Start} << loaded << "1 / 3" << "3 問中 1 問目" << "あと 2 点";
    QTest::newRow("loaded after a counted point")
        << Steps{Load, Start, Point} << loaded << "1 / 3" << "3 問中 1 問目" << "あと 1 点";
    QTest::newRow("loaded after the next problem")
        << Steps{Load, Start, Solve, Next} << loaded << "2 / 3" << "3 問中 2 問目" << "あと 2 点";
    QTest::newRow("loaded course finished")
        << Steps{Load, Start, Solve, Next, Solve, Next, Solve} << loaded << "3 / 3" << "3 問中 3 問目" << none;
    QTest::newRow("loaded course left")
        << Steps{Load, Start, Point, Stop} << none << none << none << none;
    QTest::newRow("course loaded while the built-in one runs")
        << Steps{Start, Point, Load} << none << none << none << none;
    // clang-format on
}

// Each label shows only while it has something to tell, reads as it shows,
// and keeps clear of the panel's other controls.
void TestCourseProgress::followsTheCourse()
{
    QFETCH(Steps, steps);
    QFETCH(QString, title);
    QFETCH(QString, position);
    QFETCH(QString, spokenPosition);
    QFETCH(QString, points);

    Progress p;
    for (const Step step : steps)
        p.play(step);
    const TForm1 &w = *p.form;
    QCOMPARE(w.CourseTitle->isVisible(), !title.isEmpty());
    QCOMPARE(w.CoursePosition->isVisible(), !title.isEmpty());
    QCOMPARE(w.CoursePoints->isVisible(), !points.isEmpty());
    if (!title.isEmpty()) {
        QCOMPARE(w.CourseTitle->text(), title);
        QCOMPARE(w.CourseTitle->accessibleName(), title);
        QCOMPARE(w.CoursePosition->text(), position);
        QCOMPARE(w.CoursePosition->accessibleName(), spokenPosition);
    }
    if (!points.isEmpty()) {
        QCOMPARE(w.CoursePoints->text(), points);
        QCOMPARE(w.CoursePoints->accessibleName(), points);
    }
    const QString overlap = p.overlap();
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
}

// A title longer than its room ends in "…" before "3 / 7"; the window's title
// and the screen reader still have all of it.
void TestCourseProgress::longTitleIsCutOnScreenAndReadWhole()
{
    Progress p;
    PracticeCourse course = threeProblems();
    course.title = QStringLiteral("比例の練習、分数と負の数と変域をまとめて");
    p.w.setCourse(course);
    p.play(Step::Start);
    const QLabel *title = p.w.CourseTitle;
    QVERIFY(title->text().endsWith(QChar(0x2026)));
    QVERIFY(course.title.startsWith(title->text().chopped(1)));
    QVERIFY(QFontMetrics(title->font()).horizontalAdvance(title->text()) <= title->width());
    QVERIFY(title->geometry().right() < p.w.CoursePosition->x());
    QCOMPARE(title->accessibleName(), course.title);
    const QString overlap = p.overlap();
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
}

} // namespace tst_courseprogress

ZUVELA_TEST_MAIN(tst_courseprogress, TestCourseProgress)
#include "tst_courseprogress.moc"
