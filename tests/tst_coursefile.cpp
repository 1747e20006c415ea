// SPDX-License-Identifier: GPL-3.0-or-later
// PracticeCourse files: what a text loads to, or the exact fault it is told with.

#include "practice/coursefile.h"
#include "testprogram.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace tst_coursefile {

using namespace zuvela;

namespace {

PracticeCourse parse(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return parseCourse(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

QString problem(const QString &body)
{
    return QStringLiteral("[[problem]]\n") + body + QLatin1Char('\n');
}

} // namespace

class TestCourseFile : public QObject
{
    Q_OBJECT

private slots:
    void constants_data();
    void constants();
    void course_data();
    void course();
    void faults_data();
    void faults();
    void examplesLoad_data();
    void examplesLoad();
    void fileFaultsNameTheFile();
    void titleDefaultsToFileName();
};

// One problem's constant and interval, from the value as written to what the
// point check uses and what the picture shows.
void TestCourseFile::constants_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<double>("constant");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<QString>("interval");

    QTest::newRow("integer") << "a = 2" << 2.0 << "y = 2 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("one is x") << "a = 1" << 1.0 << "y = x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("minus one is -x") << "a = -1" << -1.0 << "y = -x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("float one is x") << "a = 1.0" << 1.0 << "y = x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("decimal") << "a = 0.2" << 0.2 << "y = 0.2 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("long decimal") << "a = -12.75" << -12.75 << "y = -12.75 x" << -13.0 << 13.0
                                  << "-13 ≦ x ≦ 13";
    QTest::newRow("decimal text") << "a = \"-1.5\"" << -1.5 << "y = -1.5 x" << -13.0 << 13.0
                                  << "-13 ≦ x ≦ 13";
    QTest::newRow("fraction") << "a = \"2/3\"" << 2.0 / 3 << "y = 2/3 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("negative fraction")
        << "a = \"-13/12\"" << -13.0 / 12 << "y = -13/12 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("fraction with blanks")
        << "a = \" 3 / 4 \"" << 0.75 << "y = 3/4 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("full-width fraction")
        << "a = \"２／３\"" << 2.0 / 3 << "y = 2/3 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("input method minus")
        << "a = \"ー１／２\"" << -0.5 << "y = -1/2 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("full-width decimal")
        << "a = \"０．２５\"" << 0.25 << "y = 0.25 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("interval") << "a = -2\nxmin = -6\nxmax = 6" << -2.0 << "y = -2 x" << -6.0 << 6.0
                              << "-6 ≦ x ≦ 6";
    QTest::newRow("interval of fractions")
        << "a = 3\nxmin = \"-1/2\"\nxmax = \"9/2\"" << 3.0 << "y = 3 x" << -0.5 << 4.5 << "-1/2 ≦ x ≦ 9/2";
    QTest::newRow("one end only") << "a = 2\nxmin = 0" << 2.0 << "y = 2 x" << 0.0 << 13.0 << "0 ≦ x ≦ 13";
    QTest::newRow("ends at the limits")
        << "a = 13\nxmin = -13\nxmax = 13.0" << 13.0 << "y = 13 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
}

void TestCourseFile::constants()
{
    QFETCH(QString, body);
    const PracticeCourse course = parse(problem(body));
    QCOMPARE(course.problems.size(), std::size_t(1));
    const CourseProblem &p = course.problems.front();
    QFETCH(double, constant);
    QCOMPARE(p.constant, constant); // bit for bit: the double nearest p/q
    QTEST(courseEquationText(p), "shown");
    QTEST(p.xmin, "xmin");
    QTEST(p.xmax, "xmax");
    QTEST(courseIntervalText(p), "interval");
    QCOMPARE(p.hasInterval, body.contains(QLatin1String("xm")));
}

void TestCourseFile::course_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("problems");

    QTest::newRow("defaults") << problem("a = 1") << "" << 5 << 1;
    QTest::newRow("title and points")
        << "title = \"分数\"\npoints = 3\n" + problem("a = 1") + problem("a = 2") << "分数" << 3 << 2;
    QTest::newRow("comments and blank lines")
        << "# 先生のメモ\n\ntitle = \"t\" # 題\n\n" + problem("a = 1 # 一問目") << "t" << 5 << 1;
    QTest::newRow("title's blanks simplified")
        << "title = \" 準備\\n運動 \"\n" + problem("a = 1") << "準備 運動" << 5 << 1;
    QTest::newRow("fewest points") << "points = 1\n" + problem("a = 1") << "" << 1 << 1;
    QTest::newRow("most points") << "points = 20\n" + problem("a = 1") << "" << 20 << 1;
    QTest::newRow("most problems") << "title = \"百\"\n" + problem("a = 2").repeated(100) << "百" << 5 << 100;
    QTest::newRow("byte order mark") << "\xEF\xBB\xBFtitle = \"t\"\n" + problem("a = 1") << "t" << 5 << 1;
}

void TestCourseFile::course()
{
    QFETCH(QString, text);
    const PracticeCourse course = parse(text);
    QTEST(course.title, "title");
    QTEST(course.points, "points");
    QTEST(int(course.problems.size()), "problems");
}

void TestCourseFile::faults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("detail");

    QTest::newRow("no problem") << "title = \"t\"\n" << 0 << 0 << "問題 [[problem]] が一つもありません";
    QTest::newRow("empty file") << "" << 0 << 0 << "問題 [[problem]] が一つもありません";
    QTest::newRow("problem not a table") << "problem = 3\n"
                                         << 1 << 11 << "問題は [[problem]] の表で書いてください";
    QTest::newRow("a missing") << "[[problem]]\na = 1\n[[problem]]\nxmin = 0\n"
                               << 3 << 1 << "2 番目の問題に a がありません";
    QTest::newRow("a a word") << "title = \"t\"\n[[problem]]\na = \"two\"\n"
                              << 3 << 5 << "a は数か分数で書いてください";
    QTest::newRow("a empty text") << problem("a = \"\"") << 2 << 5 << "a は数か分数で書いてください";
    QTest::newRow("a a boolean") << problem("a = true") << 2 << 5 << "a は数か分数で書いてください";
    QTest::newRow("a an array") << problem("a = [1, 2]") << 2 << 5 << "a は数か分数で書いてください";
    QTest::newRow("a too large") << problem("a = 14") << 2 << 5 << "a は -13 から 13 までの数にしてください";
    QTest::newRow("a huge integer") << problem("a = 9223372036854775807") << 2 << 5
                                    << "a は -13 から 13 までの数にしてください";
    QTest::newRow("a infinite") << problem("a = -inf") << 2 << 5 << "a は -13 から 13 までの数にしてください";
    QTest::newRow("a not a number") << problem("a = nan") << 2 << 5
                                    << "a は -13 から 13 までの数にしてください";
    QTest::newRow("a fraction too large")
        << problem("a = \"27/2\"") << 2 << 5 << "a は -13 から 13 までの数にしてください";
    QTest::newRow("zero denominator") << problem("a = \"1/0\"") << 2 << 5 << "a の分母が 0 です";
    QTest::newRow("fraction of decimals")
        << problem("a = \"1.5/2\"") << 2 << 5 << "a は数か分数で書いてください";
    QTest::newRow("double minus fraction")
        << problem("a = \"--1/2\"") << 2 << 5 << "a は数か分数で書いてください";
    QTest::newRow("decimal comma") << problem("a = \"0,5\"") << 2 << 5 << "a は数か分数で書いてください";
    QTest::newRow("xmin too small") << problem("a = 1\nxmin = -14") << 3 << 8
                                    << "xmin は -13 から 13 までの数にしてください";
    QTest::newRow("xmax a word") << problem("a = 1\nxmax = \"end\"") << 3 << 8
                                 << "xmax は数か分数で書いてください";
    QTest::newRow("empty interval") << problem("a = 1\nxmin = 2\nxmax = 2") << 1 << 1
                                    << "1 番目の問題の xmin は xmax より小さくしてください";
    QTest::newRow("reversed interval") << problem("a = 1") + problem("a = 1\nxmin = 5\nxmax = \"-5\"") << 3
                                       << 1 << "2 番目の問題の xmin は xmax より小さくしてください";
    QTest::newRow("unknown problem key") << problem("a = 1\nxmn = 0") << 3 << 1
                                         << "問題に xmn というキーは書けません（a、xmin、xmax のどれかです）";
    QTest::newRow("unknown key") << "titel = \"t\"\n" + problem("a = 1") << 1 << 1
                                 << "titel というキーは書けません（title、points、[[problem]] のどれかです）";
    QTest::newRow("title a number") << "title = 3\n" + problem("a = 1") << 1 << 9
                                    << "title は \"\" で囲んだ文字で書いてください";
    QTest::newRow("no points") << "points = 0\n" + problem("a = 1") << 1 << 10
                               << "points は 1 から 20 までの整数で書いてください";
    QTest::newRow("too many points") << "points = 21\n" + problem("a = 1") << 1 << 10
                                     << "points は 1 から 20 までの整数で書いてください";
    QTest::newRow("points a decimal")
        << "points = 2.5\n" + problem("a = 1") << 1 << 10 << "points は 1 から 20 までの整数で書いてください";
    QTest::newRow("too many problems")
        << problem("a = 1").repeated(101) << 201 << 1 << "問題は 100 個までです";
}

void TestCourseFile::faults()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, detail);
    try {
        parse(text);
        QFAIL("the course was read");
    } catch (const CourseError &error) {
        QCOMPARE(error.detail(), detail);
        QCOMPARE(error.line(), line);
        QCOMPARE(error.column(), column);
        QCOMPARE(error.text(),
                 line > 0 ? QStringLiteral("%1 行目 %2 列: %3").arg(line).arg(column).arg(detail) : detail);
    }
}

void TestCourseFile::examplesLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("problems");
    QTest::addColumn<bool>("intervals");

    QTest::newRow("fractions") << "fractions.zuvela"
                               << "分数の比例定数" << 5 << 5 << false;
    QTest::newRow("negatives") << "negatives.zuvela"
                               << "負の比例定数と変域" << 4 << 4 << true;
    QTest::newRow("warm-up") << "warmup.zuvela"
                             << "準備運動" << 3 << 3 << false;
}

void TestCourseFile::examplesLoad()
{
    QFETCH(QString, name);
    const PracticeCourse course = readCourseFile(QStringLiteral(ZUVELA_EXAMPLES "/") + name);
    QTEST(course.title, "title");
    QTEST(course.points, "points");
    QTEST(int(course.problems.size()), "problems");
    QFETCH(bool, intervals);
    for (const CourseProblem &p : course.problems)
        QCOMPARE(p.hasInterval, intervals);
}

// The error box names the file and the place; a file past a megabyte is
// refused before it is parsed, however good its start.
void TestCourseFile::fileFaultsNameTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    auto message = [](const QString &path) -> QString {
        try {
            readCourseFile(path);
        } catch (const AppError &error) {
            return error.text();
        }
        return {};
    };
    const QString bad = dir.filePath(QStringLiteral("bad.zuvela"));
    write(QStringLiteral("bad.zuvela"), "title = \"t\"\n[[problem]]\na = \"two\"\n");
    QCOMPARE(message(bad),
             QStringLiteral("コースファイル「%1」の 3 行目 5 列: a は数か分数で書いてください").arg(bad));

    const QString notToml = dir.filePath(QStringLiteral("notes.zuvela"));
    write(QStringLiteral("notes.zuvela"), "[[problem]]\na = 1\nこれはメモ\n");
    QVERIFY2(message(notToml).startsWith(
                 QStringLiteral("コースファイル「%1」の 3 行目 1 列: TOML の書き方に誤りがあります（")
                     .arg(notToml)),
             qPrintable(message(notToml)));

    const QString empty = dir.filePath(QStringLiteral("empty.zuvela"));
    write(QStringLiteral("empty.zuvela"), "");
    QCOMPARE(message(empty),
             QStringLiteral("コースファイル「%1」: 問題 [[problem]] が一つもありません").arg(empty));

    const QString missing = dir.filePath(QStringLiteral("missing.zuvela"));
    QCOMPARE(message(missing), QStringLiteral("コースファイル「%1」を開けません").arg(missing));
    QCOMPARE(message(dir.path()), QStringLiteral("コースファイル「%1」を開けません").arg(dir.path()));

    QByteArray padded = "[[problem]]\na = 1\n";
    write(QStringLiteral("exact.zuvela"), padded + QByteArray(maxCourseFileBytes - padded.size(), '\n'));
    QCOMPARE(readCourseFile(dir.filePath(QStringLiteral("exact.zuvela"))).problems.size(), std::size_t(1));
    const QString large = dir.filePath(QStringLiteral("large.zuvela"));
    write(QStringLiteral("large.zuvela"), padded + QByteArray(maxCourseFileBytes + 1 - padded.size(), '\n'));
    QCOMPARE(message(large),
             QStringLiteral("コースファイル「%1」は大きすぎます（1 MB までです）").arg(large));
}

void TestCourseFile::titleDefaultsToFileName()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("2組の復習.zuvela")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[[problem]]\na = 1\n");
    file.close();
    QCOMPARE(readCourseFile(file.fileName()).title, QStringLiteral("2組の復習"));
}

} // namespace tst_coursefile

ZUVELA_QTEST_GUILESS_MAIN(tst_coursefile, TestCourseFile)
#include "tst_coursefile.moc"
