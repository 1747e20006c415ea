// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder's copy of an attempt follows it while it runs: a course
// played through the window shows in the class view as it goes (△ and the
// problems solved so far) and as it ended; each copy replaces the one
// before under the attempt's one name, whole, so a reader never meets a
// line cut short; copies of one attempt never run side by side, and one
// that comes due while another runs waits, the latest in place of any
// before it; another student's file under the attempt's name is never
// replaced.

#include "formfixture.h"
#include "learningrecordfixture.h"
#include "recordfixture.h"
#include "testsystem.h"

#include "classview/classwindow.h"
#include "record/classcopy.h"
#include "record/handin.h"
#include "record/learningrecord.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>

namespace tst_livehandin {

using namespace zuvela;
using namespace zuvela::test;

namespace {

/// Seven problems of four points each: three points make a copy before the
/// fourth solves the problem.
const QByteArray sevenProblems = R"(title = "七問"
points = 4
results = "%1"
[[problem]]
a = 1
[[problem]]
a = 2
[[problem]]
a = -1
[[problem]]
a = -2
[[problem]]
a = 3
[[problem]]
a = -3
[[problem]]
a = "1/2"
)";
const double sevenConstants[] = {1, 2, -1, -2, 3, -3, 0.5};
const int columns[] = {500, 520, 560, 580};

/// The copies handed in to `folder`: its record files, hidden parts left out.
QStringList copiesIn(const QString &folder)
{
    return QDir(folder).entryList({"*.jsonl"}, QDir::Files, QDir::Name);
}

/// copiesIn for a thread of the test's own, by the names' ending: QDir's
/// name filters match with QRegularExpression, whose per-thread JIT stack
/// the mingw-w64 build frees at the thread's end from storage already
/// given back (emutls), so that such a thread crashes as it ends.
QStringList copiesListedOnThread(const QString &folder)
{
    QStringList copies = QDir(folder).entryList(QDir::Files, QDir::Name);
    copies.removeIf([](const QString &name) { return !name.endsWith(QLatin1String(".jsonl")); });
    return copies;
}

/// The one copy's statements; none while there is no copy, or more than one.
QList<QJsonObject> theCopy(const QString &folder)
{
    const QStringList copies = copiesIn(folder);
    return copies.size() == 1 ? statementsOf(QDir(folder).filePath(copies[0])) : QList<QJsonObject>();
}

int countedIn(const QList<QJsonObject> &statements)
{
    int counted = 0;
    for (const QJsonObject &s : statements)
        counted += s.value("verb")["id"].toString().endsWith("/answered") && s.value("result")["success"].toBool();
    return counted;
}

QStringList marksIn(const QString &dataHome)
{
    return QDir(recordsFolder(dataHome)).entryList({"*.handin"}, QDir::Files);
}

QString progressShown(ClassWindow &view)
{
    return view.model().data(view.model().index(0, ClassTableModel::ProgressColumn), Qt::DisplayRole).toString();
}
QString cellShown(ClassWindow &view, int problem)
{
    return view.model()
        .data(view.model().index(0, ClassTableModel::FirstProblemColumn + problem - 1), Qt::DisplayRole)
        .toString();
}

/// Where the held copies and the test tell each other how it goes: "hold"
/// while copies are to wait, "running-PID" for each copy's process under
/// way, a line in "started" for each that started, and "overlap" when one
/// started while another ran.
constexpr char signalsVariable[] = "ZUVELA_TEST_LIVEHANDIN_SIGNALS";
QString signalPath(const QString &name)
{
    return QDir(qEnvironmentVariable(signalsVariable)).filePath(name);
}
void touch(const QString &path, const QByteArray &line = {})
{
    QFile file(path);
    if (file.open(QIODevice::Append))
        file.write(line);
}

qint64 heldWrite(const FileHandle &file, const void *data, qint64 size)
{
    while (QFile::exists(signalPath("hold")))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return systemWrite(file, data, size);
}

/// The hand-in mode of the program, its copy held while "hold" is there.
int heldCopy(int argc, char **argv)
{
    const QString running = signalPath(QStringLiteral("running-%1").arg(QCoreApplication::applicationPid()));
    if (!QDir(qEnvironmentVariable(signalsVariable)).entryList({"running-*"}).isEmpty())
        touch(signalPath("overlap"));
    touch(running);
    touch(signalPath("started"), QByteArray::number(QCoreApplication::applicationPid()) + '\n');
    const int status = runHandIn(argc, argv, {heldWrite});
    QFile::remove(running);
    return status;
}

/// A class folder read over and over on a thread of its own, as a teacher's
/// view on another machine reads it, while copies land.
class FolderReader
{
public:
    explicit FolderReader(QString folder) : m_folder(std::move(folder)), m_thread([this] { run(); }) {}
    ~FolderReader()
    {
        m_stop = true;
        m_thread.join();
    }
    qint64 lastSize() const { return m_lastSize; }
    int reads() const { return m_reads; }
    QStringList faults() const
    {
        const std::lock_guard lock(m_mutex);
        return m_faults;
    }
    std::size_t sizesSeen() const
    {
        const std::lock_guard lock(m_mutex);
        return m_sizes.size();
    }

private:
    void run()
    {
        while (!m_stop) {
            for (const QString &name : copiesListedOnThread(m_folder)) {
                QFile file(QDir(m_folder).filePath(name));
                if (!file.open(QIODevice::ReadOnly))
                    continue; // replaced between the listing and the open
                check(name, file.readAll());
            }
            // A view reads when told of a change, not without a pause: on
            // Windows a file held open cannot be replaced, and a reader that
            // never lets go would only test the copy's retries.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Whole lines only, each a statement: a copy is never seen half written.
    void check(const QString &name, const QByteArray &content)
    {
        QStringList faults;
        if (!content.endsWith('\n'))
            faults << QStringLiteral("%1 of %2 bytes ends in a line cut short").arg(name).arg(content.size());
        for (const QByteArray &line : content.split('\n')) {
            QJsonParseError error;
            if (!line.isEmpty() && !QJsonDocument::fromJson(line, &error).isObject())
                faults << QStringLiteral("%1 holds a line that is no statement: %2").arg(name, error.errorString());
        }
        const std::lock_guard lock(m_mutex);
        m_faults += faults;
        m_sizes.insert(content.size());
        m_lastSize = content.size();
        ++m_reads;
    }

    QString m_folder;
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_lastSize = -1;
    std::atomic<int> m_reads = 0;
    mutable std::mutex m_mutex;
    QStringList m_faults;
    std::set<qint64> m_sizes;
    std::thread m_thread;
};

/// A record whose copies go through the hand-in process, as the program's do.
RecordSetup handingInSetup(const QString &dataHome)
{
    RecordSetup setup = setupFor(dataHome);
    setup.handInProgram = ownHandInProgram();
    return setup;
}

PracticeCourse handedInCourse(const QString &folder)
{
    PracticeCourse course = oneProblemCourse(QStringLiteral("生中継"), folder);
    course.points = 100;
    return course;
}

} // namespace

class TestLiveHandIn : public QObject
{
    Q_OBJECT

private slots:
    // The student's window and the teacher's view side by side: the copy
    // follows three counted points and each solved problem, under one name;
    // the view shows the attempt in progress with the problems solved so
    // far, and as it ended once the student leaves, when the attempt's mark
    // goes.
    void courseFollowedInTheClassView()
    {
        QTemporaryDir share;
        QVERIFY(QDir(share.path()).mkdir(QStringLiteral("提出")));
        const QString folder = share.filePath(QStringLiteral("提出"));
        const QString coursePath = share.filePath(QStringLiteral("七問.zuvela"));
        QVERIFY(writeFixtureFile(share.path(), QStringLiteral("七問.zuvela"),
                                 QString::fromUtf8(sevenProblems).arg(folder).toUtf8()));
        FormFixture student;
        ClassWindow view(folder);
        student.form->openCourseFile(coursePath);
        QCOMPARE(student.errors, QStringList());
        student.press(student.form->Button4);

        for (int i = 0; i < 3; ++i)
            student.clickAt(columns[i], int(rowAt(sevenConstants[0], columns[i])));
        QTRY_COMPARE_WITH_TIMEOUT(countedIn(theCopy(folder)), 3, 30'000);
        const QString name = copiesIn(folder).value(0);
        QCOMPARE(marksIn(LearningRecord::defaultDataHome()).size(), 1); // for the copy after the end
        QTRY_COMPARE_WITH_TIMEOUT(progressShown(view), QStringLiteral("△ 0 / 7"), 30'000);
        QVERIFY2(cellShown(view, 1).startsWith(QStringLiteral("△")), qPrintable(cellShown(view, 1)));

        for (int k = 1; k <= 7; ++k) {
            if (k > 1) {
                student.press(student.form->Button7);
                for (int i = 0; i < 3; ++i)
                    student.clickAt(columns[i], int(rowAt(sevenConstants[k - 1], columns[i])));
            }
            student.clickAt(columns[3], int(rowAt(sevenConstants[k - 1], columns[3])));
            QTRY_COMPARE_WITH_TIMEOUT(verbs(theCopy(folder)).count(QStringLiteral("passed")), k, 30'000);
            QCOMPARE(copiesIn(folder), QStringList{name});
            QTRY_VERIFY2_WITH_TIMEOUT(cellShown(view, k).startsWith(QStringLiteral("○")), qPrintable(cellShown(view, k)),
                                      30'000);
            if (k < 7)
                QCOMPARE(progressShown(view), QStringLiteral("△ %1 / 7").arg(k));
        }
        // All seven solved: nothing is in progress any more.
        QTRY_COMPARE_WITH_TIMEOUT(progressShown(view), QStringLiteral("7 / 7"), 30'000);

        student.press(student.form->Button6); // やめる
        QTRY_VERIFY_WITH_TIMEOUT(verbs(theCopy(folder)).endsWith(QStringLiteral("terminated")), 30'000);
        QTRY_COMPARE_WITH_TIMEOUT(marksIn(LearningRecord::defaultDataHome()), QStringList(), 30'000);
        QCOMPARE(copiesIn(folder), QStringList{name});
        QCOMPARE(contentOf(QDir(folder).filePath(name)), contentOf(recordFiles().value(0)));
        QCOMPARE(entriesOf(folder), QStringList{name}); // no part left behind
        QTRY_COMPARE_WITH_TIMEOUT(view.results().courses.size(), std::size_t(1), 30'000);
        QCOMPARE(progressShown(view), QStringLiteral("7 / 7"));
        for (int k = 1; k <= 7; ++k)
            QVERIFY2(cellShown(view, k).startsWith(QStringLiteral("○")), qPrintable(cellShown(view, k)));
    }

    // An attempt left unfinished: in progress while it runs, and no longer
    // once the student leaves it.
    void leftUnfinishedEndsInProgress()
    {
        QTemporaryDir dataHome, folder;
        ClassWindow view(folder.path());
        LearningRecord record(handingInSetup(dataHome.path()));
        PracticeCourse course = twoProblemCourse();
        course.resultsFolder = folder.path();
        record.courseStarted(course);
        record.problemShown(1);
        record.clickChecked({QPoint(440, 200), true, true, 1});
        record.clickChecked({QPoint(480, 240), true, true, 2});
        record.problemSolved();
        QTRY_COMPARE_WITH_TIMEOUT(progressShown(view), QStringLiteral("△ 1 / 2"), 30'000);
        record.problemShown(2);
        record.courseEnded(CourseEnd::Stopped);
        QTRY_COMPARE_WITH_TIMEOUT(progressShown(view), QStringLiteral("1 / 2"), 30'000);
        QVERIFY2(cellShown(view, 2).startsWith(QStringLiteral("×")), qPrintable(cellShown(view, 2)));
        QCOMPARE(copiesIn(folder.path()).size(), 1);
    }

    // A reader on another thread reads the folder all the while copies land:
    // every copy it meets is whole, and it meets many of them.
    void readerNeverMeetsALineCutShort()
    {
        QTemporaryDir dataHome, folder;
        FolderReader reader(folder.path());
        LearningRecord record(handingInSetup(dataHome.path()));
        record.courseStarted(handedInCourse(folder.path()));
        record.problemShown(1);
        int counted = 0;
        for (int round = 0; round < 20; ++round) {
            for (int miss = 0; miss < 4; ++miss) // news, a little of it each round
                record.clickChecked({QPoint(300 + 10 * miss, 100), false, false, counted});
            for (int point = 0; point < 3; ++point) {
                ++counted;
                record.clickChecked({QPoint(440 + 20 * (counted % 8), 200), true, true, counted});
            }
            const qint64 local = contentOf(recordFiles(recordsFolder(dataHome.path())).value(0)).size();
            QTRY_COMPARE_WITH_TIMEOUT(reader.lastSize(), local, 30'000);
        }
        record.courseEnded(CourseEnd::Stopped);
        QVERIFY(record.waitForHandIns(60'000));
        const QByteArray local = contentOf(recordFiles(recordsFolder(dataHome.path())).value(0));
        QTRY_COMPARE_WITH_TIMEOUT(reader.lastSize(), qint64(local.size()), 30'000);
        QCOMPARE(reader.faults(), QStringList());
        QVERIFY2(reader.sizesSeen() >= 20, qPrintable(QString::number(reader.sizesSeen())));
        QCOMPARE(copiesIn(folder.path()).size(), 1);
        QCOMPARE(contentOf(QDir(folder.path()).filePath(copiesIn(folder.path())[0])), local);
    }

    // A copy held up (a slow server): copies that come due meanwhile wait,
    // each in place of the one before, so that no second copy of the
    // attempt runs beside it; once it is through, one more copy brings the
    // attempt as it is now, its end included.
    void copiesDueMeanwhileWaitForTheOneUnderWay()
    {
        QTemporaryDir dataHome, folder, signalFolder;
        qputenv(signalsVariable, QFile::encodeName(signalFolder.path()));
        touch(signalPath("hold"));
        RecordSetup setup = setupFor(dataHome.path());
        setup.handInProgram = {QCoreApplication::applicationFilePath(), {QStringLiteral("livehandin_held_copy")}};
        setup.newsWaitMs = 3'600'000; // only points and solved problems make copies here
        LearningRecord record(setup);
        // Before the record goes, so that a failed check leaves no copy held.
        const auto release = qScopeGuard([&] { QFile::remove(signalPath("hold")); });
        PracticeCourse course = twoProblemCourse();
        course.points = 6;
        course.resultsFolder = folder.path();
        record.courseStarted(course);
        record.problemShown(1);
        const auto points = [&record](int from) {
            for (int n = from; n < from + 3; ++n)
                record.clickChecked({QPoint(440 + 20 * n, int(rowAt(-1, 440 + 20 * n))), true, true, n + 1});
        };
        points(0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(signalPath("started")), 30'000);
        points(3);
        record.problemSolved();
        record.problemShown(2);
        points(0);
        record.courseEnded(CourseEnd::Stopped);
        QTest::qWait(500); // time for a second copy to start, were it let
        QCOMPARE(contentOf(signalPath("started")).count('\n'), 1);
        QVERIFY(!record.waitForHandIns(0));

        QVERIFY(QFile::remove(signalPath("hold")));
        QVERIFY(record.waitForHandIns(60'000));
        QCOMPARE(contentOf(signalPath("started")).count('\n'), 2);
        QVERIFY(!QFile::exists(signalPath("overlap")));
        QCOMPARE(copiesIn(folder.path()).size(), 1);
        QCOMPARE(contentOf(QDir(folder.path()).filePath(copiesIn(folder.path())[0])),
                 contentOf(recordFiles(recordsFolder(dataHome.path())).value(0)));
        QCOMPARE(marksIn(dataHome.path()), QStringList());
        qunsetenv(signalsVariable);
    }

    void copyTakesItsOwnNameOnly_data()
    {
        QTest::addColumn<QString>("there"); // what the attempt's name holds before the copy
        QTest::addColumn<bool>("nameGiven"); // the mark tells that an earlier copy had the name
        QTest::addColumn<bool>("replaced");  // the copy goes under the attempt's name
        QTest::newRow("its own earlier copy") << "earlier" << true << true;
        QTest::newRow("its own earlier copy, the mark lost") << "earlier" << false << true;
        QTest::newRow("nothing: the earlier copy removed") << "nothing" << true << true;
        QTest::newRow("another attempt's record") << "another" << true << false;
        QTest::newRow("an empty file") << "empty" << true << false;
        QTest::newRow("a link to the attempt's own copy") << "link" << true << false;
        QTest::newRow("a folder") << "folder" << true << false;
    }
    // The copy replaces a file only where it holds the same attempt;
    // anything else under the name is left as it is, and the copy goes under
    // a new name.
    void copyTakesItsOwnNameOnly()
    {
        QFETCH(QString, there);
        QFETCH(bool, nameGiven);
        QFETCH(bool, replaced);
        QTemporaryDir folder, elsewhere;
        const AttemptScript mine =
            AttemptScript(fixtureCourse("k", "名前", {{1}}), "s2026.01", "生徒", lessonStart).show(1).hit();
        const AttemptScript other = AttemptScript(fixtureCourse("k", "名前", {{1}}), "s2026.01", "生徒", lessonStart);
        const QString name = copyPrefix + "0000abcd.jsonl";
        const QByteArray earlier = mine.bytes().left(mine.bytes().indexOf('\n') + 1);
        const QByteArray before = there == "earlier" ? earlier : there == "another" ? other.bytes() : QByteArray();
        if (there == "earlier" || there == "another" || there == "empty")
            QVERIFY(writeFixtureFile(folder.path(), name, before));
        if (there == "folder")
            QVERIFY(QDir(folder.path()).mkdir(name));
        if (there == "link") {
            QVERIFY(writeFixtureFile(elsewhere.path(), "own.jsonl", earlier));
            const Made made = makeLink(elsewhere.filePath("own.jsonl"), folder.filePath(name));
            if (!made.cannot.isEmpty())
                QSKIP(qPrintable(made.cannot));
            QVERIFY(made.done);
        }
        ClassCopy copy{folder.path(), QStringLiteral("s2026.01"), lessonStart, mine.bytes(), {}, name, nameGiven};
        quint32 next = 0;
        CopyOutcome outcome;
        QCOMPARE(copyToClassFolder(copy, {}, [&next] { return ++next; }, {}, &outcome), 0);
        QCOMPARE(outcome.name == name, replaced);
        QCOMPARE(contentOf(folder.filePath(outcome.name)), mine.bytes());
        if (replaced) {
            QCOMPARE(entriesOf(folder.path()), QStringList{name});
            return;
        }
        QCOMPARE(entriesOf(folder.path()).size(), 2);
        QCOMPARE(QFileInfo(folder.filePath(name)).isSymLink(), there == "link");
        QCOMPARE(QFileInfo(folder.filePath(name)).isDir(), there == "folder");
        if (there != "folder")
            QCOMPARE(contentOf(folder.filePath(name)), there == "link" ? earlier : before);
    }

    void attemptsNameChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("its");
        QTest::newRow("its own") << copyPrefix + "0123abcd.jsonl" << true;
        QTest::newRow("another student's") << "s2026.02-20261216T090000Z-0123abcd.jsonl" << false;
        QTest::newRow("another start") << "s2026.01-20261216T090001Z-0123abcd.jsonl" << false;
        QTest::newRow("out of the folder") << "../" + copyPrefix + "0123abc.jsonl" << false;
        QTest::newRow("capital digits") << copyPrefix + "0123ABCD.jsonl" << false;
        QTest::newRow("hidden part") << "." + copyPrefix + "0123abcd.jsonl.part" << false;
        QTest::newRow("empty") << "" << false;
    }
    // A name given from outside (the copy's process reads it from its input
    // and the mark) is only ever one of the attempt's own.
    void attemptsNameChecked()
    {
        QFETCH(QString, name);
        QFETCH(bool, its);
        QCOMPARE(isCopyNameOf(name, QStringLiteral("s2026.01"), lessonStart), its);
    }
};

} // namespace tst_livehandin

ZUVELA_TEST_MAIN(tst_livehandin, TestLiveHandIn)
ZUVELA_TEST_RUN(livehandin_held_copy, return tst_livehandin::heldCopy(argc, argv);)
#include "tst_livehandin.moc"
