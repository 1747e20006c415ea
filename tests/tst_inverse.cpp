// SPDX-License-Identifier: GPL-3.0-or-later
// The curve y = a/x: in the free exercise, through the window's real widgets
// (the switch after the constant field, drawing, taking back, the point check
// around x = 0), and in courses (the reader's kind key, the count of points a
// student can reach, a course played in the window).

#include "formfixture.h"
#include "plane/geometry.h"
#include "plane/pointcheck.h"
#include "platform/kindtoggle.h"
#include "practice/equationpicture.h"
#include "practice/coursefile.h"
#include "practice/solvability.h"
#include "classview/attemptreading.h"
#include "classview/classexport.h"
#include "classview/classresults.h"
#include "record/agent.h"
#include "recordfixture.h"

#include <QCryptographicHash>

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <functional>

namespace tst_inverse {

using namespace zuvela;
using namespace zuvela::test;

namespace {

QPoint onCurve(double a, int column)
{
    return {column, int(inverseRowAt(a, column))};
}

QAccessible::State stateOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->state();
}

// The most pixels the point check accepts for y = a/x over [xmin, xmax] that
// are pairwise new points, by trying every set: for short intervals only.
int mostPairwiseNewPoints(double a, double xmin, double xmax)
{
    std::vector<QPoint> accepted;
    for (int x = plotLeft; x < plotRight; ++x)
        for (int y = plotTop; y < plotBottom; ++y)
            if (x != originColumn && columnInInterval(x, xmin, xmax) &&
                std::llabs(inverseRowAt(a, x) - y) <= 3)
                accepted.push_back({x, y});
    std::function<int(std::size_t, std::vector<QPoint> &)> most = [&](std::size_t from,
                                                                    std::vector<QPoint> &taken) {
        if (from == accepted.size())
            return int(taken.size());
        int best = most(from + 1, taken); // without accepted[from]
        const QPoint p = accepted[from];
        if (isNewPoint(p.x(), p.y(), taken)) {
            taken.push_back(p);
            best = std::max(best, most(from + 1, taken));
            taken.pop_back();
        }
        return best;
    };
    std::vector<QPoint> taken;
    return most(0, taken);
}

PracticeCourse courseOf(const char *text)
{
    return parseCourse(text);
}

} // namespace

class TestInverse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void switchShowsAndNamesTheKind();
    void curveIsDrawnCheckedAndTakenBack();
    void linesAndCurvesKeepTheirKinds();

    void courseReadsTheKind_data();
    void courseReadsTheKind();
    void courseRefusesAnUnknownKind_data();
    void courseRefusesAnUnknownKind();
    void countableMatchesEverySet_data();
    void countableMatchesEverySet();
    void courseRefusesACurveWithTooFewPoints();
    void curveCoursePlayedInTheWindow();
    void builtInCourseAfterACurveChecksItsLine();
    void drawnForm_data();
    void drawnForm();

    void recordNamesTheCurve();
    void courseOfLinesKeepsItsKey();
    void classViewNamesTheCurvesMistakes();
};

// The line is chosen at start; a click, Space or Return switches, and the
// switch reads "x" or "/x" and tells a screen reader whether it is on.
void TestInverse::switchShowsAndNamesTheKind()
{
    FormFixture f;
    KindToggle *toggle = f.form->Label3;
    QCOMPARE(toggle->kind(), GraphKind::Proportion);
    QCOMPARE(toggle->text(), QStringLiteral("x"));
    QCOMPARE(toggle->geometry().topLeft(), QPoint(136, 8));
    QAccessibleInterface *seen = QAccessible::queryAccessibleInterface(toggle);
    QCOMPARE(seen->text(QAccessible::Name), QStringLiteral("反比例 y = a/x"));
    QVERIFY(seen->state().checkable && !seen->state().checked);

    QTest::mouseClick(toggle, Qt::LeftButton);
    QCOMPARE(toggle->kind(), GraphKind::Inverse);
    QCOMPARE(toggle->text(), QStringLiteral("/x"));
    QVERIFY(stateOf(toggle).checked);
    QVERIFY(toggle->width() > 14); // room for the slash, not cut off

    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Space);
    QCOMPARE(toggle->kind(), GraphKind::Proportion);
    QTest::keyClick(toggle, Qt::Key_Return);
    QCOMPARE(toggle->kind(), GraphKind::Inverse);
    QCOMPARE(f.beeps, 0);
}

void TestInverse::curveIsDrawnCheckedAndTakenBack()
{
    FormFixture f;
    QTest::mouseClick(f.form->Label3, Qt::LeftButton);
    f.setFields(QStringLiteral("6"), QStringLiteral("-13"), QStringLiteral("13"));
    const QImage before = f.form->canvas().copy();
    f.press(f.form->Button1);
    QCOMPARE(f.form->graphList().graphCount, 1);
    QCOMPARE(f.form->graphList().kind[1], GraphKind::Inverse);
    for (int column : {560, 600, 700, 480, 380})
        QCOMPARE(f.pixel(column, onCurve(6, column).y()), black);
    // Nothing joins the branches across the x axis beside x = 0 (above the
    // axis, clear of the origin's "O").
    for (int x = 538; x <= 542; ++x)
        for (int y = 250; y < 300; ++y)
            QVERIFY2(f.pixel(x, y) != black, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));

    f.clickAt(600, 262); // 2 rows below y = 2 at x = 3
    QCOMPARE(f.form->Label7->text(), QStringLiteral("1"));
    QVERIFY(isMarked(f, QPoint(600, 262)));
    f.clickAt(480, onCurve(6, 480).y()); // the other branch
    QCOMPARE(f.form->Label7->text(), QStringLiteral("2"));
    QCOMPARE(f.beeps, 0);
    f.clickAt(620, onCurve(6, 620).y() + 4); // 4 rows off
    f.clickAt(540, 300);                     // x = 0, where the curve has no point
    QCOMPARE(f.beeps, 2);
    QCOMPARE(f.form->Label7->text(), QStringLiteral("2"));

    f.press(f.form->Button2); // the student's own points wiped
    f.press(f.form->Button5); // and the curve taken back
    QCOMPARE(f.form->graphList().graphCount, 0);
    QCOMPARE(f.form->canvas(), before);
}

// Each graph is drawn, and taken back, as its own kind, whichever kind the
// switch shows when the list is redrawn.
void TestInverse::linesAndCurvesKeepTheirKinds()
{
    FormFixture f;
    f.setFields(QStringLiteral("2"), QStringLiteral("-13"), QStringLiteral("13"));
    f.press(f.form->Button1);
    QTest::mouseClick(f.form->Label3, Qt::LeftButton);
    f.setFields(QStringLiteral("-6"), QStringLiteral("-13"), QStringLiteral("13"));
    f.press(f.form->Button1);
    QCOMPARE(f.form->graphList().kind[1], GraphKind::Proportion);
    QCOMPARE(f.form->graphList().kind[2], GraphKind::Inverse);
    QTest::mouseClick(f.form->Label3, Qt::LeftButton); // back to the line
    f.clickAt(300, 100);                               // a click beside the plane repaints the list
    QCOMPARE(f.pixel(560, onLine(2, 560).y()), black);
    QCOMPARE(f.pixel(610, onCurve(-6, 610).y()), black);
    f.press(f.form->Button5); // takes back the curve, not a line y = -6 x
    QCOMPARE(f.pixel(610, onCurve(-6, 610).y()), windowColor);
    QCOMPARE(f.pixel(560, onLine(2, 560).y()), black);
}

void TestInverse::courseReadsTheKind_data()
{
    QTest::addColumn<QByteArray>("problem");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("constant");
    QTest::addColumn<QString>("equation");
    const int line = int(GraphKind::Proportion), curve = int(GraphKind::Inverse);
    QTest::newRow("no kind: a line") << QByteArray("a = 2") << line << 2.0 << "y = 2 x";
    QTest::newRow("proportion") << QByteArray("kind = \"proportion\"\na = 2") << line << 2.0 << "y = 2 x";
    QTest::newRow("inverse") << QByteArray("kind = \"inverse\"\na = 6") << curve << 6.0 << "y = 6/x";
    QTest::newRow("inverse after a") << QByteArray("a = -6\nkind = \"inverse\"") << curve << -6.0 << "y = -6/x";
    QTest::newRow("inverse of a fraction")
        << QByteArray("kind = \"inverse\"\na = \"２／３\"") << curve << 2.0 / 3 << "y = (2/3)/x";
    QTest::newRow("inverse of a negative fraction")
        << QByteArray("kind = \"inverse\"\na = \"-3/4\"") << curve << -0.75 << "y = -(3/4)/x";
    QTest::newRow("inverse of one") << QByteArray("kind = \"inverse\"\na = 1") << curve << 1.0 << "y = 1/x";
}

void TestInverse::courseReadsTheKind()
{
    QFETCH(QByteArray, problem);
    QFETCH(int, kind);
    QFETCH(double, constant);
    QFETCH(QString, equation);
    const QByteArray text = "points = 2\n[[problem]]\n" + problem + "\n";
    const PracticeCourse course = parseCourse(text.toStdString());
    QCOMPARE(int(course.problems.at(0).kind), kind);
    QCOMPARE(course.problems[0].constant, constant);
    QCOMPARE(courseEquationText(course.problems[0]), equation);
}

void TestInverse::courseRefusesAnUnknownKind_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("another word") << QByteArray("\"hyperbola\"");
    QTest::newRow("upper case") << QByteArray("\"Inverse\"");
    QTest::newRow("a number") << QByteArray("1");
}

void TestInverse::courseRefusesAnUnknownKind()
{
    QFETCH(QByteArray, kind);
    const QByteArray text = "[[problem]]\na = 6\nkind = " + kind + "\n";
    try {
        parseCourse(text.toStdString());
        QFAIL("accepted");
    } catch (const CourseError &e) {
        QCOMPARE(e.line(), 3);
        QCOMPARE(e.detail(),
                 QStringLiteral("kind は \"proportion\"（比例 y = a x）か \"inverse\"（反比例 y = a/x）で書いてください"));
    }
}

void TestInverse::countableMatchesEverySet_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<bool>("exact"); // false: beside x = 0, where it may fall short
    QTest::newRow("6 on a short stretch of the right branch") << 6.0 << 2.0 << 2.6 << true;
    QTest::newRow("6 where it is steep") << 6.0 << 0.45 << 0.8 << true;
    QTest::newRow("-2 on the left branch") << -2.0 << -1.0 << -0.5 << true;
    QTest::newRow("0.05 across x = 0, both branches near the axis") << 0.05 << -0.4 << 0.4 << false;
    QTest::newRow("0.02 across x = 0") << 0.02 << -0.35 << 0.35 << false;
    QTest::newRow("-0.05 across x = 0") << -0.05 << -0.4 << 0.4 << false;
    QTest::newRow("0.3 across x = 0") << 0.3 << -0.15 << 0.2 << false;
}

// Checked against every set of accepted pixels: the count is never more
// than a student can reach, and on one branch it is exactly that.
void TestInverse::countableMatchesEverySet()
{
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(bool, exact);
    const int most = mostPairwiseNewPoints(a, xmin, xmax);
    const int counted = countablePoints(Graph{GraphKind::Inverse, a}, xmin, xmax, 1000);
    QVERIFY2(counted <= most, qPrintable(QStringLiteral("%1 counted, %2 at most").arg(counted).arg(most)));
    if (exact)
        QCOMPARE(counted, most);
    else
        QVERIFY(counted >= 1);
}

void TestInverse::courseRefusesACurveWithTooFewPoints()
{
    // y = 6/x over 12 ≦ x ≦ 13 keeps within 1 row of y = 0.5: 21 columns, 3 points.
    const int reachable = countablePoints(Graph{GraphKind::Inverse, 6.0}, 12, 13, 100);
    QCOMPARE(reachable, 3);
    courseOf("points = 3\n[[problem]]\nkind = \"inverse\"\na = 6\nxmin = 12\nxmax = 13\n");
    try {
        courseOf("points = 4\n[[problem]]\nkind = \"inverse\"\na = 6\nxmin = 12\nxmax = 13\n");
        QFAIL("accepted");
    } catch (const CourseError &e) {
        QVERIFY2(e.detail().contains(QStringLiteral("数えられる点が 3 個しかありません")), qPrintable(e.detail()));
    }
}

// A course of a line and a curve: each problem is checked as its own kind,
// whichever kind the free exercise's switch shows.
void TestInverse::curveCoursePlayedInTheWindow()
{
    FormFixture f;
    f.form->setCourse(courseOf("points = 2\n[[problem]]\na = 2\n[[problem]]\nkind = \"inverse\"\na = -6\n"));
    f.press(f.form->Button4);
    f.clickAt(560, onLine(2, 560).y());
    f.clickAt(600, onLine(2, 600).y());
    QCOMPARE(f.form->exercise().score, 1);
    f.press(f.form->Button7);
    QCOMPARE(f.form->graphList().kind[1], GraphKind::Inverse);
    f.clickAt(540, 300);                      // x = 0
    f.clickAt(600, onLine(-6, 600).y());      // the line y = -6 x is no answer
    QCOMPARE(f.beeps, 2);
    f.clickAt(600, onCurve(-6, 600).y());     // x = 3, y = -2
    f.clickAt(480, onCurve(-6, 480).y() - 3); // x = -3, y = 2, 3 rows off
    QCOMPARE(f.form->exercise().score, 2);
    QVERIFY(f.form->Label11->isVisible());
    QCOMPARE(f.form->Label11->text(), QStringLiteral("おしまい"));
    QCOMPARE(f.pixel(610, onCurve(-6, 610).y()), black); // the solved problem's curve is drawn
}

// Graph entry 1 holds the problem in a course: a curve the student drew
// there before must not make the built-in course's line a curve.
void TestInverse::builtInCourseAfterACurveChecksItsLine()
{
    FormFixture f;
    QTest::mouseClick(f.form->Label3, Qt::LeftButton);
    f.setFields(QStringLiteral("6"), QStringLiteral("-13"), QStringLiteral("13"));
    f.press(f.form->Button1);
    f.press(f.form->Button4);
    QCOMPARE(f.form->graphList().kind[1], GraphKind::Proportion);
    f.clickAt(560, onLine(1, 560).y()); // problem 1 is y = x
    QCOMPARE(f.beeps, 0);
    QCOMPARE(f.form->exercise().hitCount, 1);
}

void TestInverse::drawnForm_data()
{
    QTest::addColumn<QString>("readAloud");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("whole") << "y = 6/x" << "y = {6/x}";
    QTest::newRow("negative: the sign before the bar") << "y = -6/x" << "y = -{6/x}";
    QTest::newRow("decimal") << "y = 0.5/x" << "y = {0.5/x}";
    QTest::newRow("fraction over x") << "y = (2/3)/x" << "y = {(2/3)/x}";
    QTest::newRow("negative fraction over x") << "y = -(3/4)/x" << "y = -{(3/4)/x}";
    QTest::newRow("a line stays as it was") << "y = -2/3 x" << "y = -(2/3)x";
}

void TestInverse::drawnForm()
{
    QFETCH(QString, readAloud);
    QTEST(drawnEquation(readAloud), "drawn");
}

namespace {

const QDateTime startTime = QDateTime(QDate(2027, 1, 8), QTime(9, 0), Qt::UTC);

PracticeCourse lineAndCurve()
{
    return courseOf("title = \"二つ\"\npoints = 2\n[[problem]]\na = 2\n"
                    "[[problem]]\nkind = \"inverse\"\na = 6\nxmin = 1\nxmax = 12\n");
}

QString missOf(const QJsonObject &answered)
{
    return answered.value("result")["extensions"][extensionIri("miss")].toString();
}

} // namespace

// The curve's problem says its kind in its definition (a line's says none,
// as before), and each miss says why: x = 0, the curve beyond the interval.
void TestInverse::recordNamesTheCurve()
{
    AttemptStatements attempt(agent("花子", "hanako", "pc01"), [] { return QUuid::createUuid(); });
    attempt.start(recordedCourse(lineAndCurve()), startTime);
    const std::vector<QJsonObject> first = attempt.show(1, startTime);
    const QJsonObject lineClick = attempt.click({QPoint(540, 100), false, false, 0}, startTime);
    QVERIFY(!lineClick.value("object")["definition"]["extensions"].toObject().contains(extensionIri("kind")));
    QCOMPARE(missOf(lineClick), QStringLiteral("off-line"));
    attempt.show(2, startTime);
    const QJsonObject atZero = attempt.click({QPoint(540, 100), false, false, 0}, startTime);
    const QJsonObject definition = atZero.value("object")["definition"].toObject();
    QCOMPARE(definition.value("extensions")[extensionIri("kind")].toString(), QStringLiteral("inverse"));
    QCOMPARE(definition.value("name")["und"].toString(), QStringLiteral("y = 6/x"));
    QCOMPARE(missOf(atZero), QStringLiteral("x-zero"));
    const QJsonObject otherBranch = attempt.click({onCurve(6, 480), false, false, 0}, startTime);
    QCOMPARE(missOf(otherBranch), QStringLiteral("outside-interval"));
    const QJsonObject onTheLine = attempt.click({onLine(6, 550), false, false, 0}, startTime);
    QCOMPARE(missOf(onTheLine), QStringLiteral("off-line"));
}

// A course of lines is the activity it was before curves were known: its
// key is the digest of its title, points and problems as it always was.
void TestInverse::courseOfLinesKeepsItsKey()
{
    const PracticeCourse lines = courseOf("title = \"比例\"\npoints = 3\n[[problem]]\na = \"2/3\"\nxmin = -6\n"
                                          "[[problem]]\na = -2\n");
    const QByteArray content = QStringLiteral("比例\n3\n2/3 -6 13\n-2 -13 13\n").toUtf8();
    QCOMPARE(recordedCourse(lines).key,
             QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex()));
    PracticeCourse asCurve = lines;
    asCurve.problems[1].kind = GraphKind::Inverse;
    QVERIFY(recordedCourse(asCurve).key != recordedCourse(lines).key);
}

// A student who plots y = 6x for y = 6/x: the class view names it, and the
// spreadsheet gains its column only for a course with a curve.
void TestInverse::classViewNamesTheCurvesMistakes()
{
    test::AttemptScript script(recordedCourse(lineAndCurve()), QStringLiteral("taro"), QStringLiteral("太郎"),
                               startTime);
    script.show(1).hit().hit().solve().show(2);
    script.miss(onLine(6, 550)).miss(onLine(6, 545) + QPoint(0, -2)).miss(QPoint(600, 340)).miss(QPoint(540, 200));
    script.end(CourseEnd::Stopped);
    const AttemptReading reading = readAttempt(script.bytes());
    QVERIFY2(reading.record, qPrintable(reading.fault));
    const MissCounts &misses = reading.record->problems.at(1).misses;
    QCOMPARE(misses.total, 4);
    QCOMPARE(misses.byKind[std::size_t(Misconception::ProportionConfused)], 2);
    QCOMPARE(misses.byKind[std::size_t(Misconception::Sign)], 1);
    QCOMPARE(reading.record->problemNames.at(1), QStringLiteral("y = 6/x　1 ≦ x ≦ 12"));

    const ClassResults results = classResults({RecordFileReading{QStringLiteral("taro.jsonl"), reading}});
    const QList<QByteArray> csv = classCsv(results.courses.at(0)).split('\n');
    // The table's header row, below the course's own rows.
    const auto header = std::find_if(csv.begin(), csv.end(), [](const QByteArray &line) { return line.startsWith("\"名前\""); });
    QVERIFY(header != csv.end());
    QVERIFY2(header->contains("比例との取り違え"), header->constData());
}

} // namespace tst_inverse

ZUVELA_TEST_MAIN(tst_inverse, TestInverse)
#include "tst_inverse.moc"
