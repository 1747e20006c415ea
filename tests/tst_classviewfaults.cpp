// SPDX-License-Identifier: GPL-3.0-or-later
// The class view against what students' machines may hand in: statements
// that cannot be true (times beyond any clock, scores beyond the course,
// clicks beyond any screen) and files the teacher may not read.

#include "classview/attemptreading.h"
#include "classview/classresults.h"
#include "classview/classwindow.h"
#include "recordfixture.h"
#include "testprogram.h"
#include "testsystem.h"

#include <QJsonDocument>
#include <QListWidget>
#include <QTemporaryDir>

#include <functional>

namespace tst_classviewfaults {

using namespace zuvela;
using namespace zuvela::test;

namespace {

const RecordedCourse twoLines = fixtureCourse(QStringLiteral("e5f6"), QStringLiteral("比例"), {{2}, {-3}});

// Line by line, a second apart from 09:00:00:
//   1 attempted   2 answered (a sign miss)   3, 4 answered (points)
//   5 passed PT4S (problem 1)   6 answered   7 failed PT2S (problem 2)   8 terminated
QByteArray lessonRecord()
{
    return AttemptScript(twoLines, "hanako", "山田 花子", lesson)
        .show(1).miss(signOf2).hit().hit().solve()
        .show(2).hit()
        .end(CourseEnd::Quit).bytes();
}

// `record` with its line `number` (from 1) changed by `change`.
QByteArray withLine(const QByteArray &record, int number, const std::function<void(QJsonObject &)> &change)
{
    QList<QByteArray> lines = record.split('\n');
    QJsonObject statement = QJsonDocument::fromJson(lines[number - 1]).object();
    change(statement);
    lines[number - 1] = QJsonDocument(statement).toJson(QJsonDocument::Compact);
    return lines.join('\n');
}

QByteArray withResult(int number, const QString &key, const QJsonValue &value)
{
    return withLine(lessonRecord(), number, [&](QJsonObject &statement) {
        QJsonObject result = statement.value("result").toObject();
        result.insert(key, value);
        statement.insert("result", result);
    });
}

QByteArray withDuration(int number, const QString &duration)
{
    return withResult(number, QStringLiteral("duration"), duration);
}

QByteArray withTimestamp(const QByteArray &record, int number, const QString &timestamp)
{
    return withLine(record, number, [&](QJsonObject &statement) { statement.insert("timestamp", timestamp); });
}

QByteArray withScore(double raw)
{
    return withResult(8, QStringLiteral("score"), QJsonObject{{"raw", raw}, {"min", 0}, {"max", 2}, {"scaled", 0.5}});
}

QByteArray withMissPixel(double x)
{
    return withLine(lessonRecord(), 2, [&](QJsonObject &statement) {
        QJsonObject result = statement.value("result").toObject();
        QJsonObject extensions = result.value("extensions").toObject();
        extensions.insert(extensionIri("pixel"), QJsonObject{{"x", x}, {"y", 380}});
        result.insert("extensions", extensions);
        statement.insert("result", result);
    });
}

QByteArray withProblemId(int line, const QString &number)
{
    return withLine(lessonRecord(), line, [&](QJsonObject &statement) {
        QJsonObject object = statement.value("object").toObject();
        QString id = object.value("id").toString();
        id.truncate(id.lastIndexOf(u'/') + 1);
        object.insert("id", id + number);
        statement.insert("object", object);
    });
}

QString listed(int line, const QString &why)
{
    return QStringLiteral("hanako.jsonl %1 行目は数えていません（%2）").arg(line).arg(why);
}

const QString unreadableTime = QStringLiteral("かかった時間が読めません");
const QString overADay = QStringLiteral("かかった時間が 1 日を超えています");

// Catches the warnings (Qt tells a failed system call as critical) that
// name a file of a folder, and hands every message on to the test's own handler.
class FolderWarnings
{
public:
    explicit FolderWarnings(const QString &folder)
    {
        s_folder = folder;
        s_caught.clear();
        s_previous = qInstallMessageHandler(&FolderWarnings::handle);
    }
    ~FolderWarnings() { qInstallMessageHandler(s_previous); }
    QStringList caught() const { return s_caught; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if ((type == QtWarningMsg || type == QtCriticalMsg) && message.contains(s_folder))
            s_caught << message;
        s_previous(type, context, message);
    }
    static inline QString s_folder;
    static inline QStringList s_caught;
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

class TestClassViewFaults : public QObject
{
    Q_OBJECT

private slots:
    void untrueStatementsAreListed_data();
    void untrueStatementsAreListed();
    void unreadableFilesAreNotWatched();
    void copiesOfAnAttemptCountOnce_data();
    void copiesOfAnAttemptCountOnce();
    void cutFileIsNotMerged();
    void statementTwiceCountsOnce();
};

void TestClassViewFaults::untrueStatementsAreListed_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("states"); // one letter a problem: s solved, l left, p in progress, - not reached
    QTest::addColumn<QList<qint64>>("milliseconds");
    QTest::addColumn<int>("misses");

    // A problem whose passed is left out is timed by its clicks, from the start.
    QTest::newRow("as the program writes it") << lessonRecord() << QStringList() << "sl" << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("hours beyond any clock") << withDuration(5, "PT99999999999999999999H")
                                            << QStringList{listed(5, overADay)} << "ll" << QList<qint64>{4000, 2000} << 1;
    // Once summed, two of them overflowed a 64-bit count of milliseconds.
    QTest::newRow("two such times summed")
        << withLine(withDuration(5, "PT99999999999999999999H"), 7,
                    [](QJsonObject &s) {
                        QJsonObject result = s.value("result").toObject();
                        result.insert("duration", "PT99999999999999999999H");
                        s.insert("result", result);
                    })
        << QStringList{listed(5, overADay), listed(7, overADay)} << "ll" << QList<qint64>{4000, 7000} << 1;
    QTest::newRow("seconds of 400 digits") << withDuration(5, "PT" + QString(400, u'9') + "S")
                                           << QStringList{listed(5, overADay)} << "ll" << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("more than a day") << withDuration(5, "PT25H") << QStringList{listed(5, overADay)} << "ll"
                                     << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("longer than the attempt has run")
        << withDuration(5, "PT1H")
        << QStringList{listed(5, QStringLiteral("かかった時間が練習の始まりからの時間より長くなっています"))} << "ll"
        << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("negative") << withDuration(5, "PT-5S") << QStringList{listed(5, unreadableTime)} << "ll"
                              << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("not a number") << withDuration(5, "PTNaNS") << QStringList{listed(5, unreadableTime)} << "ll"
                                  << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("infinite") << withDuration(7, "PTinfS") << QStringList{listed(7, unreadableTime)} << "sl"
                              << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("with an exponent") << withDuration(5, "PT1e400S") << QStringList{listed(5, unreadableTime)} << "ll"
                                      << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("digits of another script") << withDuration(5, "PT٤S") << QStringList{listed(5, unreadableTime)}
                                              << "ll" << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("no parts at all") << withDuration(5, "PT") << QStringList{listed(5, unreadableTime)} << "ll"
                                     << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("a number, not a duration") << withResult(5, "duration", 4) << QStringList{listed(5, unreadableTime)}
                                              << "ll" << QList<qint64>{4000, 2000} << 1;
    // Read to the nearest millisecond, as a decimal and not through a double.
    QTest::newRow("fractional seconds of many digits")
        << withDuration(5, "PT2.00049999999999999999999S") << QStringList() << "sl" << QList<qint64>{2000, 2000} << 1;
    QTest::newRow("fractional seconds, half a millisecond up")
        << withDuration(5, "PT4.0005S") << QStringList() << "sl" << QList<qint64>{4001, 2000} << 1;
    QTest::newRow("a score beyond the course")
        << withScore(1e300) << QStringList{listed(8, QStringLiteral("点数がありえない値です"))} << "sl"
        << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("a score between whole points")
        << withScore(1.5) << QStringList{listed(8, QStringLiteral("点数がありえない値です"))} << "sl"
        << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("a negative score") << withScore(-1)
                                      << QStringList{listed(8, QStringLiteral("点数がありえない値です"))} << "sl"
                                      << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("a time before the attempt started")
        << withTimestamp(lessonRecord(), 5, "2026-12-15T09:00:05.000Z")
        << QStringList{listed(5, QStringLiteral("時刻が練習の始まりより前です"))} << "ll" << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("a time that is no time") << withTimestamp(lessonRecord(), 5, "yesterday")
                                            << QStringList{listed(5, QStringLiteral("時刻が読めません"))} << "ll"
                                            << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("a click beyond any screen")
        << withMissPixel(1e300) << QStringList{listed(2, QStringLiteral("クリックの位置がありえない値です"))} << "sl"
        << QList<qint64>{4000, 2000} << 0;
    QTest::newRow("a click between pixels")
        << withMissPixel(580.5) << QStringList{listed(2, QStringLiteral("クリックの位置がありえない値です"))} << "sl"
        << QList<qint64>{4000, 2000} << 0;
    QTest::newRow("a problem the course does not have")
        << withProblemId(5, "3") << QStringList{listed(5, QStringLiteral("問題の番号がコースにありません"))} << "ll"
        << QList<qint64>{4000, 2000} << 1;
    QTest::newRow("a problem number beyond any count")
        << withProblemId(5, "99999999999999999999")
        << QStringList{listed(5, QStringLiteral("問題の番号がコースにありません"))} << "ll" << QList<qint64>{4000, 2000} << 1;
    QByteArray allTimesWrong = lessonRecord();
    for (int line = 2; line <= 8; ++line)
        allTimesWrong = withTimestamp(allTimesWrong, line, "yesterday");
    QStringList firstFive;
    for (int line = 2; line <= 6; ++line)
        firstFive << listed(line, QStringLiteral("時刻が読めません"));
    QTest::newRow("many untrue statements: the first few listed")
        << allTimesWrong << firstFive + QStringList{QStringLiteral("hanako.jsonl ほかに 2 行を数えていません")} << "--"
        << QList<qint64>{0, 0} << 0;
    // Still open, its last click a year on: no statement times it, and a
    // year is no problem's time.
    QTest::newRow("an open problem's last click a year on")
        << withTimestamp(lessonRecord().split('\n').mid(0, 4).join('\n') + '\n', 4, "2027-12-16T09:00:04.000Z")
        << QStringList() << "p-" << QList<qint64>{0, 0} << 1;
}

void TestClassViewFaults::untrueStatementsAreListed()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, listed);
    QFETCH(QString, states);
    QFETCH(QList<qint64>, milliseconds);
    QFETCH(int, misses);

    const ClassResults results = classResults({{QStringLiteral("hanako.jsonl"), readAttempt(content)}});
    QStringList got;
    for (const UnreadableRecord &record : results.unreadable)
        got << record.fileName + u' ' + record.reason;
    QCOMPARE(got, listed);
    QCOMPARE(results.courses.size(), std::size_t(1));
    QCOMPARE(results.courses[0].students.size(), std::size_t(1));
    const StudentRow &student = results.courses[0].students[0];
    QString gotStates;
    QList<qint64> gotTimes;
    for (const ProblemResult &p : student.problems) {
        gotStates += QStringLiteral("-lps").at(int(p.state));
        gotTimes << p.milliseconds;
    }
    QCOMPARE(gotStates, states);
    QCOMPARE(gotTimes, milliseconds);
    QCOMPARE(student.milliseconds, milliseconds[0] + milliseconds[1]);
    QCOMPARE(student.misses.total, misses);
}

// Each refresh once asked the file system to watch every record file, and a
// file the teacher may not read was refused, with a warning, every time.
void TestClassViewFaults::unreadableFilesAreNotWatched()
{
    const FileModesObeyed modes; // root would read a file of mode 0000 all the same
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const auto handIn = [&](const QString &login) {
        return writeFixtureFile(folder.path(), login + QStringLiteral(".jsonl"),
                                AttemptScript(twoLines, login, login, lesson).show(1).hit().bytes());
    };
    QVERIFY(handIn("s0"));
    QStringList refused;
    for (int i = 1; i <= 5; ++i) {
        const QString login = QStringLiteral("s%1").arg(i);
        QVERIFY(handIn(login));
        QVERIFY(makeUnreadable(dir.filePath(login + QStringLiteral(".jsonl"))));
        refused << dir.filePath(login + QStringLiteral(".jsonl"));
    }
    ClassFolderReader reader(folder.path());
    reader.refresh();
    if (classResults(reader.files()).unreadable.size() != 5)
        QSKIP("this system lets the user read a file taken from everyone");

    const FolderWarnings warnings(folder.path());
    ClassWindow window(folder.path());
    QCOMPARE(window.unreadableList()->count(), 5);
    QCOMPARE(window.unreadableList()->item(0)->text(), QStringLiteral("s1.jsonl：読む権限がありません"));
    for (int i = 0; i < 5; ++i)
        window.refresh();
    // The view still follows the folder: a hand-in, and a file made readable.
    QVERIFY(handIn("s6"));
    QTRY_COMPARE(window.model().rowCount(), 2);
    QVERIFY(QFile::setPermissions(refused[0], QFile::ReadOwner | QFile::WriteOwner));
    QTRY_COMPARE(window.model().rowCount(), 3);
    QCOMPARE(window.unreadableList()->count(), 4);
    QTRY_VERIFY(window.watch().watchedFiles().contains(refused[0]));
    for (const QString &path : refused.mid(1))
        QVERIFY2(!window.watch().watchedFiles().contains(path), qPrintable(path));
    QCOMPARE(warnings.caught(), QStringList());
}

// The same attempt in two files, as a file manager's copy-paste makes it
// (「hanako (コピー).jsonl」) or cut short: counted once, from the fuller file,
// the other listed with why; another attempt of the same student still counts.
namespace {
// One attempt, recorded once for every row: its copies share its registration.
const QByteArray &handedIn()
{
    static const QByteArray record = lessonRecord();
    return record;
}
} // namespace

void TestClassViewFaults::copiesOfAnAttemptCountOnce_data()
{
    QTest::addColumn<QByteArray>("copy");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("misses");
    const QByteArray &whole = handedIn();
    QTest::newRow("a whole copy") << whole << 1 << 1;
    QTest::newRow("a copy cut after 3 lines") << whole.left(whole.indexOf('\n', whole.indexOf('\n', whole.indexOf('\n') + 1) + 1) + 1)
                                                 << 1 << 1;
    QTest::newRow("another attempt") << AttemptScript(twoLines, "hanako", "山田 花子", lesson.addSecs(600))
                                            .show(1).miss(signOf2).miss(signOf2).end(CourseEnd::Quit).bytes()
                                     << 2 << 3;
}

void TestClassViewFaults::copiesOfAnAttemptCountOnce()
{
    QFETCH(QByteArray, copy);
    QFETCH(int, attempts);
    QFETCH(int, misses);
    const std::vector<RecordFileReading> files = {
        {QStringLiteral("hanako (コピー).jsonl"), readAttempt(copy)},
        {QStringLiteral("hanako.jsonl"), readAttempt(handedIn())},
    };
    const ClassResults results = classResults(files);
    QCOMPARE(results.courses.size(), 1u);
    const CourseResults &course = results.courses[0];
    QCOMPARE(course.students.size(), 1u);
    QCOMPARE(course.students[0].attempts, attempts);
    QCOMPARE(course.students[0].misses.total, misses);
    QCOMPARE(int(course.files.size()), attempts); // the export takes each attempt's statements once
    if (attempts == 1) {
        QCOMPARE(course.files, std::vector<QString>{QStringLiteral("hanako.jsonl")});
        QCOMPARE(results.unreadable.size(), 1u);
        QCOMPARE(results.unreadable[0].fileName, QStringLiteral("hanako (コピー).jsonl"));
        QCOMPARE(results.unreadable[0].reason, QStringLiteral("「hanako.jsonl」と同じ練習の記録なので、一度だけ数えています"));
        QVERIFY(results.unreadable[0].copy);
    }
}

// A hand-in cut after 3,000 bytes, inside a line (a copy broken off, a full
// disk): listed with why, and nothing of it merged, also beside its whole copy.
void TestClassViewFaults::cutFileIsNotMerged()
{
    const QByteArray &whole = handedIn();
    QVERIFY(whole.size() > 3000 && whole.left(3000).endsWith('\n') == false);
    const QByteArray cut = whole.left(3000);
    const int line = int(cut.count('\n')) + 1;
    const QString why = QStringLiteral("%1 行目の途中で切れています（3000 バイト目まで）").arg(line);

    ClassResults results = classResults({{QStringLiteral("hanako.jsonl"), readAttempt(cut)}});
    QCOMPARE(results.courses.size(), 0u);
    QCOMPARE(results.unreadable.size(), 1u);
    QCOMPARE(results.unreadable[0].fileName + u' ' + results.unreadable[0].reason, "hanako.jsonl " + why);

    results = classResults({{QStringLiteral("hanako (コピー).jsonl"), readAttempt(cut)},
                            {QStringLiteral("hanako.jsonl"), readAttempt(whole)}});
    QCOMPARE(results.courses.size(), 1u);
    QCOMPARE(results.courses[0].files, std::vector<QString>{QStringLiteral("hanako.jsonl")});
    QCOMPARE(results.courses[0].students[0].misses.total, 1);
    QCOMPARE(results.unreadable.size(), 1u);
    QCOMPARE(results.unreadable[0].reason, why);
}

// A statement whose line came twice (a hand-in appended again, two records
// joined): told apart by its id, counted and exported once.
void TestClassViewFaults::statementTwiceCountsOnce()
{
    QList<QByteArray> lines = lessonRecord().split('\n');
    lines.insert(3, lines[1]); // the sign miss, again after the first point
    const QByteArray record = lines.join('\n');
    const ClassResults results = classResults({{QStringLiteral("hanako.jsonl"), readAttempt(record)}});
    QCOMPARE(results.courses.size(), 1u);
    QCOMPARE(results.courses[0].students[0].misses.total, 1);
    QStringList got;
    for (const UnreadableRecord &listedRecord : results.unreadable)
        got << listedRecord.reason;
    QCOMPARE(got, QStringList{QStringLiteral("4 行目は数えていません（2 行目と同じ文です）")});
    QCOMPARE(statementLines(record).size(), std::size_t(8));
}

} // namespace tst_classviewfaults

ZUVELA_QTEST_MAIN(tst_classviewfaults, TestClassViewFaults)
#include "tst_classviewfaults.moc"
