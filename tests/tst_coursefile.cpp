// SPDX-License-Identifier: GPL-3.0-or-later
// PracticeCourse files: what a text loads to, or the exact fault it is told with.

#include "practice/coursefile.h"
#include "practice/resultsfolder.h"
#include "testprogram.h"
#include "testsystem.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace tst_coursefile {

using namespace zuvela;
using namespace zuvela::test;

namespace {

// Feeds course texts, as strings, raw bytes or files on disk, to the course reader and compares
// the loaded fields or the message, line and column of the fault. parse and parseBytes hand a text
// to parseCourse, whose faults arrive as CourseError; readCourseFile is used where the path
// matters, and its messages, caught as AppError, name the file. Most tests are tables of rows, so
// a new rule usually needs just a new row. Messages are compared by their wording, so a change to
// the reader's Japanese text has to be made here as well.
PracticeCourse parse(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return parseCourse(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// Takes bytes that a QString could not carry unchanged, such as Shift_JIS. The size is passed
// explicitly because the UTF-16 rows contain zero bytes, which would end a C string early.
PracticeCourse parseBytes(const QByteArray &bytes)
{
    return parseCourse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

QString problem(const QString &body)
{
    return QStringLiteral("[[problem]]\n") + body + QLatin1Char('\n');
}

// The message readCourseFile gives for `path`, or an empty one when it reads it.
QString fileMessage(const QString &path)
{
    try {
        // The course itself is dropped, since the message is what counts. An exception that is no
        // AppError is not caught here and reaches QTest.
        readCourseFile(path);
    } catch (const AppError &error) {
        return error.text();
    }
    return {};
}

// A failing check in this helper marks the test as failed but returns from the helper alone; the
// calling test goes on. The file is closed when the function returns, so the reader finds all its
// bytes.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A small valid course with Japanese in its title. The encoding rows convert it, and the file
// without read permission holds it, so neither can fail because of its content.
const QString goodCourse = QStringLiteral("title = \"比例\"\n[[problem]]\na = 1\n");

/// Where a path of this system starts, for the rows that need an absolute one.
QString absoluteStart()
{
    // Put before "/srv/class" this gives "Z:/srv/class" on Windows and leaves the path alone
    // elsewhere, so the same rows reach the rule on dots and control characters on either system.
    return onWindows() ? QStringLiteral("Z:") : QString();
}

/// What the reader says of a class folder that is no folder's path here.
QString notAFolderPath()
{
    // The reader words this message by the system it runs on, so the expected text has to be
    // chosen in the same way.
    return onWindows()
               ? QStringLiteral("results は Z:\\ のようなドライブか \\\\サーバー\\共有 で始まるフォルダーの"
                                "パスか、~/ で始まるホームの中のパスで書いてください")
               : QStringLiteral("results は / で始まるフォルダーのパスか、~/ で始まるホームの中のパスで"
                                "書いてください");
}

/// `text` as a TOML string, written as it is read.
QString tomlString(const QString &text)
{
    // Lets the paths of resultsFolderForms arrive as they stand in the table: Z:\2年1組 is written
    // as "Z:\\2年1組", and the parser turns the pair back into one backslash.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"')
            quoted += u'\\';
        if (c.category() == QChar::Other_Control)
            quoted += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QChar(u'0'));
        else
            quoted += c;
    }
    return quoted + u'"';
}

} // namespace

// The class has no members to share. Tests that need files make a temporary folder inside the test
// function, so each row starts with a fresh one.
class TestCourseFile : public QObject
{
    Q_OBJECT

private slots:
    void constants_data();
    void constants();
    void course_data();
    void course();
    void resultsFolder_data();
    void resultsFolder();
    void resultsFolderForms_data();
    void resultsFolderForms();
    void faults_data();
    void faults();
    void tomlFaults_data();
    void tomlFaults();
    void encodings_data();
    void encodings();
    void examplesLoad_data();
    void examplesLoad();
    void examplesAllListed();
    void fileFaultsNameTheFile();
    void notAFile_data();
    void notAFile();
    void titleDefaultsToFileName_data();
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

    // Without xmin and xmax the interval is the whole range, -13 to 13, and the text still names
    // it; that none was written is kept in hasInterval.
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
    // The long-vowel mark ー, which a Japanese input method gives for the minus key, is read as a
    // minus and shown as a plain one.
    QTest::newRow("input method minus")
        << "a = \"ー１／２\"" << -0.5 << "y = -1/2 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("full-width decimal")
        << "a = \"０．２５\"" << 0.25 << "y = 0.25 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("interval") << "a = -2\nxmin = -6\nxmax = 6" << -2.0 << "y = -2 x" << -6.0 << 6.0
                              << "-6 ≦ x ≦ 6";
    QTest::newRow("interval of fractions")
        << "a = 3\nxmin = \"-1/2\"\nxmax = \"9/2\"" << 3.0 << "y = 3 x" << -0.5 << 4.5 << "-1/2 ≦ x ≦ 9/2";
    // A missing end is filled in by itself: xmin = 0 alone gives 0 to 13.
    QTest::newRow("one end only") << "a = 2\nxmin = 0" << 2.0 << "y = 2 x" << 0.0 << 13.0 << "0 ≦ x ≦ 13";
    // Other ways of writing a number, shown in the one plain form.
    QTest::newRow("plus sign") << "a = \"+2\"" << 2.0 << "y = 2 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("point without decimals")
        << "a = \"2.\"" << 2.0 << "y = 2 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("one with zeros is x")
        << "a = \"1.00\"" << 1.0 << "y = x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("point first") << "a = \"-.5\"" << -0.5 << "y = -0.5 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    QTest::newRow("exponent") << "a = \"1e-1\"" << 0.1 << "y = 0.1 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    // The picture shows no exponents: 0.00001 stays in decimals, and xmin = 1e1 becomes 10.
    QTest::newRow("small float") << "a = 0.00001\nxmin = 1e1" << 0.00001 << "y = 0.00001 x" << 10.0 << 13.0
                                 << "10 ≦ x ≦ 13";
    // A denominator of 1 is dropped from the shown form, so 13/1 reads 13.
    QTest::newRow("denominator one") << "a = \"13/1\"" << 13.0 << "y = 13 x" << -13.0 << 13.0
                                     << "-13 ≦ x ≦ 13";
    // The minus moves from the denominator to the front, so 2/-3 is shown as -2/3. Plus signs go,
    // and .5 gets its leading zero.
    QTest::newRow("minus below the bar") << "a = \"2/-3\"\nxmin = \"+.5\"\nxmax = \"+9/2\"" << -2.0 / 3
                                         << "y = -2/3 x" << 0.5 << 4.5 << "0.5 ≦ x ≦ 9/2";
    // The fraction is shown as the teacher wrote it, 4/6 and not 2/3, with its full-width digits
    // made plain.
    QTest::newRow("fraction not reduced")
        << "a = \"４／６\"" << 4.0 / 6 << "y = 4/6 x" << -13.0 << 13.0 << "-13 ≦ x ≦ 13";
    // Both limits are allowed values, and 13.0 is shown as 13. Here hasInterval is true although
    // the ends equal the defaults.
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
    // QTEST compares with the named column of the current row, so that value needs no QFETCH.
    QTEST(courseEquationText(p), "shown");
    QTEST(p.xmin, "xmin");
    QTEST(p.xmax, "xmax");
    QTEST(courseIntervalText(p), "interval");
    // Writing either end is enough for hasInterval. In these bodies "xm" occurs just as the start
    // of xmin or xmax.
    QCOMPARE(p.hasInterval, body.contains(QLatin1String("xm")));
}

void TestCourseFile::course_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("problems");

    // The smallest course: no title gives an empty one, and points falls back to 5.
    QTest::newRow("defaults") << problem("a = 1") << "" << 5 << 1;
    QTest::newRow("title and points")
        << "title = \"分数\"\npoints = 3\n" + problem("a = 1") + problem("a = 2") << "分数" << 3 << 2;
    QTest::newRow("comments and blank lines")
        << "# 先生のメモ\n\ntitle = \"t\" # 題\n\n" + problem("a = 1 # 一問目") << "t" << 5 << 1;
    // The doubled backslash leaves \n for the TOML parser to turn into a line break, so the loaded
    // title would hold a newline if blanks were not reduced to single spaces.
    QTest::newRow("title's blanks simplified")
        << "title = \" 準備\\n運動 \"\n" + problem("a = 1") << "準備 運動" << 5 << 1;
    QTest::newRow("fewest points") << "points = 1\n" + problem("a = 1") << "" << 1 << 1;
    QTest::newRow("most points") << "points = 20\n" + problem("a = 1") << "" << 20 << 1;
    // The interval from 0 to 0.1 has one countable point. With points = 1 that is enough; the
    // fault rows use the same interval with 5 points, where it is refused.
    QTest::newRow("a short interval with as few points as it holds")
        << "points = 1\n" + problem("a = 1\nxmin = 0\nxmax = 0.1") << "" << 1 << 1;
    // A hundred problems are still allowed; the fault rows have the course with 101.
    QTest::newRow("most problems") << "title = \"百\"\n" + problem("a = 2").repeated(100) << "百" << 5 << 100;
    // The three bytes become U+FEFF in the QString and the same three bytes again in parse, so the
    // reader does get a byte-order mark.
    QTest::newRow("byte order mark") << "\xEF\xBB\xBFtitle = \"t\"\n" + problem("a = 1") << "t" << 5 << 1;
    // NUL, BEL, ESC, DEL and U+009B are dropped, but the visible rest of the terminal sequence,
    // [31m, stays as ordinary text.
    QTest::newRow("title's control characters dropped")
        << "title = \"\\u0000分\\u0007数\\u001B[31m\\u007F\\u009B\"\n" + problem("a = 1") << "分数[31m" << 5
        << 1;
    // Once the marks are dropped, two blanks stand side by side before the f. The expected single
    // blank shows that blanks are simplified after the marks have gone.
    QTest::newRow("title's bidirectional marks dropped")
        << "title = \"\\u202Eabc\\u202C \\u2066d\\u2069 \\u200Ee\\u200F\\u061C "
           "\\u202A\\u202B\\u202D\\u2067\\u2068 f\"\n" +
               problem("a = 1")
        << "abc d e f" << 5 << 1;
    // Only a blank is left between the marks, and that is simplified away, so the title counts as
    // not given.
    QTest::newRow("title of marks only is none")
        << "title = \"\\u202E\\u0001 \\u200F\"\n" + problem("a = 1") << "" << 5 << 1;
}

void TestCourseFile::course()
{
    QFETCH(QString, text);
    const PracticeCourse course = parse(text);
    QTEST(course.title, "title");
    QTEST(course.points, "points");
    QTEST(int(course.problems.size()), "problems");
}

// The class folder is kept as written; the record finds the home for "~/".
void TestCourseFile::resultsFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folder");

    QTest::newRow("none") << problem("a = 1") << "";
    // The ~ is not replaced while reading; the loaded folder is the text from the file.
    QTest::newRow("under the home") << "results = \"~/提出\"\n" + problem("a = 1") << "~/提出";
    // The reader follows the rules of the system it runs on, so a path such as /srv/... would be
    // refused on Windows and a drive path elsewhere.
    if (onWindows()) {
        // The single quotes make a TOML literal string, in which a backslash is no escape; a
        // Windows path can be written there without doubling them.
        QTest::newRow("a mapped drive")
            << "results = 'Z:\\授業 資料\\2年1組'\n" + problem("a = 1") << "Z:\\授業 資料\\2年1組";
        QTest::newRow("a share by its server")
            << "results = '\\\\server\\授業 資料\\2年1組'\n" + problem("a = 1")
            << "\\\\server\\授業 資料\\2年1組";
        QTest::newRow("after the problems' keys")
            << "title = \"t\"\nresults = \"Z:/class/\"\n" + problem("a = 1") << "Z:/class/";
        QTest::newRow("dots inside a name")
            << "results = 'Z:\\class..2026\\.hidden'\n" + problem("a = 1") << "Z:\\class..2026\\.hidden";
        return;
    }
    QTest::newRow("absolute") << "results = \"/srv/授業 資料/2年1組\"\n" + problem("a = 1")
                              << "/srv/授業 資料/2年1組";
    QTest::newRow("after the problems' keys")
        << "title = \"t\"\nresults = \"/mnt/class/\"\n" + problem("a = 1") << "/mnt/class/";
    // Dots are judged by whole path parts: "class..2026" and ".hidden" are ordinary names, while a
    // part that is just . or .. is refused.
    QTest::newRow("dots inside a name")
        << "results = \"/srv/class..2026/.hidden\"\n" + problem("a = 1") << "/srv/class..2026/.hidden";
}

void TestCourseFile::resultsFolder()
{
    QFETCH(QString, text);
    QTEST(parse(text).resultsFolder, "folder");
}

void TestCourseFile::resultsFolderForms_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("posix");   // a ResultsFolderCheck, by Linux's rules
    QTest::addColumn<int>("windows"); // by Windows's
    // The results are kept as int so that they can stand in the table's int columns, and are
    // compared after the same cast.
    const int accepted = int(ResultsFolderCheck::Accepted),
              notAPath = int(ResultsFolderCheck::NotAFolderPath), trick = int(ResultsFolderCheck::Trick);
    QTest::newRow("from /") << "/srv/授業 資料/2年1組" << accepted << notAPath;
    QTest::newRow("in the home") << "~/提出" << accepted << accepted;
    QTest::newRow("in the home, with \\") << "~\\提出" << notAPath << accepted;
    QTest::newRow("a share by its server") << "\\\\server\\share\\2年1組" << notAPath << accepted;
    // Accepted under both rules for different reasons: on Linux it starts with /, on Windows it
    // names a server and a share.
    QTest::newRow("a share by its server, with /") << "//server/share/2年1組" << accepted << accepted;
    QTest::newRow("a mapped drive") << "Z:\\2年1組" << notAPath << accepted;
    QTest::newRow("a mapped drive, with /") << "z:/2年1組" << notAPath << accepted;
    // Without a slash after the colon, the path depends on the drive's current folder, so it could
    // mean different places on two machines. The next row depends on the current drive in the same
    // way.
    QTest::newRow("a drive's own current folder") << "Z:2年1組" << notAPath << notAPath;
    QTest::newRow("the current drive's root") << "\\2年1組" << notAPath << notAPath;
    QTest::newRow("a server without a share") << "\\\\server" << notAPath << notAPath;
    QTest::newRow("a server with an empty share") << "\\\\server\\\\2年1組" << notAPath << notAPath;
    QTest::newRow("a device path") << "\\\\?\\Z:\\2年1組" << notAPath << notAPath;
    QTest::newRow("a pipe") << "\\\\.\\pipe\\zuvela" << notAPath << notAPath;
    QTest::newRow("relative") << "提出" << notAPath << notAPath;
    QTest::newRow("another account's home") << "~teacher/提出" << notAPath << notAPath;
    // The form of the path is judged before its parts. By Windows's rules this one has no drive or
    // share to start from, so it is no folder path at all, and the dots are not what is told.
    QTest::newRow("climbing out of /") << "/srv/class/../../etc" << trick << notAPath;
    QTest::newRow("climbing out of a drive") << "Z:\\2年1組\\..\\..\\Windows" << notAPath << trick;
    QTest::newRow("climbing out of a share") << "\\\\server\\share\\..\\other" << notAPath << trick;
    // The share's name is held to the rule on dots as well, not just the folders below it.
    QTest::newRow("a share named ..") << "\\\\server\\..\\2年1組" << notAPath << trick;
    QTest::newRow("climbing out of the home, with \\") << "~\\..\\other" << notAPath << trick;
    QTest::newRow("a dot for a folder on a drive") << "Z:/./2年1組" << notAPath << trick;
    // The character is joined on as a QChar because a hex escape reads on through hex digits:
    // written as \x07ass in one literal, the a would become part of the number.
    QTest::newRow("a control character on a drive")
        << QStringLiteral("Z:\\cl") + QChar(0x07) + QStringLiteral("ass") << notAPath << trick;
    QTest::newRow("dots inside names on a drive") << "Z:\\class..2026\\.hidden" << notAPath << accepted;
}

// Each system's own forms of a folder that is the same on every machine of
// the class; the reader takes this system's.
void TestCourseFile::resultsFolderForms()
{
    QFETCH(QString, path);
    QFETCH(int, posix);
    QFETCH(int, windows);
    // Both rule sets can be checked on any system, since the style is an argument; the part below
    // goes through the reader and covers the style of this system alone.
    QCOMPARE(int(checkResultsFolder(path, PathStyle::Posix)), posix);
    QCOMPARE(int(checkResultsFolder(path, PathStyle::Windows)), windows);

    QCOMPARE(nativePathStyle() == PathStyle::Windows, onWindows());
    const int here = onWindows() ? windows : posix;
    // The path is passed through tomlString so that its backslashes and control characters reach
    // the folder check, not the TOML parser's own rules.
    const QString text = "results = " + tomlString(path) + "\n" + problem("a = 1");
    try {
        QCOMPARE(parse(text).resultsFolder, path);
        QCOMPARE(here, int(ResultsFolderCheck::Accepted));
    } catch (const CourseError &error) {
        QCOMPARE(error.detail(), here == int(ResultsFolderCheck::Trick)
                                     ? QStringLiteral("results のパスに制御文字や . と .. は書けません")
                                     : notAFolderPath());
        QCOMPARE(error.line(), 1);
        // The value starts after the ten characters "results = ", so its opening quote is column
        // 11.
        QCOMPARE(error.column(), 11);
    }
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
    // The largest 64-bit integer is valid TOML. It has to end at the range rule, as infinity and
    // nan do in the rows below.
    QTest::newRow("a huge integer") << problem("a = 9223372036854775807") << 2 << 5
                                    << "a は -13 から 13 までの数にしてください";
    QTest::newRow("a infinite") << problem("a = -inf") << 2 << 5 << "a は -13 から 13 までの数にしてください";
    QTest::newRow("a not a number") << problem("a = nan") << 2 << 5
                                    << "a は -13 から 13 までの数にしてください";
    // 27/2 is 13.5: the range applies to the value of the fraction, not to its parts.
    QTest::newRow("a fraction too large")
        << problem("a = \"27/2\"") << 2 << 5 << "a は -13 から 13 までの数にしてください";
    QTest::newRow("zero denominator") << problem("a = \"1/0\"") << 2 << 5 << "a の分母が 0 です";
    QTest::newRow("fraction of decimals")
        << problem("a = \"1.5/2\"") << 2 << 5 << "a は数か分数で書いてください";
    QTest::newRow("double minus fraction")
        << problem("a = \"--1/2\"") << 2 << 5 << "a は数か分数で書いてください";
    QTest::newRow("decimal comma") << problem("a = \"0,5\"") << 2 << 5 << "a は数か分数で書いてください";
    // Numbers the picture could show only in type too small to read.
    QTest::newRow("a long after its exponent")
        << problem("a = \"1e-9\"") << 2 << 5
        << "a の 0.000000001 は長すぎて問題の絵に収まりません。小数は 9 "
           "文字まで、分数は分子と分母を 8 桁までにしてください";
    // The message shows one digit fewer than the file, because it gives the number as the reader
    // would draw it.
    QTest::newRow("a float of sixteen digits")
        << "title = \"t\"\n" + problem("a = 0.3333333333333333") << 3 << 5
        << "a の 0.333333333333333 は長すぎて問題の絵に収まりません。小数は 9 文字まで、分数は分子と分母を 8 "
           "桁までにしてください";
    // The sign and the point count as characters: -12.345678 has ten, one more than allowed.
    QTest::newRow("xmin one digit too long")
        << problem("a = 1\nxmin = \"-12.345678\"") << 3 << 8
        << "xmin の -12.345678 は長すぎて問題の絵に収まりません。小数は 9 文字まで、分数は分子と分母を 8 "
           "桁までにしてください";
    QTest::newRow("xmin fraction of nine digits")
        << problem("a = 1\nxmin = \"-1/100000000\"") << 3 << 8
        << "xmin の -1/100000000 は長すぎて問題の絵に収まりません。小数は 9 文字まで、分数は分子と分母を 8 "
           "桁までにしてください";
    QTest::newRow("xmin too small") << problem("a = 1\nxmin = -14") << 3 << 8
                                    << "xmin は -13 から 13 までの数にしてください";
    QTest::newRow("xmax a word") << problem("a = 1\nxmax = \"end\"") << 3 << 8
                                 << "xmax は数か分数で書いてください";
    // Two keys are at fault together, so the problem's header is named and not one of the values.
    QTest::newRow("empty interval") << problem("a = 1\nxmin = 2\nxmax = 2") << 1 << 1
                                    << "1 番目の問題の xmin は xmax より小さくしてください";
    QTest::newRow("reversed interval") << problem("a = 1") + problem("a = 1\nxmin = 5\nxmax = \"-5\"") << 3
                                       << 1 << "2 番目の問題の xmin は xmax より小さくしてください";
    // An unknown key is told at the key itself, column 1, where a bad value is told at the value.
    QTest::newRow("unknown problem key") << problem("a = 1\nxmn = 0") << 3 << 1
                                         << "問題に xmn というキーは書けません（a、xmin、xmax、kind、task のどれかです）";
    QTest::newRow("unknown key")
        << "titel = \"t\"\n" + problem("a = 1") << 1 << 1
        << "titel というキーは書けません（title、points、results、[[problem]] のどれかです）";
    QTest::newRow("title a number") << "title = 3\n" + problem("a = 1") << 1 << 9
                                    << "title は \"\" で囲んだ文字で書いてください";
    QTest::newRow("no points") << "points = 0\n" + problem("a = 1") << 1 << 10
                               << "points は 1 から 20 までの整数で書いてください";
    QTest::newRow("too many points") << "points = 21\n" + problem("a = 1") << 1 << 10
                                     << "points は 1 から 20 までの整数で書いてください";
    const QString notAPath = notAFolderPath();
    const QString root = absoluteStart();
    const QString trick = QStringLiteral("results のパスに制御文字や . と .. は書けません");
    QTest::newRow("results a number") << "results = 3\n" + problem("a = 1") << 1 << 11
                                      << "results は \"\" で囲んだフォルダーのパスで書いてください";
    QTest::newRow("results relative") << "results = \"提出\"\n" + problem("a = 1") << 1 << 11 << notAPath;
    // The path is relative, and that is told first; the dot is not mentioned.
    QTest::newRow("results relative with a dot")
        << "results = \"./提出\"\n" + problem("a = 1") << 1 << 11 << notAPath;
    QTest::newRow("results empty") << "results = \"\"\n" + problem("a = 1") << 1 << 11 << notAPath;
    QTest::newRow("results in another account's home")
        << "results = \"~teacher/提出\"\n" + problem("a = 1") << 1 << 11 << notAPath;
    QTest::newRow("results the bare home sign")
        << "results = \"~\"\n" + problem("a = 1") << 1 << 11 << notAPath;
    QTest::newRow("results climbing out")
        << "results = \"" + root + "/srv/class/../../etc\"\n" + problem("a = 1") << 1 << 11 << trick;
    QTest::newRow("results climbing out of the home")
        << "results = \"~/../other\"\n" + problem("a = 1") << 1 << 11 << trick;
    QTest::newRow("results with a dot for a folder")
        << "results = \"" + root + "/srv/./class\"\n" + problem("a = 1") << 1 << 11 << trick;
    QTest::newRow("results with a control character")
        << "results = \"" + root + "/srv/cl\\u0007ass\"\n" + problem("a = 1") << 1 << 11 << trick;
    QTest::newRow("points a decimal")
        << "points = 2.5\n" + problem("a = 1") << 1 << 10 << "points は 1 から 20 までの整数で書いてください";
    QTest::newRow("too many problems")
        << problem("a = 1").repeated(101) << 201 << 1 << "問題は 100 個までです";
    QTest::newRow("a zero") << problem("a = 0") << 2 << 5
                            << "a を 0 にはできません（y = 0x は比例の式ではありません）";
    // Zero is found by value, so a fraction with 0 on top is refused like a plain 0.
    QTest::newRow("a zero as text") << problem("a = \"0/5\"") << 2 << 5
                                    << "a を 0 にはできません（y = 0x は比例の式ではありません）";
    // Courses that pass every other rule and still could never be finished.
    QTest::newRow("a line above the plane")
        << problem("a = 1") + problem("a = 3\nxmin = 5\nxmax = 10") << 3 << 1
        << "2 番目の問題のグラフには、数えられる点が 0 個しかありません（points = "
           "5）。変域を広げるか、points を減らしてください";
    QTest::newRow("an interval too short for the points")
        << "points = 5\n" + problem("a = 1\nxmin = 0\nxmax = 0.1") << 2 << 1
        << "1 番目の問題のグラフには、数えられる点が 1 個しかありません（points = "
           "5）。変域を広げるか、points を減らしてく"
           "ださい";
    QTest::newRow("five points by default") << problem("a = 1\nxmin = 0\nxmax = 0.1") << 1 << 1
                                            << "1 番目の問題のグラフには、数えられる点が 1 個しかありませ"
                                               "ん（points = 5）。変域を広げるか、points を減らしてください";
}

void TestCourseFile::faults()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, detail);
    try {
        parse(text);
        // QFAIL returns from the test, so this is reached just when no exception came.
        QFAIL("the course was read");
    } catch (const CourseError &error) {
        QCOMPARE(error.detail(), detail);
        QCOMPARE(error.line(), line);
        QCOMPARE(error.column(), column);
        QCOMPARE(error.text(),
                 line > 0 ? QStringLiteral("%1 行目 %2 列: %3").arg(line).arg(column).arg(detail) : detail);
    }
}

// What toml++ could not read, as the fault a teacher can mend at the place
// it names; toml++'s own words follow as the detail.
void TestCourseFile::tomlFaults_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("fault");

    const QString quote = QStringLiteral("文字を囲む引用符（\"）が閉じていません");
    const QString equals = QStringLiteral("キーの後に = がありません");
    const QString twice = QStringLiteral("同じキーが二度書かれています");
    const QString value =
        QStringLiteral("値は数か、\"\" で囲んだ文字で書いてください（分数は \"2/3\" のように囲みます）");
    const QString notToml = QStringLiteral("TOML として読めません");
    // The place is the end of the line, not the opening quote. Columns count characters and not
    // bytes: the quote is column 9, the three Japanese letters are 10 to 12, and the line ends at
    // 13.
    QTest::newRow("quote left open at the end of a line")
        << QByteArray("title = \"比例の\n[[problem]]\na = 1\n") << 1 << 13 << quote;
    // The carriage return is where the line ends: a = "1 takes six columns, and the fault is at
    // the seventh.
    QTest::newRow("quote left open at the end of a Windows line")
        << QByteArray("title = \"t\"\r\n[[problem]]\r\na = \"1\r\n") << 3 << 7 << quote;
    // The byte-order mark takes no column; the place is the same as for the text without it.
    QTest::newRow("quote left open after a byte-order mark")
        << QByteArray("\xEF\xBB\xBFtitle = \"t\n[[problem]]\na = 1\n") << 1 << 11 << quote;
    QTest::newRow("quote left open at the end of the file") << QByteArray("title = \"t") << 1 << 11 << quote;
    QTest::newRow("single quote left open") << QByteArray("title = 't\n") << 1 << 11 << quote;
    QTest::newRow("triple quote left open") << QByteArray("title = \"\"\"t\n") << 1 << 14 << quote;
    QTest::newRow("quoted key left open") << QByteArray("\"title = 1\n") << 1 << 11 << quote;
    // A form feed is not allowed inside the text, but the closing quote is there, so the fault
    // must not be told as a missing quote.
    QTest::newRow("control character inside a text is no open quote")
        << QByteArray("title = \"a\fb\"\n") << 1 << 11 << notToml;
    QTest::newRow("key without =") << QByteArray("[[problem]]\na 1\n") << 2 << 3 << equals;
    QTest::newRow("key with a blank inside") << QByteArray("ti tle = \"t\"\n") << 1 << 4 << equals;
    // Told at the value of the second title, after the eight characters "title = ", not at the
    // key.
    QTest::newRow("title twice") << QByteArray("title = \"a\"\ntitle = \"b\"\n") << 2 << 9 << twice;
    QTest::newRow("a twice in a problem") << QByteArray("[[problem]]\na = 1\na = 2\n") << 3 << 5 << twice;
    // The 2 is read as a complete number, and the bar at column 6 is the first character that does
    // not fit.
    QTest::newRow("fraction without quotes") << QByteArray("[[problem]]\na = 2/3\n") << 2 << 6 << value;
    QTest::newRow("negative fraction without quotes")
        << QByteArray("[[problem]]\na = -1/2\n") << 2 << 7 << value;
    QTest::newRow("full-width digit without quotes")
        << QByteArray("[[problem]]\na = ２\n") << 2 << 5 << value;
    QTest::newRow("word without quotes") << QByteArray("title = 比例\n") << 1 << 9 << value;
    // The t could begin true, so the parser stops at the w in column 6, not at the start of the
    // word.
    QTest::newRow("word like true") << QByteArray("[[problem]]\na = two\n") << 2 << 6 << value;
    QTest::newRow("decimal comma") << QByteArray("[[problem]]\na = 0,5\n") << 2 << 6 << value;
    QTest::newRow("two decimal points") << QByteArray("[[problem]]\na = 1.2.3\n") << 2 << 8 << value;
    QTest::newRow("no value") << QByteArray("[[problem]]\na =\n") << 2 << 4 << value;
    QTest::newRow("a line of notes") << QByteArray("[[problem]]\na = 1\nこれはメモ\n") << 3 << 1 << notToml;
    QTest::newRow("table header left open") << QByteArray("[[problem]\na = 1\n") << 1 << 11 << notToml;
    // The array may go on after the line break, so the end of the text is what stops it, one
    // column past the break at column 8.
    QTest::newRow("array left open") << QByteArray("[[problem]]\na = [1,\n") << 2 << 9 << notToml;
}

void TestCourseFile::tomlFaults()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, fault);
    try {
        parseBytes(text);
        QFAIL("the course was read");
    } catch (const CourseError &error) {
        QTEST(error.line(), "line");
        QTEST(error.column(), "column");
        const QString detail = error.detail();
        // The fault in Japanese comes first and toml++'s message after it. Just the beginning of
        // that message is compared, so the test relies on the words "Error while parsing" and not
        // on the rest.
        QVERIFY2(detail.startsWith(fault + QStringLiteral("。詳細: Error while parsing ")),
                 qPrintable(detail));
        QVERIFY2(!detail.contains(QLatin1Char('\n')), qPrintable(detail)); // one line in the error box
    }
}

// A text that is not UTF-8 never reaches toml++, and what it is saved in is
// told where it can be recognised.
void TestCourseFile::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("shiftJisTitle"); // the title as code page 932 reads it; empty for others

    const QString utf16 = QStringLiteral("UTF-16 で保存されています。UTF-8 で保存し直してください");
    const QString shiftJis = QStringLiteral("Shift_JIS で保存されています。UTF-8 で保存し直してください");
    const QString other = QStringLiteral("UTF-8 ではありません。UTF-8 で保存し直してください");
    // The encoder keeps state, and its header is written with the first text, so each call makes a
    // new one. The conversion to QByteArray does the encoding while the encoder still exists.
    auto encoded = [](QStringConverter::Encoding encoding, QStringConverter::Flags flags) {
        QStringEncoder encoder(encoding, flags);
        return QByteArray(encoder.encode(goodCourse));
    };
    // The whole file is in the wrong encoding, so no single place is told: line and column are 0
    // in the UTF-16 and Shift_JIS rows.
    QTest::newRow("UTF-16 little-endian with a byte-order mark")
        << encoded(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom) << 0 << 0 << utf16
        << QString();
    QTest::newRow("UTF-16 little-endian without a byte-order mark")
        << encoded(QStringConverter::Utf16LE, QStringConverter::Flag::Default) << 0 << 0 << utf16
        << QString();
    QTest::newRow("UTF-16 big-endian with a byte-order mark")
        << encoded(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom) << 0 << 0 << utf16
        << QString();
    QTest::newRow("UTF-16 big-endian without a byte-order mark")
        << encoded(QStringConverter::Utf16BE, QStringConverter::Flag::Default) << 0 << 0 << utf16
        << QString();
    // 比例 (94E4 97E1) and ２／３ (8251 815E 8252) in Shift_JIS.
    QTest::newRow("Shift_JIS")
        << QByteArray("title = \"\x94\xE4\x97\xE1\"\n[[problem]]\na = \"\x82\x51\x81\x5E\x82\x52\"\n") << 0
        << 0 << shiftJis << QStringLiteral("比例");
    // C8 and DD are half-width katakana of one byte each; the kanji after them makes the title
    // recognisable as Shift_JIS. Compare the row with three such bytes and no kanji, which is told
    // as unknown.
    QTest::newRow("Shift_JIS half-width katakana beside a kanji")
        << QByteArray("title = \"\xC8\xDD\x94\xE4\"\n[[problem]]\na = 1\n") << 0 << 0 << shiftJis
        << QStringLiteral("ﾈﾝ比");
    // Lead bytes E0..FC: the kanji of the second level, and code page 932's
    // own characters that Excel and Notepad write, in the IBM extensions
    // (FA..FC, the form Windows writes) and the NEC selection of them (ED, EE).
    auto titled = [](const char *title) {
        // The given bytes go into the file as they are, and the title starts at byte 9, where
        // encodings() looks for it.
        return QByteArray("title = \"") + title + "\"\n[[problem]]\na = 1\n";
    };
    // The second bytes, 4B and 4E, are the ASCII letters K and N. Half of such a character looks
    // like plain text, so the pair has to be read together.
    QTest::newRow("Shift_JIS second-level kanji 薔薇 (E54B E54E)")
        << titled("\xE5\x4B\xE5\x4E") << 0 << 0 << shiftJis << QStringLiteral("薔薇");
    QTest::newRow("Shift_JIS second-level kanji 躊躇 (E753 E74F)")
        << titled("\xE7\x53\xE7\x4F") << 0 << 0 << shiftJis << QStringLiteral("躊躇");
    QTest::newRow("Shift_JIS second-level kanji at the level's end, 麒麟 (EA69 97D9)")
        << titled("\xEA\x69\x97\xD9") << 0 << 0 << shiftJis << QStringLiteral("麒麟");
    QTest::newRow("CP932 髙橋 as Windows writes it (FBFC 8BB4)")
        << titled("\xFB\xFC\x8B\xB4") << 0 << 0 << shiftJis << QStringLiteral("髙橋");
    QTest::newRow("CP932 山﨑 as Windows writes it (8E52 FAB1)")
        << titled("\x8E\x52\xFA\xB1") << 0 << 0 << shiftJis << QStringLiteral("山﨑");
    QTest::newRow("CP932 黑, the last lead byte (FC4B)")
        << titled("\xFC\x4B") << 0 << 0 << shiftJis << QStringLiteral("黑");
    QTest::newRow("CP932 髙橋 in the NEC selection (EEE0 8BB4)")
        << titled("\xEE\xE0\x8B\xB4") << 0 << 0 << shiftJis << QStringLiteral("髙橋");
    QTest::newRow("CP932 山﨑 in the NEC selection (8E52 ED95)")
        << titled("\x8E\x52\xED\x95") << 0 << 0 << shiftJis << QStringLiteral("山﨑");
    // One byte is at fault, so its place is told: the quote is column 9, c, a and f are 10 to 12,
    // and E9 is 13.
    QTest::newRow("Latin-1 letter in a text")
        << QByteArray("title = \"caf\xE9\"\n[[problem]]\na = 1\n") << 1 << 13 << other << QString();
    // Every byte here would fit Shift_JIS: the good UTF-8 around the stray
    // byte tells the file apart.
    QTest::newRow("Latin-1 letter among UTF-8 Japanese")
        << QByteArray("title = \"あい th\xE9me\"\n[[problem]]\na = 1\n") << 1 << 15 << other << QString();
    QTest::newRow("Latin-1 letter where a key belongs")
        << QByteArray("[[problem]]\na = 1\n\xE9t\xE9 = 1\n") << 3 << 1 << other << QString();
    // C4 D6 DC would also be valid Shift_JIS, as three half-width katakana. That is not enough to
    // name the encoding, so the general message with a place is expected.
    QTest::newRow("Latin-1 letters that would be half-width katakana")
        << QByteArray("title = \"\xC4\xD6\xDC\"\n[[problem]]\na = 1\n") << 1 << 10 << other << QString();
    QTest::newRow("after a UTF-8 byte-order mark and Japanese")
        << QByteArray("\xEF\xBB\xBFtitle = \"比例\xFF\"\n[[problem]]\na = 1\n") << 1 << 12 << other
        << QString();
    // ED A0 80 would decode to U+D800, half of a surrogate pair, which UTF-8 does not allow. The
    // text also has no problem in it, but the encoding is told first.
    QTest::newRow("encoded surrogate")
        << QByteArray("title = \"\xED\xA0\x80\"\n") << 1 << 10 << other << QString();
    // C0 AF is the slash written in two bytes where one is enough. The 2 after it is given as \x32
    // because a plain 2 would be read as a further digit of \xAF.
    QTest::newRow("overlong slash")
        << QByteArray("[[problem]]\na = \"1\xC0\xAF\x32\"\n") << 2 << 7 << other << QString();
    // F4 90 80 80 would be U+110000, the first value past the end of Unicode.
    QTest::newRow("past U+10FFFF")
        << QByteArray("title = \"\xF4\x90\x80\x80\"\n") << 1 << 10 << other << QString();
    // The last letter has two of its three bytes. The place is where the letter begins, column 6,
    // even though it stands in a comment.
    QTest::newRow("sequence cut at the end")
        << QByteArray("[[problem]]\na = 1\n# 比例の\xE6\xAF") << 3 << 6 << other << QString();
}

void TestCourseFile::encodings()
{
    QFETCH(QByteArray, bytes);
    try {
        parseBytes(bytes);
        QFAIL("the course was read");
    } catch (const CourseError &error) {
        QTEST(error.detail(), "detail");
        QTEST(error.line(), "line");
        QTEST(error.column(), "column");
    }
    // The row holds what its name says, where Qt has the code page (built
    // with ICU, as on Linux).
    QFETCH(QString, shiftJisTitle);
    // Without ICU the decoder may be invalid. The check of the row's own title is then left out,
    // while the checks of the reader above have already run.
    QStringDecoder codePage932("windows-31j");
    if (!shiftJisTitle.isEmpty() && codePage932.isValid()) {
        // The opening text, title = and its quote, is nine bytes long, so the title begins right
        // after it.
        const qsizetype start = bytes.indexOf("title = \"") + 9;
        // The search for the closing quote cannot stop inside a character: the second byte of a
        // Shift_JIS pair is 40 or higher, and the quote is 22.
        const QString title = codePage932.decode(bytes.mid(start, bytes.indexOf('"', start) - start));
        QVERIFY(!codePage932.hasError());
        QCOMPARE(title, shiftJisTitle);
    }
}

namespace {
// The example courses, by file name.
const QStringList exampleCourses{QStringLiteral("fractions.zuvela"), QStringLiteral("inverse.zuvela"),
                                 QStringLiteral("mixed.zuvela"), QStringLiteral("negatives.zuvela"),
                                 QStringLiteral("reading.zuvela"), QStringLiteral("warmup.zuvela")};
} // namespace

// Each example's problems as their kinds ('p' y = a x, 'i' y = a/x),
// whether each gives an interval ('+') or not ('-') and its task ('P' to
// plot, 'R' to read); every one is read, so every one to plot can be solved
// with its points and every one to read passes a lattice point.
void TestCourseFile::examplesLoad_data()
{
    // The last three columns have one letter for each problem in order, so a wrong, missing or
    // extra problem shows as a difference at its position.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QString>("intervals");
    QTest::addColumn<QString>("tasks");

    QTest::newRow("fractions") << "fractions.zuvela"
                               << "分数の比例定数" << 5 << "ppppp"
                               << "-----"
                               << "PPPPP";
    QTest::newRow("inverse") << "inverse.zuvela"
                             << "反比例のグラフ" << 4 << "iiiiii"
                             << "--++++"
                             << "PPPPPP";
    QTest::newRow("mixed") << "mixed.zuvela"
                           << "比例と反比例" << 4 << "pipipi"
                           << "--+-++"
                           << "PPPPPP";
    QTest::newRow("negatives") << "negatives.zuvela"
                               << "負の比例定数と変域" << 4 << "pppp"
                               << "++++"
                               << "PPPP";
    QTest::newRow("reading") << "reading.zuvela"
                             << "グラフから式を読む" << 4 << "ppppiiip"
                             << "--++--++"
                             << "PRRRPRRP";
    QTest::newRow("warm-up") << "warmup.zuvela"
                             << "準備運動" << 3 << "ppp"
                             << "---"
                             << "PPP";
}

void TestCourseFile::examplesLoad()
{
    QFETCH(QString, name);
    QVERIFY(exampleCourses.contains(name));
    // Read for its message first: a course that fails is reported with the reader's own words, and
    // the second read below then does not throw.
    const QString message = fileMessage(QStringLiteral(ZUVELA_EXAMPLES "/") + name);
    QVERIFY2(message.isEmpty(), qPrintable(message));
    const PracticeCourse course = readCourseFile(QStringLiteral(ZUVELA_EXAMPLES "/") + name);
    QTEST(course.title, "title");
    QTEST(course.points, "points");
    QString kinds, intervals, tasks;
    for (const CourseProblem &p : course.problems) {
        // Whatever is not Inverse is written as p, and in the same way whatever is not Read
        // becomes P.
        kinds += p.kind == GraphKind::Inverse ? u'i' : u'p';
        intervals += p.hasInterval ? u'+' : u'-';
        tasks += p.task == ProblemTask::Read ? u'R' : u'P';
    }
    QTEST(kinds, "kinds");
    QTEST(intervals, "intervals");
    QTEST(tasks, "tasks");
}

// No course in the folder goes without its row above.
void TestCourseFile::examplesAllListed()
{
    // Taken from the folder itself, so a course added there without being listed fails, and so
    // does a listed one that is gone.
    const QStringList found = QDir(QStringLiteral(ZUVELA_EXAMPLES))
                                  .entryList({QStringLiteral("*.zuvela")}, QDir::Files, QDir::Name);
    QCOMPARE(found, exampleCourses);
}

// The error box names the file and the place; a file past a megabyte is
// refused before it is parsed, however good its start.
void TestCourseFile::fileFaultsNameTheFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file object goes out of scope at the end of each call, which closes the file before the
    // reader opens it.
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
             QStringLiteral("コースファイル「%1」の 3 行目 5 列: a は数か分数で書いてください").arg(QDir::toNativeSeparators(bad)));

    const QString notToml = dir.filePath(QStringLiteral("notes.zuvela"));
    write(QStringLiteral("notes.zuvela"), "[[problem]]\na = 1\nこれはメモ\n");
    // Just the beginning is compared, since toml++'s own words follow the last colon.
    QVERIFY2(
        message(notToml).startsWith(
            QStringLiteral("コースファイル「%1」の 3 行目 1 列: TOML として読めません。詳細: ").arg(QDir::toNativeSeparators(notToml))),
        qPrintable(message(notToml)));

    const QString empty = dir.filePath(QStringLiteral("empty.zuvela"));
    write(QStringLiteral("empty.zuvela"), "");
    // A fault without a place has the colon directly after the file's name, with no line and
    // column between them.
    QCOMPARE(message(empty),
             QStringLiteral("コースファイル「%1」: 問題 [[problem]] が一つもありません").arg(QDir::toNativeSeparators(empty)));

    const QString shiftJis = dir.filePath(QStringLiteral("sjis.zuvela"));
    write(QStringLiteral("sjis.zuvela"), "title = \"\x94\xE4\x97\xE1\"\n[[problem]]\na = 1\n");
    QCOMPARE(
        message(shiftJis),
        QStringLiteral("コースファイル「%1」: Shift_JIS で保存されています。UTF-8 で保存し直してください")
            .arg(QDir::toNativeSeparators(shiftJis)));

    QByteArray padded = "[[problem]]\na = 1\n";
    // Filled up with line breaks to exactly the limit: the 18 bytes of the course plus blank
    // lines, which change nothing in what is read. This size is still accepted.
    write(QStringLiteral("exact.zuvela"), padded + QByteArray(maxCourseFileBytes - padded.size(), '\n'));
    QCOMPARE(readCourseFile(dir.filePath(QStringLiteral("exact.zuvela"))).problems.size(), std::size_t(1));
    const QString large = dir.filePath(QStringLiteral("large.zuvela"));
    // The same content with one byte more, so nothing but the size can be the reason for the
    // refusal.
    write(QStringLiteral("large.zuvela"), padded + QByteArray(maxCourseFileBytes + 1 - padded.size(), '\n'));
    QCOMPARE(message(large),
             QStringLiteral("コースファイル「%1」は大きすぎます（1 MB までです）").arg(QDir::toNativeSeparators(large)));
}

// What is not a course file's text is told apart before anything is opened:
// opening a named pipe would wait for a writer that never comes.
void TestCourseFile::notAFile_data()
{
    // Each name has its entry made in notAFile(), apart from missing.zuvela, which is left out on
    // purpose of the row.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("told");

    QTest::newRow("missing file") << "missing.zuvela"
                                  << "が見つかりません";
    QTest::newRow("folder") << "folder.zuvela"
                            << "はフォルダーです。ファイルを指定してください";
    QTest::newRow("named pipe") << "pipe.zuvela"
                                << "は普通のファイルではありません（名前付きパイプや装置は読みません）";
    QTest::newRow("file without read permission") << "locked.zuvela"
                                                  << "を読む権限がありません";
    QTest::newRow("link to a folder") << "link.zuvela"
                                      << "はフォルダーです。ファイルを指定してください";
}

void TestCourseFile::notAFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.zuvela")));
    const Made link =
        makeLink(dir.filePath(QStringLiteral("folder.zuvela")), dir.filePath(QStringLiteral("link.zuvela")));
    // A link or a pipe cannot be made on every system or by every user. The helper then has to
    // give the reason, which becomes the text of the skip below.
    QVERIFY(link.done || !link.cannot.isEmpty());
    const Made pipe = makeNamedPipe(dir.filePath(QStringLiteral("pipe.zuvela")));
    QVERIFY(pipe.done || !pipe.cannot.isEmpty());
    const QString locked = dir.filePath(QStringLiteral("locked.zuvela"));
    writeFile(locked, goodCourse.toUtf8());
    QVERIFY(makeUnreadable(locked));
    QFETCH(QString, name);
    // Everything is set up for every row, but a failed set-up skips just the row that needs it.
    if (name == QLatin1String("link.zuvela") && !link.done)
        QSKIP(qPrintable(link.cannot));
    if (name == QLatin1String("pipe.zuvela") && !pipe.done)
        QSKIP(qPrintable(pipe.cannot));
    // Tried out by opening the file, because for root the missing permission does not stop the
    // read, and the expected message would not come.
    if (name == QLatin1String("locked.zuvela") && QFile(locked).open(QIODevice::ReadOnly))
        QSKIP("this user may read a file without read permission (root)");
    const QString path = dir.filePath(name);
    QFETCH(QString, told);
    QCOMPARE(fileMessage(path),
             QStringLiteral("コースファイル「%1」%2").arg(QDir::toNativeSeparators(path), told));
}

void TestCourseFile::titleDefaultsToFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    QTest::newRow("no title") << "2組の復習.zuvela" << problem("a = 1") << "2組の復習";
    // Just the last extension is taken off: 比例.1組.zuvela gives 比例.1組, not 比例.
    QTest::newRow("dots in the name") << "比例.1組.zuvela" << problem("a = 1") << "比例.1組";
    // The title is written, but nothing is left of it once the marks are dropped, so the file's
    // name is used as if there were none.
    QTest::newRow("title of marks only") << "比例.1組.zuvela"
                                         << "title = \"\\u202E\\u0007\"\n" + problem("a = 1") << "比例.1組";
    QTest::newRow("empty title") << "復習.zuvela"
                                 << "title = \"  \"\n" + problem("a = 1") << "復習";
    QTest::newRow("title given") << "復習.zuvela"
                                 << "title = \"分数\"\n" + problem("a = 1") << "分数";
}

void TestCourseFile::titleDefaultsToFileName()
{
    QTemporaryDir dir;
    QFETCH(QString, name);
    QFETCH(QString, text);
    writeFile(dir.filePath(name), text.toUtf8());
    // Read through the path, because the text alone has no name to fall back on; parse gives an
    // empty title for the same content.
    QTEST(readCourseFile(dir.filePath(name)).title, "title");
}

} // namespace tst_coursefile

// The moc output included below belongs to the Q_OBJECT class of this .cpp file and needs the
// class definition before it.
ZUVELA_QTEST_GUILESS_MAIN(tst_coursefile, TestCourseFile)
#include "tst_coursefile.moc"
