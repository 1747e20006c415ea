// SPDX-License-Identifier: GPL-3.0-or-later
// The course editor's document without its window: the form's course written
// into a file's own lines and read back by the course reader, the reader's
// verdicts with their places, undo and redo.

#include "courseeditor/coursedocument.h"
#include "courseeditor/courseverdicts.h"
#include "testprogram.h"
#include "testsystem.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace tst_coursedocument {

using namespace zuvela;

namespace {

std::string_view viewOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

PracticeCourse readBack(const ComposedCourse &composed)
{
    const QByteArray bytes = composed.bytes();
    return parseCourse(viewOf(bytes));
}

CourseSource sourceOf(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return readCourseSource(viewOf(bytes));
}

/// A new course typed into the form: each problem "a|xmin|xmax", or
/// "a|xmin|xmax|inverse" for y = a/x, "a|xmin|xmax||read" for a problem to
/// read (a file's words for its kind and task).
CourseDocument typed(const QString &title, int points, const QString &results, const QStringList &problems)
{
    CourseDocument document;
    document.setTitle(title);
    document.setPoints(points);
    document.setResults(results);
    for (const QString &problem : problems) {
        const QStringList fields = problem.split(u'|');
        const int row = document.addProblem(int(document.draft().problems.size()) - 1);
        for (ProblemField f : problemFields)
            document.setField(row, f, fields.value(int(f)));
    }
    return document;
}

struct Expected
{
    double constant;
    QString a, xmin, xmax;
    bool interval;
};

} // namespace

class TestCourseDocument : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void textsRoundTrip();
    void fileReadIsWrittenAsItWas_data();
    void fileReadIsWrittenAsItWas();
    void commentsKept();
    void savedAgainWritesIntoTheSavedLines();
    void verdictsOfTheReader_data();
    void verdictsOfTheReader();
    void verdictsFollowTheTyping();
    void refusedForTheForm_data();
    void refusedForTheForm();
    void inlineProblemsWrittenAsTables();
    void undoAndRedo();
};

void TestCourseDocument::roundTrip_data()
{
    QTest::addColumn<QString>("problem"); // a|xmin|xmax as typed
    QTest::addColumn<double>("constant");
    QTest::addColumn<QString>("a"); // as the picture shows them
    QTest::addColumn<QString>("xmin");
    QTest::addColumn<QString>("xmax");
    QTest::addColumn<bool>("interval");
    QTest::newRow("whole number") << "2||" << 2.0 << "2" << "-13" << "13" << false;
    QTest::newRow("decimal with an interval") << "-1.5|-8|0" << -1.5 << "-1.5" << "-8" << "0" << true;
    QTest::newRow("fraction") << "2/3|-6|6" << 2.0 / 3 << "2/3" << "-6" << "6" << true;
    QTest::newRow("full-width fraction") << u"２／３||"_qs << 2.0 / 3 << "2/3" << "-13" << "13" << false;
    QTest::newRow("full-width minus, digits and interval")
        << u"－１／２|０|１２"_qs << -0.5 << "-1/2" << "0" << "12" << true;
    QTest::newRow("minus sign U+2212") << u"−3/4||"_qs << -0.75 << "-3/4" << "-13" << "13" << false;
    QTest::newRow("input method's long dash") << u"ー2||"_qs << -2.0 << "-2" << "-13" << "13" << false;
    QTest::newRow("full-width decimal") << u"１．５||"_qs << 1.5 << "1.5" << "-13" << "13" << false;
    QTest::newRow("ideographic spaces round it") << u"　2　||"_qs << 2.0 << "2" << "-13" << "13" << false;
    QTest::newRow("bare point") << ".5||" << 0.5 << "0.5" << "-13" << "13" << false;
    QTest::newRow("plus sign") << "+2||" << 2.0 << "2" << "-13" << "13" << false;
    QTest::newRow("exponent") << "1e-1||" << 0.1 << "0.1" << "-13" << "13" << false;
    QTest::newRow("unreduced fraction stays") << "4/6||" << 4.0 / 6 << "4/6" << "-13" << "13" << false;
    QTest::newRow("sign below the bar") << "2/-3||" << -2.0 / 3 << "-2/3" << "-13" << "13" << false;
    QTest::newRow("trailing zeros") << "1.50|-2.0|" << 1.5 << "1.5" << "-2" << "13" << true;
    QTest::newRow("fraction ends") << "1|-13/2|１３／２" << 1.0 << "1" << "-13/2" << "13/2" << true;
    QTest::newRow("only xmax given") << "1||5" << 1.0 << "1" << "-13" << "5" << true;
}

// A course typed into the form, saved and read by the course reader, is the
// course the form shows; and read back into the form, it is as typed.
void TestCourseDocument::roundTrip()
{
    QFETCH(QString, problem);
    QFETCH(double, constant);
    QFETCH(QString, a);
    QFETCH(QString, xmin);
    QFETCH(QString, xmax);
    QFETCH(bool, interval);
    const CourseDocument document = typed(QStringLiteral("往復"), 3, {}, {problem, QStringLiteral("1||")});
    const ComposedCourse composed = document.compose();
    const PracticeCourse course = readBack(composed);
    QCOMPARE(course.title, QStringLiteral("往復"));
    QCOMPARE(course.points, 3);
    QCOMPARE(course.problems.size(), std::size_t(2));
    const CourseProblem &p = course.problems.front();
    QCOMPARE(p.constant, constant);
    QCOMPARE(p.constantText, a);
    QCOMPARE(p.xminText, xmin);
    QCOMPARE(p.xmaxText, xmax);
    QCOMPARE(p.hasInterval, interval);

    const CourseSource reopened = readCourseSource(viewOf(composed.bytes()));
    QCOMPARE(reopened.read.problems.size(), std::size_t(2));
    QVERIFY(reopened.read.problems.front().sameValues(document.draft().problems.front()));
    QCOMPARE(reopened.read.title, document.draft().title);
}

// Titles and folders with what TOML must escape come back as typed.
void TestCourseDocument::textsRoundTrip()
{
    const QString title = QStringLiteral("「比例」\"引用\" \\ 記号\t# でない");
    const QString results = QStringLiteral("~/提出/2年1組 \"A\"");
    const CourseDocument document = typed(title, 20, results, {QStringLiteral("1||")});
    const PracticeCourse course = readBack(document.compose());
    QCOMPARE(course.title, QStringLiteral("「比例」\"引用\" \\ 記号 # でない")); // the reader's blanks
    QCOMPARE(course.points, 20);
    QCOMPARE(course.resultsFolder, results);
    const CourseSource reopened = readCourseSource(viewOf(document.compose().bytes()));
    QCOMPARE(reopened.read.title, title);
    QCOMPARE(reopened.read.results, results);
}

void TestCourseDocument::fileReadIsWrittenAsItWas_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const QString &name : QDir(QStringLiteral(ZUVELA_EXAMPLES)).entryList({QStringLiteral("*.zuvela")})) {
        QFile file(QStringLiteral(ZUVELA_EXAMPLES "/") + name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(QStringLiteral("example ") + name)) << file.readAll();
    }
    QTest::newRow("CR LF lines") << QByteArray("title = \"t\" # c\r\n\r\n[[problem]]\r\na = 1\r\n");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFtitle = \"t\"\n[[problem]]\na = 1\n");
    QTest::newRow("no newline at the end") << QByteArray("[[problem]]\na = \"2/3\"");
    QTest::newRow("indented, tabs, no blank lines")
        << QByteArray("\ttitle=\"t\"\n[[problem]]\n  a=2\t# two\n\txmin =-1\n[[problem]]\na=1\n");
    QTest::newRow("multi-line string value") << QByteArray("[[problem]]\na = \"\"\"\n2/3\"\"\"\nxmin = 0\n");
    QTest::newRow("values the reader refuses") << QByteArray("points = 30\n[[problem]]\na = 0\nxmin = true\n");
    QTest::newRow("emoji before a comment") << QByteArray("title = \"😀 x\" # 😀\n[[problem]]\na = 1\n");
    QTest::newRow("curves and lines, commented")
        << QByteArray("# 反比例\n[[problem]]\nkind = \"inverse\"  # 双曲線\na = 6\nxmin = 1\nxmax = 6\n\n"
                      "[[problem]]\na = 2\n\n[[problem]]\na = -6\nkind = 'inverse'\n");
    QTest::newRow("proportion written out") << QByteArray("[[problem]]\nkind = \"proportion\" # 比例\na = 2\n");
    QTest::newRow("a kind the reader refuses") << QByteArray("[[problem]]\na = 6\nkind = \"hyperbola\"\n");
    QTest::newRow("problems to read among ones to plot, commented")
        << QByteArray("# 読み取り\n[[problem]]\ntask = \"read\"  # グラフから\na = \"2/3\"\nxmin = 0\n\n"
                      "[[problem]]\na = 2\n\n[[problem]]\na = -6\nkind = 'inverse'\ntask = 'read' # 曲線\n");
    QTest::newRow("plot written out") << QByteArray("[[problem]]\ntask = \"plot\" # 点を打つ\na = 2\n");
    QTest::newRow("a task the reader refuses") << QByteArray("[[problem]]\na = 6\ntask = \"graph\"\n");
    QTest::newRow("a problem to read the reader refuses")
        << QByteArray("[[problem]]\ntask = \"read\"\na = 0.67\n");
}

// A file opened and saved without a change is the same file, byte for byte.
void TestCourseDocument::fileReadIsWrittenAsItWas()
{
    QFETCH(QByteArray, bytes);
    CourseSource source = readCourseSource(viewOf(bytes));
    const bool rewritesPoints = source.pointsUnreadable;
    const CourseDocument document(std::move(source));
    const QByteArray written = document.compose().bytes();
    if (rewritesPoints)
        QVERIFY2(written.startsWith("points = 5\n"), written.constData());
    else
        QCOMPARE(written, bytes);
}

// The teacher's comments, blank lines and forms stay where they were; what
// the form changed is written into the lines that held it.
void TestCourseDocument::commentsKept()
{
    const QString handWritten = QStringLiteral(R"(# 手書きのコース
title = "手書き"   # 題名
points = 3

# 一問目: 整数
[[problem]]
a = 2        # 傾き
xmin = -6    # 左
xmax = 6     # 右

# 二問目は消す
[[problem]]
a = "1/2"

# 三問目: 分数
[[problem]]
a = "２／３"  # 全角
)");
    CourseDocument document(sourceOf(handWritten));
    document.setTitle(QStringLiteral("手書きの練習"));
    document.setField(0, ProblemField::A, QStringLiteral("-2"));
    document.setField(0, ProblemField::Xmax, QString());
    document.setField(2, ProblemField::Xmin, QStringLiteral("0"));
    document.deleteProblem(1);
    QCOMPARE(document.moveProblem(1, -1), 0);
    const int added = document.addProblem(1);
    document.setField(added, ProblemField::A, QStringLiteral("3/4"));

    const ComposedCourse composed = document.compose();
    QCOMPARE(composed.text(), QStringLiteral(R"(# 手書きのコース
title = "手書きの練習"   # 題名
points = 3

# 三問目: 分数
[[problem]]
a = "２／３"  # 全角
xmin = 0

# 一問目: 整数
[[problem]]
a = -2        # 傾き
xmin = -6    # 左
# 右

[[problem]]
a = "3/4"
)"));
    const PracticeCourse course = readBack(composed);
    QCOMPARE(course.problems.size(), std::size_t(3));
    QCOMPARE(course.problems[0].constantText, QStringLiteral("2/3"));
    QCOMPARE(course.problems[0].xminText, QStringLiteral("0"));
    QCOMPARE(course.problems[1].constant, -2.0);
    QCOMPARE(course.problems[1].xmaxText, QStringLiteral("13"));
    QCOMPARE(course.problems[2].constantText, QStringLiteral("3/4"));
}

// Once saved, the file's lines are the saved ones: a second save writes into
// them, problems keep their comments through moves, and undoing past the
// save brings a deleted problem back as a new one.
void TestCourseDocument::savedAgainWritesIntoTheSavedLines()
{
    CourseDocument document(sourceOf(QStringLiteral("[[problem]]\na = 1 # one\n\n# two\n[[problem]]\na = 2\n")));
    document.setField(1, ProblemField::A, QStringLiteral("5/2"));
    document.moveProblem(1, -1);
    QByteArray saved = document.compose().bytes();
    document.markSaved(readCourseSource(viewOf(saved)));
    QVERIFY(!document.isModified());
    QCOMPARE(document.compose().bytes(), saved);
    QCOMPARE(saved, QByteArray("# two\n[[problem]]\na = \"5/2\"\n\n[[problem]]\na = 1 # one\n"));

    document.setField(1, ProblemField::Xmax, QStringLiteral("4"));
    document.moveProblem(1, -1);
    QCOMPARE(document.compose().text(),
             QStringLiteral("[[problem]]\na = 1 # one\nxmax = 4\n\n# two\n[[problem]]\na = \"5/2\"\n"));
    saved = document.compose().bytes();
    document.markSaved(readCourseSource(viewOf(saved)));
    document.deleteProblem(0);
    saved = document.compose().bytes();
    document.markSaved(readCourseSource(viewOf(saved)));
    QCOMPARE(saved, QByteArray("# two\n[[problem]]\na = \"5/2\"\n"));
    QVERIFY(document.undo() >= 0);
    QVERIFY(document.isModified());
    QCOMPARE(document.compose().text(),
             QStringLiteral("[[problem]]\na = 1\nxmax = 4\n\n# two\n[[problem]]\na = \"5/2\"\n"));
}

void TestCourseDocument::verdictsOfTheReader_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("results");
    QTest::addColumn<QStringList>("problems"); // a|xmin|xmax
    QTest::addColumn<int>("row");              // the problem told, -1 for the course
    QTest::addColumn<int>("severity");         // Severity, or -1 for no verdict at all
    QTest::addColumn<QString>("detail");       // the words it begins with
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    const auto error = int(Severity::Error);
    const auto warning = int(Severity::Warning);
    const QString t = QStringLiteral("t");
    // A new course is written: 1 title, 2 points, 3 (results or blank), then
    // each problem: [[problem]], a, xmin, xmax, and a blank line after.
    QTest::newRow("a not a number") << t << 2 << "" << QStringList{"two||"} << 0 << error
                                    << "a は数か分数で書いてください" << 5 << 5;
    QTest::newRow("a not given") << t << 2 << "" << QStringList{"|0|5"} << 0 << error
                                 << "1 番目の問題に a がありません" << 4 << 1;
    QTest::newRow("a zero") << t << 2 << "" << QStringList{"0||"} << 0 << error << "a を 0 にはできません" << 5
                            << 5;
    QTest::newRow("a beyond the plane") << t << 2 << "" << QStringList{"14||"} << 0 << error
                                        << "a は -13 から 13 までの数にしてください" << 5 << 5;
    QTest::newRow("a fraction beyond the plane") << t << 2 << "" << QStringList{"27/2||"} << 0 << error
                                                 << "a は -13 から 13 までの数にしてください" << 5 << 5;
    QTest::newRow("denominator zero") << t << 2 << "" << QStringList{"1/0||"} << 0 << error
                                      << "a の分母が 0 です" << 5 << 5;
    QTest::newRow("too long for the picture") << t << 2 << "" << QStringList{"0.12345678||"} << 0 << error
                                              << "a の 0.12345678 は長すぎて" << 5 << 5;
    QTest::newRow("exponent too long for the picture") << t << 2 << "" << QStringList{"1e-9||"} << 0 << error
                                                       << "a の 0.000000001 は長すぎて" << 5 << 5;
    QTest::newRow("xmin not a number") << t << 2 << "" << QStringList{"1|abc|"} << 0 << error
                                       << "xmin は数か分数で書いてください" << 6 << 8;
    QTest::newRow("xmax beyond the plane") << t << 2 << "" << QStringList{"1||20"} << 0 << error
                                           << "xmax は -13 から 13 までの数にしてください" << 6 << 8;
    QTest::newRow("xmin not below xmax") << t << 2 << "" << QStringList{"1|5|5"} << 0 << error
                                         << "1 番目の問題の xmin は xmax より小さくしてください" << 4 << 1;
    QTest::newRow("cannot be solved") << t << 2 << "" << QStringList{"3|5|10"} << 0 << error
                                      << "1 番目の問題のグラフには、数えられる点が 0 個しかありません" << 4 << 1;
    QTest::newRow("second problem: its own line") << t << 2 << "" << QStringList{"1||", "0||"} << 1 << error
                                                  << "a を 0 にはできません" << 8 << 5;
    QTest::newRow("second problem: its own number") << t << 2 << "" << QStringList{"1||", "3|5|10"} << 1
                                                    << error << "2 番目の問題のグラフには" << 7 << 1;
    // A folder is named as the system names one: from / here, from a drive
    // or a server on Windows.
    QTest::newRow("results relative") << t << 2 << "提出" << QStringList{"1||"} << -1 << error
                                      << (zuvela::test::onWindows() ? "results は Z:\\ のようなドライブか"
                                                      : "results は / で始まるフォルダーのパスか")
                                      << 3 << 11;
    QTest::newRow("results through ..") << t << 2 << (zuvela::test::onWindows() ? "Z:\\srv\\..\\x" : "/srv/../x")
                                        << QStringList{"1||"} << -1 << error
                                        << "results のパスに制御文字や . と .. は書けません" << 3 << 11;
    QTest::newRow("no problem") << t << 2 << "" << QStringList{} << -1 << error
                                << "問題 [[problem]] が一つもありません" << 0 << 0;
    QStringList many;
    for (int i = 0; i <= maxCourseProblems; ++i)
        many << QStringLiteral("%1||").arg(i % 13 + 1);
    QTest::newRow("a problem past the hundredth") << t << 2 << "" << many << maxCourseProblems << error
                                                  << "問題は 100 個までです" << 4 + 3 * maxCourseProblems << 1;
    // Warnings: the file is saved, and a student meets them.
    QTest::newRow("no title") << "" << 2 << "" << QStringList{"1||"} << -1 << warning
                              << "題名がありません。ファイルの名前が題名になります" << 0 << 0;
    QTest::newRow("few points fit the interval") << t << 2 << "" << QStringList{"0.5|0|0.9"} << 0 << warning
                                                 << "この変域で数えられる点: 3 個（一問 2 点）" << 4 << 1;
    QTest::newRow("twice the points fit: nothing told") << t << 2 << "" << QStringList{"1|12|13"} << 0 << -1
                                                        << "" << 0 << 0;
    QTest::newRow("unreduced fraction") << t << 2 << "" << QStringList{"4/6||"} << 0 << warning
                                        << "a の 4/6 は約分されずに" << 5 << 5;
    QTest::newRow("unreduced interval end") << t << 2 << "" << QStringList{"1|-26/4|"} << 0 << warning
                                            << "xmin の -26/4 は約分されずに" << 6 << 8;
    QTest::newRow("the same problem twice") << t << 2 << "" << QStringList{"2||", u"２||"_qs} << 1 << warning
                                            << "1 番目の問題と同じです" << 7 << 1;
    // y = a/x: its points are the curve's (a curve's problem is written with
    // its kind first: [[problem]], kind, a, xmin, xmax).
    QTest::newRow("line of few points: solvable") << t << 4 << "" << QStringList{"1|12|13"} << 0 << warning
                                                  << "この変域で数えられる点: 4 個（一問 4 点）" << 4 << 1;
    QTest::newRow("the curve there: unsolvable") << t << 4 << "" << QStringList{"1|12|13|inverse"} << 0 << error
                                                 << "1 番目の問題のグラフには、数えられる点が 3 個しかありません"
                                                 << 4 << 1;
    QTest::newRow("twice the points on the line, not on the curve")
        << t << 2 << "" << QStringList{"1|12|13|inverse"} << 0 << warning
        << "この変域で数えられる点: 3 個（一問 2 点）" << 4 << 1;
    QTest::newRow("few points on the line") << t << 4 << "" << QStringList{"12|1|2"} << 0 << warning
                                            << "この変域で数えられる点: 4 個（一問 4 点）" << 4 << 1;
    QTest::newRow("many on the curve: nothing told") << t << 4 << "" << QStringList{"12|1|2|inverse"} << 0 << -1
                                                     << "" << 0 << 0;
    QTest::newRow("a line and the curve of one a: nothing told")
        << t << 2 << "" << QStringList{"6|0|2", "6|1|6|inverse"} << 1 << -1 << "" << 0 << 0; // all on the plane
    QTest::newRow("the same curve twice") << t << 2 << "" << QStringList{"6|||inverse", u"６|||inverse"_qs} << 1
                                          << warning << "1 番目の問題と同じです" << 8 << 1;
    QTest::newRow("unreduced fraction of a curve") << t << 2 << "" << QStringList{"4/6|||inverse"} << 0 << warning
                                                   << "a の 4/6 は約分されずに" << 6 << 5;
    QTest::newRow("a zero of a curve") << t << 2 << "" << QStringList{"0|||inverse"} << 0 << error
                                       << "a を 0 にはできません" << 6 << 5;
    // Problems to read: [[problem]], kind, task, a, xmin, xmax. The reader
    // refuses a graph to read through no point of whole x and y, at its
    // [[problem]] line, and counts no points for it.
    QTest::newRow("a rounded decimal to read") << t << 2 << "" << QStringList{"0.67||||read"} << 0 << error
                                               << "1 番目の問題は式を読み取る問題ですが" << 4 << 1;
    QTest::newRow("the same decimal to plot: nothing told") << t << 2 << "" << QStringList{"0.67||"} << 0 << -1
                                                            << "" << 0 << 0;
    QTest::newRow("a curve to read that no whole x makes whole")
        << t << 2 << "" << QStringList{"2||", "3/2|||inverse|read"} << 1 << error
        << "2 番目の問題は式を読み取る問題ですが" << 7 << 1;
    QTest::newRow("an interval to read that holds no whole point")
        << t << 2 << "" << QStringList{"2/3|1|2||read"} << 0 << error << "1 番目の問題は式を読み取る問題ですが" << 4
        << 1;
    QTest::newRow("read from (12, 12): its few points not counted")
        << t << 4 << "" << QStringList{"1|12|13||read"} << 0 << -1 << "" << 0 << 0;
    QTest::newRow("read: fewer points than the course asks for")
        << t << 20 << "" << QStringList{"1|12|13||read"} << 0 << -1 << "" << 0 << 0;
    QTest::newRow("one a to plot and to read: nothing told")
        << t << 2 << "" << QStringList{"2|0|7", "2|0|7||read"} << 1 << -1 << "" << 0 << 0; // all on the plane
    QTest::newRow("the same problem to read twice")
        << t << 2 << "" << QStringList{"2||||read", u"２||||read"_qs} << 1 << warning << "1 番目の問題と同じです" << 8
        << 1;
    QTest::newRow("a task the reader refuses") << t << 2 << "" << QStringList{"2||||graph"} << 0 << error
                                               << "task は \"plot\"" << 5 << 8;
}

// Each rule of the reader is told as the reader tells it, at the place in the
// saved file where the reader finds it; an error stops the saving, a
// warning does not.
void TestCourseDocument::verdictsOfTheReader()
{
    QFETCH(QString, title);
    QFETCH(int, points);
    QFETCH(QString, results);
    QFETCH(QStringList, problems);
    QFETCH(int, row);
    QFETCH(int, severity);
    QFETCH(QString, detail);
    QFETCH(int, line);
    QFETCH(int, column);
    const CourseDocument document = typed(title, points, results, problems);
    const ComposedCourse composed = document.compose();
    CourseJudge judge;
    const CourseVerdicts verdicts = judge.judge(composed, document.draft());
    QCOMPARE(verdicts.problems.size(), std::size_t(problems.size()));
    if (severity < 0) {
        QVERIFY(verdicts.all().empty());
        QVERIFY(verdicts.course);
        return;
    }
    std::vector<Verdict> told = row >= 0 ? verdicts.problems[std::size_t(row)].verdicts : verdicts.header;
    if (row < 0)
        told.insert(told.end(), verdicts.file.begin(), verdicts.file.end());
    const auto found = std::find_if(told.begin(), told.end(), [&](const Verdict &v) {
        return v.detail.startsWith(detail);
    });
    QStringList all;
    for (const Verdict &v : verdicts.all())
        all << v.text();
    QVERIFY2(found != told.end(), qPrintable(all.join(u'\n')));
    QCOMPARE(int(found->severity), severity);
    QCOMPARE(found->place, (Place{line, column}));
    QCOMPARE(verdicts.hasErrors(), severity == int(Severity::Error));
    QCOMPARE(bool(verdicts.course), severity != int(Severity::Error));
    if (severity == int(Severity::Error)) {
        // The reader reading the whole file says the same, at the same place.
        try {
            readBack(composed);
            QFAIL("the reader read the file");
        } catch (const CourseError &error) {
            QCOMPARE(error.detail(), found->detail);
            QCOMPARE(error.line(), line);
            QCOMPARE(error.column(), column);
        }
    }
}

// A problem typed into is judged again, the others as they were.
void TestCourseDocument::verdictsFollowTheTyping()
{
    CourseDocument document = typed(QStringLiteral("t"), 2, {}, {QStringLiteral("2|0|7"), QStringLiteral("1|0|7")});
    CourseJudge judge;
    QVERIFY(judge.judge(document.compose(), document.draft()).all().empty());
    QStringList said;
    for (const QString &typing : {QStringLiteral("2"), QStringLiteral("2/"), QStringLiteral("2/3")}) {
        document.setField(1, ProblemField::A, typing);
        const CourseVerdicts verdicts = judge.judge(document.compose(), document.draft());
        QVERIFY(verdicts.problems[0].verdicts.empty());
        said << (verdicts.problems[1].verdicts.empty() ? QString() : verdicts.problems[1].verdicts[0].text());
    }
    // The intervals keep the lines on the plane (nothing else told); two lines each.
    QCOMPARE(said, (QStringList{QStringLiteral("9 行目 1 列: 1 番目の問題と同じです"),
                                QStringLiteral("10 行目 5 列: a は数か分数で書いてください"), QString()}));
}

void TestCourseDocument::refusedForTheForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<int>("line");
    // A key with a value of its own is mended (tst_editoropen); a table under
    // an unknown key has lines that would fall to the table above it.
    QTest::newRow("a table under a key the reader does not know")
        << QByteArray("[extra]\nx = 1\n[[problem]]\na = 1\n") << "extra というキーはエディターで扱えません" << 1;
    QTest::newRow("a table under a key in a problem") << QByteArray("[[problem]]\na = 1\n[problem.extra]\nx = 2\n")
                                        << "問題の extra というキーはエディターで扱えません" << 3;
    QTest::newRow("not TOML, in the reader's words")
        << QByteArray("[[problem]]\na = \"1\n") << "文字を囲む引用符（\"）が閉じていません" << 2;
    QTest::newRow("a problem not a table") << QByteArray("problem = 3\n")
                                           << "問題は [[problem]] の表で書いてください" << 1;
    // 比例のグラフの練習 in Shift_JIS, as bytes: Qt has the encoding only
    // where it is built with ICU, as on Linux but not on Windows.
    QTest::newRow("Shift_JIS, in the reader's words")
        << QByteArray("title = \"\x94\xe4\x97\xe1\x82\xcc\x83\x4f\x83\x89\x83\x74\x82\xcc\x97\xfb\x8f\x4b\"\n"
                      "[[problem]]\na = 1\n")
        << "Shift_JIS で保存されています" << 0;
}

// What the form cannot hold is refused when the file is opened, with its place.
void TestCourseDocument::refusedForTheForm()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detail);
    QFETCH(int, line);
    try {
        readCourseSource(viewOf(bytes));
        QFAIL("the file was read");
    } catch (const CourseError &error) {
        QVERIFY2(error.detail().startsWith(detail), qPrintable(error.text()));
        QCOMPARE(error.line(), line);
    }
}

// Problems written as an inline array are read, and written as [[problem]]
// tables that the reader reads to the same course.
void TestCourseDocument::inlineProblemsWrittenAsTables()
{
    const QString text = QStringLiteral("title = \"t\"\nproblem = [{a = 1}, {a = \"2/3\", xmin = 0}]\n");
    const CourseSource source = sourceOf(text);
    QVERIFY(!source.keepsLayout);
    const CourseDocument document(source);
    const ComposedCourse composed = document.compose();
    QVERIFY(composed.text().contains(QStringLiteral("[[problem]]\na = \"2/3\"\nxmin = 0\n")));
    CourseJudge judge;
    const CourseVerdicts verdicts = judge.judge(composed, document.draft());
    QCOMPARE(verdicts.file.size(), std::size_t(1)); // told, and saved all the same
    QCOMPARE(verdicts.file.front().severity, Severity::Warning);
    QVERIFY(verdicts.file.front().detail.contains(QStringLiteral("コメントは残りません")));
    QVERIFY(verdicts.course);
    const PracticeCourse before = parseCourse(viewOf(text.toUtf8()));
    const PracticeCourse after = readBack(composed);
    QCOMPARE(after.title, before.title);
    QCOMPARE(after.problems.size(), before.problems.size());
    QCOMPARE(after.problems[1].constantText, before.problems[1].constantText);
    QCOMPARE(after.problems[1].xminText, before.problems[1].xminText);
}

// Typing into one field is one edit; undo and redo walk the edits, and the
// document is unmodified again where it was saved.
void TestCourseDocument::undoAndRedo()
{
    CourseDocument document(sourceOf(QStringLiteral("title = \"t\"\n[[problem]]\na = 1\n")));
    QVERIFY(!document.canUndo());
    for (const QString &title : {QStringLiteral("t2"), QStringLiteral("t23")})
        document.setTitle(title);
    const int row = document.addProblem(0);
    QCOMPARE(row, 1);
    for (const QString &a : {QStringLiteral("2"), QStringLiteral("2/"), QStringLiteral("2/5")})
        document.setField(row, ProblemField::A, a);
    document.moveProblem(row, -1);
    QVERIFY(document.isModified());

    QCOMPARE(document.undo(), 0); // the move
    QCOMPARE(document.draft().problems[1].a, QStringLiteral("2/5"));
    QCOMPARE(document.undo(), 1); // the typing, at once
    QCOMPARE(document.draft().problems[1].a, QString());
    QCOMPARE(document.undo(), 0); // the problem added: the last row left
    QCOMPARE(document.draft().problems.size(), std::size_t(1));
    QCOMPARE(document.undo(), -1); // the title, typed in two steps
    QCOMPARE(document.draft().title, QStringLiteral("t"));
    QVERIFY(!document.canUndo());
    QVERIFY(!document.isModified());

    QCOMPARE(document.redo(), -1);
    QCOMPARE(document.draft().title, QStringLiteral("t23"));
    QCOMPARE(document.redo(), 1);
    QCOMPARE(document.redo(), 1);
    QCOMPARE(document.redo(), 0); // the move: the problem's new row
    document.deleteProblem(1);
    QCOMPARE(document.undo(), 1);
    QCOMPARE(document.redo(), 0); // the deleted row gone: the last one left
    document.setTitle(QStringLiteral("新しい"));
    QVERIFY(!document.canRedo()); // an edit ends what could be redone
    QCOMPARE(document.draft().problems.size(), std::size_t(1));
}

} // namespace tst_coursedocument

ZUVELA_QTEST_GUILESS_MAIN(tst_coursedocument, TestCourseDocument)
#include "tst_coursedocument.moc"
