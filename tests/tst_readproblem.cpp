// SPDX-License-Identifier: GPL-3.0-or-later
// Problems that ask for the equation read off a graph: the reader's task
// key, which graphs a student can read exactly, the answer judged exactly,
// and such a course played through the window.

#include "accessibility/windowaccessibility.h"
#include "formfixture.h"
#include "plane/geometry.h"
#include "platform/problempicture.h"
#include "classview/attemptreading.h"
#include "practice/coursefile.h"
#include "record/learningrecord.h"
#include "record/statements.h"

#include <QDir>
#include <QJsonDocument>
#include "practice/readability.h"
#include "practice/readanswer.h"
#include "testprogram.h"

#include <QTest>

namespace tst_readproblem {

using namespace zuvela;
using namespace zuvela::test;

namespace {

// The answers the window reports, in turn.
struct AnswerLog : CourseEvents
{
    // Kept in the order reported, so size() tells how many tries were counted and back() is the
    // latest verdict.
    std::vector<CheckedAnswer> answers;
    // Goes up for problems to read and problems to plot alike.
    int solved = 0;
    void courseStarted(const std::optional<PracticeCourse> &) override {}
    void problemShown(int) override {}
    void clickChecked(const CheckedClick &) override {}
    void answerChecked(const CheckedAnswer &answer) override { answers.push_back(answer); }
    void problemSolved() override { ++solved; }
    void courseEnded(CourseEnd) override {}
};

// The pixel where y = a/x crosses a given column, its row cut down to a whole number. In the
// window test column 580 is x = 2 and 600 is x = 3, so a unit is 20 columns wide and 560 is x = 1.
QPoint onCurve(double a, int column)
{
    return {column, int(inverseRowAt(a, column))};
}

// The colour in which a wrong answer is expected on the plane. Its red and blue are equal, so it
// reads the same in either byte order.
constexpr QRgb magenta = 0xff00ff;

} // namespace

class TestReadProblem : public QObject
{
    Q_OBJECT

private slots:
    void latticePoint_data();
    void latticePoint();
    void readerTakesTheTask_data();
    void readerTakesTheTask();
    void readerRefusesWhatCannotBeRead_data();
    void readerRefusesWhatCannotBeRead();
    void answerJudgedExactly_data();
    void answerJudgedExactly();
    void coursePlayedInTheWindow();
    void answersRecordedAndReadBack();
};

// The expected points fix the order of search as well as the limits: the x nearest to 0 wins, and
// a positive x comes before its negative. Both coordinates must be whole, x must lie in the
// interval, and the point must be on the plane, with x from -13 to 13 and y from -13 to 14.
void TestReadProblem::latticePoint_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<QPoint>("point"); // (0, 0): none
    const int line = int(GraphKind::Proportion), curve = int(GraphKind::Inverse);
    // (0, 0) can stand for "no point" because x = 0 never counts as a point to read: each line
    // here passes through the origin, which tells nothing about its constant.
    const QPoint none(0, 0);
    QTest::newRow("y = 2x: (1, 2)") << line << "2" << -13.0 << 13.0 << QPoint(1, 2);
    QTest::newRow("y = 2/3 x: (3, 2)") << line << "2/3" << -13.0 << 13.0 << QPoint(3, 2);
    // x = 3 is outside the interval, so the search has to turn to x = -3, where y = -2/3 × -3 = 2.
    QTest::newRow("y = -2/3 x on the left only: (-3, 2)") << line << "-2/3" << -13.0 << -1.0 << QPoint(-3, 2);
    QTest::newRow("y = 0.5 x: (2, 1)") << line << "0.5" << -13.0 << 13.0 << QPoint(2, 1);
    // 1/14 needs x to be a multiple of 14, and the plane ends at 13.
    QTest::newRow("y = 1/14 x: x = 14 is off the plane") << line << "1/14" << -13.0 << 13.0 << none;
    QTest::newRow("y = 13 x: (1, 13)") << line << "13" << -13.0 << 13.0 << QPoint(1, 13);
    QTest::newRow("y = -13 x: (1, -13)") << line << "-13" << -13.0 << 13.0 << QPoint(1, -13);
    QTest::newRow("y = 15 x: y of x = 1 is off the plane") << line << "15" << -13.0 << 13.0 << none;
    // The top edge, y = 14, belongs to the plane; the row above, with 15, is the first whole
    // constant beyond it.
    QTest::newRow("y = 14 x: (1, 14) on the top edge") << line << "14" << -13.0 << 13.0 << QPoint(1, 14);
    QTest::newRow("y = 2x over 0.5 to 0.9: no whole x") << line << "2" << 0.5 << 0.9 << none;
    // 0.67 is taken exactly as 67/100, which has no smaller terms, so the first whole y comes at x
    // = 100.
    QTest::newRow("y = 0.67 x: (100, 67) is far off") << line << "0.67" << -13.0 << 13.0 << none;
    QTest::newRow("y = 6/x: (1, 6)") << curve << "6" << -13.0 << 13.0 << QPoint(1, 6);
    // On a curve x must divide the constant: of 1, 2, 3 and 6, only 6 lies between 4 and 13.
    QTest::newRow("y = 6/x beyond 4: (6, 1)") << curve << "6" << 4.0 << 13.0 << QPoint(6, 1);
    QTest::newRow("y = -6/x: (1, -6)") << curve << "-6" << -13.0 << 13.0 << QPoint(1, -6);
    QTest::newRow("y = 7/x beyond 1: (7, 1)") << curve << "7" << 2.0 << 13.0 << QPoint(7, 1);
    QTest::newRow("y = 7/x between 2 and 6: none") << curve << "7" << 2.0 << 6.0 << none;
    // A product of two whole numbers is whole, so x × y = 1/2 has no such point anywhere.
    QTest::newRow("y = 1/2 /x: never whole") << curve << "1/2" << -13.0 << 13.0 << none;
    // x = 1 would give y = 24, above the plane, so the search goes on to x = 2.
    QTest::newRow("y = 24/x: (2, 12)") << curve << "24" << -13.0 << 13.0 << QPoint(2, 12);
    QTest::newRow("y = 169/x: (13, 13)") << curve << "169" << 1.0 << 13.0 << QPoint(13, 13);
}

void TestReadProblem::latticePoint()
{
    QFETCH(int, kind);
    QFETCH(QString, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(QPoint, point);
    const std::optional<ExactNumber> constant = readExactNumber(a);
    QVERIFY(constant);
    const std::optional<QPoint> found = latticePointOf(GraphKind(kind), *constant, xmin, xmax);
    // An empty result becomes (0, 0), which makes "none" and a found point comparable in one line.
    QCOMPARE(found.value_or(QPoint(0, 0)), point);
}

void TestReadProblem::readerTakesTheTask_data()
{
    QTest::addColumn<QByteArray>("problem");
    QTest::addColumn<int>("task");
    // Leaving out the key means plotting, so a course written without tasks keeps its meaning.
    QTest::newRow("no task: plot") << QByteArray("a = 2") << int(ProblemTask::Plot);
    QTest::newRow("plot") << QByteArray("task = \"plot\"\na = 2") << int(ProblemTask::Plot);
    QTest::newRow("read") << QByteArray("task = \"read\"\na = \"2/3\"") << int(ProblemTask::Read);
    QTest::newRow("read a curve") << QByteArray("task = \"read\"\nkind = \"inverse\"\na = 6") << int(ProblemTask::Read);
    // Nothing is plotted in a problem to read: no points are counted for it.
    QTest::newRow("read, too short an interval to plot 5 points")
        << QByteArray("task = \"read\"\na = 1\nxmin = 0.9\nxmax = 1.1") << int(ProblemTask::Read);
}

void TestReadProblem::readerTakesTheTask()
{
    QFETCH(QByteArray, problem);
    QFETCH(int, task);
    // Each row supplies just the body of one problem; the table header is put in front here, so
    // the problem is at index 0.
    const PracticeCourse course = parseCourse(("[[problem]]\n" + problem + "\n").toStdString());
    QCOMPARE(int(course.problems.at(0).task), task);
}

void TestReadProblem::readerRefusesWhatCannotBeRead_data()
{
    QTest::addColumn<QByteArray>("problem");
    QTest::addColumn<QString>("detail");
    // The message counts problems from 1 and is compared in full, so a change of wording has to be
    // made here too.
    const QString unreadable = QStringLiteral(
        "1 番目の問題は式を読み取る問題ですが、グラフが x も y も整数の点（x は 0 以外）を変域の中で通らないので、"
        "読み取れません。a か変域を変えてください");
    // The same constants and intervals that give no point in the latticePoint table are refused
    // when the task is to read.
    QTest::newRow("a = 0.67") << QByteArray("task = \"read\"\na = 0.67") << unreadable;
    QTest::newRow("y = 1/2 /x") << QByteArray("task = \"read\"\nkind = \"inverse\"\na = \"1/2\"") << unreadable;
    QTest::newRow("no whole x in the interval")
        << QByteArray("task = \"read\"\na = 2\nxmin = 0.5\nxmax = 0.9") << unreadable;
    QTest::newRow("another task") << QByteArray("task = \"draw\"\na = 2")
                                  << QStringLiteral("task は \"plot\"（点を打つ）か \"read\"（グラフから式を読む）で書いてください");
}

void TestReadProblem::readerRefusesWhatCannotBeRead()
{
    QFETCH(QByteArray, problem);
    QFETCH(QString, detail);
    try {
        // The parsed course is of no interest: getting past this call without an exception is the
        // failure.
        parseCourse(("[[problem]]\n" + problem + "\n").toStdString());
        QFAIL("accepted");
    } catch (const CourseError &e) {
        QCOMPARE(e.detail(), detail);
    }
}

// Two things are judged separately: whether the typed number equals the constant exactly, and, if
// not, which known mistake would explain it. An empty key means that no mistake is named, which is
// also the case for right answers and for input that is no number.
void TestReadProblem::answerJudgedExactly_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("constant");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("mistake"); // its key
    const int line = int(GraphKind::Proportion), curve = int(GraphKind::Inverse);
    const int right = ReadVerdict::Right, wrong = ReadVerdict::Wrong, none = ReadVerdict::NoNumber;
    QTest::newRow("2/3 as typed") << line << "2/3" << "2/3" << right << "";
    QTest::newRow("2/3 full-width") << line << "2/3" << "２／３" << right << "";
    // Answers are compared by value, not by spelling: 4/6 equals 2/3.
    QTest::newRow("2/3 not reduced") << line << "2/3" << "4/6" << right << "";
    // 2/3 to two places is 0.67, so this is wrong but explained; 0.6 in the next row is not what
    // rounding 2/3 to one place gives, which would be 0.7.
    QTest::newRow("0.67 for 2/3: rounded") << line << "2/3" << "0.67" << wrong << "rounded";
    QTest::newRow("0.6 for 2/3: too far to be rounded") << line << "2/3" << "0.6" << wrong << "";
    QTest::newRow("3/2 for 2/3: upside down") << line << "2/3" << "3/2" << wrong << "reciprocal";
    QTest::newRow("-2/3 for 2/3: the sign") << line << "2/3" << "-2/3" << wrong << "sign";
    // The student multiplied as if for a curve: at (3, 2) on the line, 3 × 2 = 6.
    QTest::newRow("6 for y = 2/3 x: x y at (3, 2)") << line << "2/3" << "6" << wrong << "curve-for-line";
    QTest::newRow("0.5 for 1/2") << line << "1/2" << "0.5" << right << "";
    // Input methods may enter a minus other than the ASCII one; this row and the next cover two
    // such characters.
    QTest::newRow("-0.5 for -1/2 with the input method's minus") << line << "-1/2" << "−0.5" << right << "";
    QTest::newRow("-1/2 for -1/2 with a full-width minus") << line << "-1/2" << "－1/2" << right << "";
    QTest::newRow("13") << line << "13" << "13" << right << "";
    QTest::newRow("-13") << line << "-13" << "-13" << right << "";
    QTest::newRow("13 for -13") << line << "-13" << "13" << wrong << "sign";
    // An empty field or letters are kept apart from a wrong answer, so they get an outcome of
    // their own.
    QTest::newRow("empty field") << line << "2" << "" << none << "";
    QTest::newRow("letters") << line << "2" << "a" << none << "";
    QTest::newRow("y = 6/x: 6") << curve << "6" << "6" << right << "";
    QTest::newRow("y = 6/x: -6") << curve << "6" << "-6" << wrong << "sign";
    // The student divided as if for a line: at (2, 3), y/x = 3/2. The match is not limited to the
    // first whole point, (1, 6), whose quotient is 6.
    QTest::newRow("y = 6/x: 3/2, y/x at (2, 3)") << curve << "6" << "3/2" << wrong << "line-for-curve";
    // 1/6 fits two mistakes, the reciprocal of 6 and y/x at (6, 1). The reciprocal takes
    // precedence.
    QTest::newRow("y = 6/x: 1/6, the reciprocal first") << curve << "6" << "1/6" << wrong << "reciprocal";
    QTest::newRow("y = -6/x: -2/3, y/x at (3, -2)") << curve << "-6" << "-2/3" << wrong << "line-for-curve";
}

void TestReadProblem::answerJudgedExactly()
{
    QFETCH(int, kind);
    QFETCH(QString, constant);
    QFETCH(QString, typed);
    QFETCH(int, outcome);
    QFETCH(QString, mistake);
    // The constant is dereferenced without a check, so a new row must give one that
    // readExactNumber accepts.
    const ReadVerdict verdict = judgeReadAnswer(typed, GraphKind(kind), *readExactNumber(constant));
    QCOMPARE(int(verdict.outcome), outcome);
    QCOMPARE(readMistakeKey(verdict.mistake), mistake);
}

// Two problems to read (a line, a curve) and one to plot: the plane shows the
// graph to read at once, the picture hides its constant, a wrong answer is
// drawn and told, the same wrong answer again is one try, a right one scores.
void TestReadProblem::coursePlayedInTheWindow()
{
    FormFixture f;
    // Shared with the form, so the test can go on reading the log while the window writes to it.
    auto log = std::make_shared<AnswerLog>();
    f.form->setCourseEvents(log);
    // Remembered before the course is loaded, to prove at the end that playing it leaves this
    // entry of the free exercise unchanged.
    const ColorValue freeColor2 = f.form->graphList().color[2];
    // points = 2 lets two clicks solve the last problem. The first one is limited to -6 to 6, and
    // its picture has to show that interval.
    f.form->setCourse(parseCourse("points = 2\n"
                                  "[[problem]]\ntask = \"read\"\na = \"2/3\"\nxmin = -6\nxmax = 6\n"
                                  "[[problem]]\ntask = \"read\"\nkind = \"inverse\"\na = 6\n"
                                  "[[problem]]\na = 1\n"));
    f.press(f.form->Button4);
    QVERIFY(f.form->readingProblemOnShow());
    QVERIFY(f.form->Button1->isVisible());
    QVERIFY(!f.form->Label12->isVisible()); // "分数は小数に直して入力！" is no rule for an answer
    QCOMPARE(f.form->CoursePicture->accessibleName(), QStringLiteral("y = □ x, -6 ≦ x ≦ 6"));
    QCOMPARE(f.form->CoursePoints->text(), QStringLiteral("グラフから □ を読み取ろう"));
    // Column 600 is x = 3, where y = 2/3 × 3 = 2: the graph is on the plane before anything is
    // answered.
    QCOMPARE(f.pixel(600, onLine(2.0 / 3, 600).y()), black); // (3, 2) of the graph to read

    QStringList spoken;
    // Attached after the course has started, so the list collects what is spoken from the first
    // answer on.
    f.form->findChild<WindowAccessibility *>()->setSpeaker([&](const QString &text) { spoken << text; });
    f.setFields(QStringLiteral("3/2"));
    f.press(f.form->Button1);
    QCOMPARE(f.beeps, 1);
    // The beep tells the answer and the hint, and nothing of a full graph list.
    QVERIFY2(spoken.join(u'|').contains(QStringLiteral("こたえ 2 ぶんの 3 ちがいます ぶんしと ぶんぼが ぎゃくかも")),
             qPrintable(spoken.join(u'|')));
    // 100 is the number spoken when the graph list is full; it must not turn up for a wrong
    // answer, which beeps for another reason.
    QVERIFY2(!spoken.join(u'|').contains(QStringLiteral("100")), qPrintable(spoken.join(u'|')));
    QCOMPARE(f.form->CoursePoints->text(), QStringLiteral("分子と分母が逆かも"));
    // At column 560, x = 1, the answer's line is at y = 1.5 and the graph to read at about 0.67,
    // so the two cannot be confused.
    QCOMPARE(f.pixel(560, onLine(1.5, 560).y()), magenta); // the answer's own line
    // Repeating the same answer beeps again but adds nothing to the log, which still holds one
    // entry.
    QTest::keyClick(f.form->Edit1, Qt::Key_Return);         // the same answer again
    QCOMPARE(f.beeps, 2);
    QCOMPARE(log->answers.size(), 1u);

    f.setFields(QStringLiteral("0.67"));
    QTest::keyClick(f.form->Edit1, Qt::Key_Return);
    QCOMPARE(f.form->CoursePoints->text(), QStringLiteral("分数ならぴったり"));
    f.setFields(QStringLiteral("２／３"));
    QTest::keyClick(f.form->Edit1, Qt::Key_Return);
    // Three different answers were given: 3/2, 0.67 and 2/3. The repeated one is not among them.
    QCOMPARE(log->answers.size(), 3u);
    QCOMPARE(int(log->answers.back().verdict.outcome), int(ReadVerdict::Right));
    QCOMPARE(f.form->exercise().score, 1);
    QCOMPARE(f.form->Label11->text(), QStringLiteral("正解！"));
    QVERIFY(!f.form->Button1->isVisible());
    QVERIFY(f.pixel(560, onLine(1.5, 560).y()) != magenta); // the wrong answer's line is gone
    CourseProblem solved = f.form->loadedCourse()->problems[0];
    // The task is changed on a copy so that the picture is drawn with its constant in place of □.
    // Size and device scale must match the window's for the images to be equal.
    solved.task = ProblemTask::Plot; // the picture now shows y = 2/3 x
    QCOMPARE(f.form->CoursePicture->pixmap().toImage(),
             coursePicture(solved, TForm1::coursePicturePlace.size(), f.form->deviceScale()).toImage());

    f.press(f.form->Button7);
    QCOMPARE(f.form->CoursePicture->accessibleName(), QStringLiteral("y = □/x"));
    // At x = 2 the curve is at y = 3 and the earlier line at about 1.33, so black here can come
    // from the curve alone.
    QCOMPARE(f.pixel(580, onCurve(6, 580).y()), black); // (2, 3), on the curve alone
    // Column 630 is x = 4.5, where the line would be at y = 3 and the curve is at about 1.33:
    // black here would mean the old line was still drawn.
    QVERIFY(f.pixel(630, onLine(2.0 / 3, 630).y()) != black); // the last problem's line is gone
    QVERIFY(f.form->Edit1->text().isEmpty());                  // a new answer in an empty field
    QCOMPARE(f.form->Label3->kind(), GraphKind::Inverse);      // "y = [ ] /x", as the picture asks
    f.setFields(QStringLiteral("3/2"));
    f.press(f.form->Button1);
    // 3/2 is y/x at (2, 3), the rule for a line, so the hint recalls the product instead.
    QCOMPARE(f.form->CoursePoints->text(), QStringLiteral("反比例は x × y = a"));
    // The wrong answer is drawn as the kind of graph the problem has: a curve, at y = 0.75 for x =
    // 2.
    QCOMPARE(f.pixel(580, onCurve(1.5, 580).y()), magenta);
    f.setFields(QStringLiteral("6"));
    f.press(f.form->Button1);
    QCOMPARE(f.form->exercise().score, 2);

    f.press(f.form->Button7); // a problem to plot: no button, no graph until solved
    QVERIFY(!f.form->readingProblemOnShow());
    QVERIFY(!f.form->Button1->isVisible());
    QVERIFY(f.form->Label12->isVisible());
    // Both graphs must be absent: y = x, which the student has to plot, and the curve of the
    // problem before.
    QVERIFY(f.pixel(610, onLine(1, 610).y()) != black);
    QVERIFY(f.pixel(580, onCurve(6, 580).y()) != black); // the curve read before is gone
    // Clicks at (1, 1) and (3, 3) make up the two points asked for. As this is the last problem,
    // the label says おしまい.
    f.clickAt(560, onLine(1, 560).y());
    f.clickAt(600, onLine(1, 600).y());
    QCOMPARE(f.form->Label11->text(), QStringLiteral("おしまい"));
    // Two problems read and one plotted were reported through the same event.
    QCOMPARE(log->solved, 3);
    f.press(f.form->Button6);
    QCOMPARE(f.form->graphList().color[2], freeColor2); // the free exercise's entry as it was
}

// The window's own learning record: each answer an answered statement with
// what was typed, its exact value and why it was wrong; the class view names
// the constant read upside down. (tests/xapi_validate.sh runs the record
// this leaves through the validator.)
void TestReadProblem::answersRecordedAndReadBack()
{
    const QDir records(LearningRecord::defaultDataHome() + QStringLiteral("/zuvela/records"));
    // The folder may already hold records, so the names found beforehand are noted and taken out
    // of the later listing; what remains is this run's file.
    const QStringList before = records.entryList({QStringLiteral("*.jsonl")}, QDir::Files);
    {
        // The inner block destroys the window before the record is looked for, so nothing is still
        // writing to the file when it is read.
        FormFixture f;
        f.form->setCourse(parseCourse("title = \"読み取り\"\npoints = 2\n"
                                      "[[problem]]\ntask = \"read\"\na = \"1/2\"\n"
                                      "[[problem]]\na = 2\n"));
        f.press(f.form->Button4);
        // 2 is 1/2 upside down, and the second answer is the right one typed in full-width
        // characters.
        for (const char *typed : {"2", "０．５"}) {
            f.setFields(QString::fromUtf8(typed));
            QTest::keyClick(f.form->Edit1, Qt::Key_Return);
        }
        f.press(f.form->Button7);
        f.clickAt(560, onLine(2, 560).y());
        f.clickAt(600, onLine(2, 600).y());
        QCOMPARE(f.form->Label11->text(), QStringLiteral("おしまい"));
        f.press(f.form->Button6);
    }
    QStringList files = records.entryList({QStringLiteral("*.jsonl")}, QDir::Files);
    for (const QString &old : before)
        files.removeOne(old);
    QCOMPARE(files.size(), 1);
    QFile file(records.filePath(files.front()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    std::vector<QJsonObject> answers;
    // A blank piece, such as the one after a final newline, parses to an empty object; its verb id
    // is then an empty string and the line is passed over.
    for (const QByteArray &line : content.split('\n'))
        if (const QJsonObject s = QJsonDocument::fromJson(line).object(); s["verb"]["id"].toString().endsWith("answered"))
            answers.push_back(s);
    // A click on the problem to plot is recorded with the same verb as a typed answer, so the
    // count covers both. The checks below rely on the file keeping the order of events.
    QCOMPARE(answers.size(), 4u); // two answers, two clicks
    const QJsonObject wrong = answers[0].value("result").toObject(), right = answers[1].value("result").toObject();
    QCOMPARE(wrong.value("response").toString(), QStringLiteral("2"));
    QCOMPARE(wrong.value("success").toBool(), false);
    QCOMPARE(wrong.value("extensions")[extensionIri("mistake")].toString(), QStringLiteral("reciprocal"));
    QCOMPARE(wrong.value("extensions")[extensionIri("miss")].toString(), QStringLiteral("wrong-answer"));
    // The response keeps the characters as typed, full-width included, while the value next to it
    // is the exact number in lowest terms, 1/2.
    QCOMPARE(right.value("response").toString(), QStringLiteral("０．５"));
    QCOMPARE(right.value("extensions")[extensionIri("value")].toString(), QStringLiteral("1/2"));
    QCOMPARE(right.value("success").toBool(), true);
    QCOMPARE(answers[0].value("object")["definition"]["extensions"][extensionIri("task")].toString(), QStringLiteral("read"));

    // The same bytes now go through the class view's reader, which shows that what the window
    // writes can be read back.
    const AttemptReading reading = readAttempt(content);
    QVERIFY2(reading.record, qPrintable(reading.fault));
    const MissCounts &misses = reading.record->problems.at(0).misses;
    QCOMPARE(misses.total, 1);
    // With a total of 1, a single miss under Reciprocal means that nothing was counted under
    // another kind.
    QCOMPARE(misses.byKind[std::size_t(Misconception::Reciprocal)], 1);
    // The earlier miss does not keep the problem from counting as solved.
    QCOMPARE(reading.record->problems.at(0).state, ProblemState::Solved);
}

} // namespace tst_readproblem

ZUVELA_TEST_MAIN(tst_readproblem, TestReadProblem)
#include "tst_readproblem.moc"
