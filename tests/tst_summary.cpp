// SPDX-License-Identifier: GPL-3.0-or-later
// The student's summary at the end of a course: what it counts from the
// course's events, how it tells times, and that the window shows it once the
// last problem is solved, and only then.

#include "coursefixture.h"
#include "formfixture.h"
#include "platform/summarydialog.h"
#include "practice/problems.h"
#include "record/attemptsummary.h"

#include <QAccessible>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

namespace tst_summary {

using namespace zuvela;
using namespace zuvela::test;

namespace {

// y = 2 x for x from -2 to 2, then y = -x over the whole plane; three points each.
PracticeCourse twoProblems()
{
    PracticeCourse course;
    course.title = QStringLiteral("まとめ");
    course.points = 3;
    course.problems = {intervalProblem(2, QStringLiteral("2"), -2, 2), wholePlaneProblem(-1, QStringLiteral("-1"))};
    return course;
}

CheckedClick click(QPoint pixel, bool onGraph, bool counted = false)
{
    return {pixel, onGraph, counted, 0};
}

} // namespace

struct Clock
{
    QDateTime at = QDateTime(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
    void advance(qint64 ms) { at = at.addMSecs(ms); }
};

class TestSummary : public QObject
{
    Q_OBJECT

private slots:
    // Times run from each problem's showing to its solving; every miss is
    // kept with its reason; the summary is handed on once, at the last solve.
    void countsTimesAndMisses()
    {
        Clock clock;
        std::vector<CourseSummary> finished;
        AttemptSummary summary([&](const CourseSummary &s) { finished.push_back(s); },
                               [&] { return clock.at; });
        summary.courseStarted(twoProblems());
        summary.problemShown(1);
        clock.advance(4'000);
        summary.clickChecked(click(onLine(2, 300) + QPoint(0, 30), false)); // off the line
        summary.clickChecked(click(onLine(-2, 560), false));                // y = -2 x: the sign
        summary.clickChecked(click(onLine(2, 600), false));                 // the line beyond x = 2
        summary.clickChecked(click(onLine(2, 520), true, true));
        summary.clickChecked(click(onLine(2, 521), true, false)); // too near the last one
        clock.advance(8'400);
        summary.problemSolved();
        QVERIFY(finished.empty());
        clock.advance(600);
        summary.problemShown(2);
        clock.advance(61'600);
        summary.problemSolved();

        QCOMPARE(finished.size(), 1u);
        const CourseSummary &s = finished[0];
        QCOMPARE(s.title, "まとめ");
        QCOMPARE(s.length, 2);
        QCOMPARE(s.solved, 2);
        QCOMPARE(s.milliseconds, 74'000); // the problems' times: the 600 ms between them are no one's
        QCOMPARE(s.problems.size(), 2u);
        QCOMPARE(s.problems[0].milliseconds, 12'400);
        QCOMPARE(s.problems[1].milliseconds, 61'600);
        QCOMPARE(s.problems[0].misses, (std::vector{ClickMiss::OffLine, ClickMiss::OffLine,
                                                    ClickMiss::OutsideInterval, ClickMiss::TooNear}));
        QVERIFY(s.problems[1].misses.empty());
        QCOMPARE(missesText(s.problems[0]),
                 "線の上ではない 1、符号の取り違え 1、変域の外 1（前の点に近すぎる 1）");
        // A click too near the point before is on the line: no mistake.
        QCOMPARE(summaryHeadline(s), "2 問中 2 問 正解　時間 1分14秒　まちがい 3 回");
        QVERIFY(!summary.summary()); // the next attempt starts afresh
    }

    // A course left before its end, or started again, has no summary to show.
    void noSummaryForAnUnfinishedCourse()
    {
        int shown = 0;
        AttemptSummary summary([&](const CourseSummary &) { ++shown; });
        summary.courseStarted(twoProblems());
        summary.problemShown(1);
        summary.problemSolved();
        summary.courseEnded(CourseEnd::Stopped);
        summary.problemShown(2);
        summary.problemSolved(); // reported with no course running: ignored
        summary.courseStarted(twoProblems());
        summary.problemShown(1);
        summary.clickChecked(click(QPoint(10, 10), false));
        summary.courseStarted(twoProblems());
        QCOMPARE(summary.summary()->problems.size(), 0u);
        QCOMPARE(shown, 0);
    }

    void duration_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("under half a second") << qint64(400) << "0秒"
                                             << "0 びょう";
        QTest::newRow("rounded up to a minute") << qint64(59'500) << "1分0秒"
                                                << "1 ふん 0 びょう";
        QTest::newRow("minutes and seconds") << qint64(201'000) << "3分21秒"
                                             << "3 ふん 21 びょう";
        QTest::newRow("an hour and more") << qint64(3'725'000) << "62分5秒"
                                          << "62 ふん 5 びょう";
        QTest::newRow("a clock set back") << qint64(-5'000) << "0秒"
                                          << "0 びょう";
    }
    void duration()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        QCOMPARE(durationText(milliseconds), shown);
        QCOMPARE(spokenDuration(milliseconds), spoken);
    }

    // Played in the window: the summary comes once the solving click is done.
    void windowShowsSummaryAtTheEnd()
    {
        FormFixture f;
        f.form->setCourse(oneProblemCourse(QStringLiteral("ひとつ")));
        f.press(f.form->Button4);
        f.clickAt(440, onLine(-1, 440).y() - 40); // a miss
        f.clickAt(440, onLine(-1, 440).y());
        f.clickAt(480, onLine(-1, 480).y());
        QCOMPARE(f.form->Label11->text(), "おしまい");
        QVERIFY(f.summaries.empty()); // not in the middle of the click
        QTRY_COMPARE(f.summaries.size(), 1u);
        QCOMPARE(f.summaries[0].solved, 1);
        QCOMPARE(f.summaries[0].missCount(), 1);
        QCOMPARE(f.summaries[0].problems[0].misses, std::vector{ClickMiss::OffLine});

        f.press(f.form->Button4); // again, left half-way
        f.clickAt(440, onLine(-1, 440).y());
        f.press(f.form->Button6);
        QTest::qWait(10);
        QCOMPARE(f.summaries.size(), 1u);
    }

    // The table a screen reader walks: each cell named in words for the voice.
    void dialogNamesItsCells()
    {
        CourseSummary summary;
        summary.title = QStringLiteral("まとめ");
        summary.length = 2;
        summary.solved = 1;
        summary.milliseconds = 90'000;
        ProblemSummary p;
        p.number = 1;
        p.problem = {-0.5, -13, 13, QStringLiteral("y = -0.5 x"), {}};
        p.solved = true;
        p.milliseconds = 61'000;
        p.misses = {ClickMiss::OffLine, ClickMiss::OffLine};
        summary.problems = {p};
        QWidget window;
        SummaryDialog dialog(summary, &window);
        QCOMPARE(dialog.headline()->text(), summaryHeadline(summary));
        QCOMPARE(dialog.table()->rowCount(), 1);
        QCOMPARE(dialog.table()->item(0, 3)->text(), "線の上ではない 2");

        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(dialog.table());
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface *first = table->tableInterface()->cellAt(0, 0);
        QVERIFY(first);
        QCOMPARE(first->text(QAccessible::Name), spokenProblemSummary(p));
        QVERIFY2(first->text(QAccessible::Name)
                     .startsWith("もんだい 1 y = マイナス 0 てん 5 x 1 ふん 1 びょう まちがい 2 かい"),
                 qPrintable(first->text(QAccessible::Name)));
        QCOMPARE(table->tableInterface()->cellAt(0, 3)->text(QAccessible::Name), "まちがい 2 かい");
    }
};

} // namespace tst_summary

ZUVELA_TEST_MAIN(tst_summary, TestSummary)
#include "tst_summary.moc"
