// SPDX-License-Identifier: GPL-3.0-or-later
// The learning record under faults: a folder of the record that is a link is
// refused in words of its own, and an attempt that the local record cannot
// keep is still handed in; statements that a full disk refused are written
// when space comes back, and an attempt the disk stayed full for is closed by
// the next start as such. What the full disk's rows leave in the tests' data
// home is what tests/xapi_validate.sh hands to the validator.

#include "learningrecordfixture.h"
#include "record/folderaccess.h"
#include "record/learningrecord.h"
#include "record/statements.h"
#include "testprogram.h"
#include "testsystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

namespace tst_recordfaults {

using namespace zuvela;
using namespace zuvela::test;

namespace {

/// The data disk, full while `dataDiskFull` is set: the record's writes on
/// the thread that handles the course's events fail with ENOSPC, or stop
/// short when `writesCutShort`. The class folder, on a server of its own,
/// takes its copies, written on a thread of their own.
std::thread::id eventThread;
std::atomic<bool> dataDiskFull = false, writesCutShort = false;
qint64 dataDiskWrite(const FileHandle &file, const void *data, qint64 size)
{
    if (!dataDiskFull || std::this_thread::get_id() != eventThread)
        return systemWrite(file, data, size);
    if (writesCutShort && size > 1)
        return systemWrite(file, data, size / 2);
    errno = ENOSPC;
    return -1;
}

/// An attempt at twoProblemCourse handed in to a class folder, step by step,
/// and the verbs each step adds to the record.
const QStringList stepVerbs = {"attempted", "", "answered", "answered",         "answered",
                               "passed",    "", "answered", "failed terminated"};
void playStep(LearningRecord &record, int step, const QString &classFolder)
{
    PracticeCourse course = twoProblemCourse();
    course.resultsFolder = classFolder;
    switch (step) {
    case 0:
        return record.courseStarted(course);
    case 1:
        return record.problemShown(1);
    case 2:
        return record.clickChecked({QPoint(440, 200), true, true, 1});
    case 3:
        return record.clickChecked({QPoint(440, 160), false, false, 1});
    case 4:
        return record.clickChecked({QPoint(480, 240), true, true, 2});
    case 5:
        return record.problemSolved();
    case 6:
        return record.problemShown(2);
    case 7:
        return record.clickChecked({QPoint(440, 200), true, true, 1});
    default:
        return record.courseEnded(CourseEnd::Stopped);
    }
}
QString verbsOfSteps(int steps)
{
    return stepVerbs.mid(0, steps).join(u' ').simplified();
}

RecordSetup setupFor(const QString &dataHome, QStringList &told)
{
    RecordSetup setup;
    setup.dataHome = dataHome;
    setup.write = dataDiskWrite;
    setup.tellFailure = [&told](const QString &text) { told << text; };
    return setup;
}

/// The names in a folder, hidden ones included.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

class TestRecordFaults : public QObject
{
    Q_OBJECT

private slots:
    void linkedFoldersTold_data()
    {
        QTest::addColumn<QString>("link");  // what is a link: "records", "zuvela", "class", "parent"
        QTest::addColumn<QString>("told");  // what the student reads, %1 the link's path; empty: nothing
        QTest::addColumn<bool>("keptHere"); // the local record kept
        const QString notKept = "学習の記録を「%1」に書けませんでした（シンボリックリンクなので使いません）。"
                                "練習はこのまま続けられます。記録はこのコンピューターには残りませんが、"
                                "クラスのフォルダーには写します";
        QTest::newRow("records folder a link") << "records" << notKept << false;
        QTest::newRow("zuvela folder of the data home a link") << "zuvela" << notKept << false;
        // Told as the course starts, before any copy is tried.
        const QString notHandedIn = "クラスのフォルダー「%1」に学習の記録を写せません"
                                    "（シンボリックリンクなので使いません）。記録はこのコンピューターに残ります。"
                                    "練習はこのまま続けられます";
        QTest::newRow("class folder a link") << "class" << notHandedIn << true;
        QTest::newRow("a link above the class folder, as a school's mount") << "parent" << QString() << true;
    }
    // A folder of the record that is a link is refused, in words of its own
    // on both systems, and nothing lands where it points; an attempt that
    // the local record cannot keep is still handed in, and the student reads
    // so. A link above the class folder is followed.
    void linkedFoldersTold()
    {
        QFETCH(QString, link);
        QFETCH(QString, told);
        QFETCH(bool, keptHere);
        eventThread = std::this_thread::get_id();
        QTemporaryDir home, share, elsewhere;
        const QString records = recordsFolder(home.path());
        const QString linkPath = link == "records"  ? records
                                 : link == "zuvela" ? home.filePath("zuvela")
                                 : link == "class"  ? share.filePath("提出")
                                                    : share.filePath("学校");
        const QString classFolder = link == "parent" ? linkPath + "/提出" : share.filePath("提出");
        QVERIFY(QDir(home.path()).mkpath(link == "records" ? "zuvela" : "."));
        QVERIFY(link != "parent" || QDir(elsewhere.path()).mkpath("提出"));
        QVERIFY(link == "class" || link == "parent" || QDir(share.path()).mkpath("提出"));
        const Made made = makeLink(elsewhere.path(), linkPath);
        if (!made.cannot.isEmpty())
            QSKIP(qPrintable(made.cannot));
        QVERIFY(made.done);
        QStringList toldNow;
        {
            LearningRecord record(setupFor(home.path(), toldNow));
            for (int step = 0; step < int(stepVerbs.size()); ++step) {
                playStep(record, step, classFolder);
                // The folder is looked at on a thread as the course starts;
                // a student takes longer than the test to reach a copy.
                if (step == 0 && link == "class")
                    QTRY_VERIFY_WITH_TIMEOUT(!toldNow.isEmpty(), 30'000);
            }
            QVERIFY(record.waitForHandIns(60'000));
            QCoreApplication::processEvents();
        }
        QCOMPARE(toldNow, told.isEmpty() ? QStringList() : QStringList{told.arg(nativePath(linkPath))});
        const QString played = verbsOfSteps(int(stepVerbs.size()));
        QCOMPARE(recordFiles(records).size(), keptHere ? 1 : 0);
        if (keptHere)
            QCOMPARE(verbs(statementsOf(recordFiles(records).value(0))), played);
        const QString landed = link == "parent" ? elsewhere.filePath("提出") : classFolder;
        QCOMPARE(namesIn(elsewhere.path()), link == "parent" ? QStringList{"提出"} : QStringList());
        if (link == "class")
            return;
        const QStringList copies = namesIn(landed);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(verbs(statementsOf(QDir(landed).filePath(copies[0]))), played);
    }

    void fullDiskForAWhile_data()
    {
        QTest::addColumn<int>("fullFrom"); // the steps of the attempt with the disk full
        QTest::addColumn<int>("fullTo");   // the first step with space again
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("the attempt's start") << 0 << 1 << false;
        QTest::newRow("a click") << 3 << 4 << false;
        QTest::newRow("a problem's end, writes cut short") << 4 << 6 << true;
        QTest::newRow("several events, writes cut short") << 2 << 7 << true;
        QTest::newRow("space again only for the attempt's end") << 2 << 8 << false;
    }
    // What a full disk refused is written when space comes back, at the next
    // event: the local record then holds every statement, in order, once,
    // as the class folder's copy does.
    void fullDiskForAWhile()
    {
        QFETCH(int, fullFrom);
        QFETCH(int, fullTo);
        QFETCH(bool, cutShort);
        eventThread = std::this_thread::get_id();
        writesCutShort = cutShort;
        QTemporaryDir home, classFolder;
        const QString records = recordsFolder(home.path());
        QStringList told;
        {
            LearningRecord record(setupFor(home.path(), told));
            for (int step = 0; step < int(stepVerbs.size()); ++step) {
                dataDiskFull = step >= fullFrom && step < fullTo;
                playStep(record, step, classFolder.path());
                if (step == fullTo)
                    QCOMPARE(verbs(statementsOf(recordFiles(records).value(0))), verbsOfSteps(step + 1));
            }
            dataDiskFull = false;
            QVERIFY(record.waitForHandIns(60'000));
            QCoreApplication::processEvents();
        }
        const QStringList files = recordFiles(records);
        QCOMPARE(files.size(), 1);
        const QByteArray local = contentOf(files[0]);
        QCOMPARE(verbs(statementsOf(local)), verbsOfSteps(int(stepVerbs.size())));
        const QStringList copies = namesIn(classFolder.path());
        QCOMPARE(copies.size(), 1);
        QCOMPARE(local, contentOf(classFolder.filePath(copies[0])));
        QCOMPARE(namesIn(records), QStringList{QFileInfo(files[0]).fileName()}); // no mark left behind
        QCOMPARE(told, QStringList{QStringLiteral("学習の記録を「%1」に書けませんでした（%2）。"
                                                  "練習はこのまま続けられます。書けなかった分は、"
                                                  "書けるようになりしだい書き足します")
                                       .arg(nativePath(records), errorWords(ENOSPC))});
    }

    void fullDiskToTheEnd_data()
    {
        QTest::addColumn<bool>("markMade"); // the mark that tells the next start of the full disk
        QTest::addColumn<QString>("ending");
        QTest::newRow("full from a click on") << true << "disk-full";
        QTest::newRow("full, and not even the mark made") << false << "interrupted";
    }
    // A disk full to the attempt's end: the copy handed in holds the whole
    // attempt; the local record, closed by the next start, says that the
    // disk was full, not that the program was interrupted. The first row
    // leaves its record in the tests' data home, for the xAPI validator.
    void fullDiskToTheEnd()
    {
        QFETCH(bool, markMade);
        QFETCH(QString, ending);
        eventThread = std::this_thread::get_id();
        writesCutShort = false;
        QTemporaryDir ownHome, classFolder;
        const QString dataHome = markMade ? LearningRecord::defaultDataHome() : ownHome.path();
        const QString records = recordsFolder(dataHome);
        const QStringList before = recordFiles(records);
        QStringList told;
        QString file;
        {
            LearningRecord record(setupFor(dataHome, told));
            for (int step = 0; step < int(stepVerbs.size()); ++step) {
                if (step == 3) {
                    file = newRecord(before, records);
                    dataDiskFull = true;
                    if (!markMade) // its name taken, as no new name fits on a disk that is full
                        QVERIFY(QDir(records).mkdir(QFileInfo(file).fileName() + ".disk-full"));
                }
                playStep(record, step, classFolder.path());
            }
            dataDiskFull = false;
            QVERIFY(record.waitForHandIns(60'000));
            QCoreApplication::processEvents();
        }
        QCOMPARE(told.size(), 1);
        QCOMPARE(verbs(statementsOf(file)), "attempted answered");
        const QStringList copies = namesIn(classFolder.path());
        QCOMPARE(copies.size(), 1);
        QCOMPARE(verbs(statementsOf(classFolder.filePath(copies[0]))), verbsOfSteps(int(stepVerbs.size())));

        RecordSetup next;
        next.dataHome = dataHome;
        LearningRecord(next).mendEarlierAttempts();
        const QList<QJsonObject> s = statementsOf(file);
        QCOMPARE(verbs(s), "attempted answered terminated");
        QCOMPARE(endingOf(s[2]), ending);
        QCOMPARE(s[2].value("context")["registration"], s[0].value("context")["registration"]);
        if (markMade) // the mark goes once its record is closed
            QCOMPARE(namesIn(records).filter(QFileInfo(file).fileName()),
                     QStringList{QFileInfo(file).fileName()});
    }
};

} // namespace tst_recordfaults

ZUVELA_QTEST_GUILESS_MAIN(tst_recordfaults, TestRecordFaults)
#include "tst_recordfaults.moc"
