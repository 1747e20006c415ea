// SPDX-License-Identifier: GPL-3.0-or-later
// A hand-in under faults: one cut off by a kill leaves nothing in the class
// folder once its attempt is handed in, and nothing of anyone else's goes; a
// class folder that hangs never keeps the student's program from ending, and
// its attempt is handed in once, when the folder works again; a copy is on
// the disk before it has its name.

#include "learningrecordfixture.h"
#include "record/folderaccess.h"
#include "record/learningrecord.h"
#include "recordfixture.h"
#include "testsystem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace tst_handin {

using namespace zuvela;
using namespace zuvela::test;

namespace {

/// Where a held-up copy and the test tell each other how it goes: "held"
/// once the copy waits, "back" when the folder works again, "kill" to end
/// the process whose copy waits.
constexpr char signalsVariable[] = "ZUVELA_TEST_HANDIN_SIGNALS";

QStringList copiesIn(const QString &folder)
{
    return entriesOf(folder).filter(
        QRegularExpression('^' + QRegularExpression::escape(copyPrefix) + "[0-9a-f]{8}\\.jsonl$"));
}

QStringList marksIn(const QString &dataHome)
{
    return QDir(recordsFolder(dataHome)).entryList({"*.handin"}, QDir::Files);
}

QByteArray localRecord(const QString &dataHome)
{
    const QDir folder(recordsFolder(dataHome));
    const QStringList records = folder.entryList({"*.jsonl"}, QDir::Files);
    return records.size() == 1 ? contentOf(folder.filePath(records[0])) : QByteArray();
}

void playAttempt(LearningRecord &record, const QString &folder)
{
    record.courseStarted(oneProblemCourse(QStringLiteral("提出"), folder));
    record.problemShown(1);
    record.clickChecked({QPoint(440, 200), true, true, 1});
    record.courseEnded(CourseEnd::Stopped);
}

/// A later start of the program: it mends the record and hands in what is left.
void startAgain(const QString &dataHome)
{
    LearningRecord next(setupFor(dataHome));
    next.mendEarlierAttempts();
    QVERIFY(next.waitForHandIns(60'000));
}

/// The thread that writes the record's lines; the copies are written by another.
std::thread::id recordThread;

/// A copy to the class folder that is killed half written.
qint64 killedHalfWritten(const FileHandle &file, const void *data, qint64 size)
{
    if (std::this_thread::get_id() != recordThread) {
        (void)systemWrite(file, data, size / 2);
        killThisProcess();
    }
    return systemWrite(file, data, size);
}

QString signalPath(const char *name)
{
    return QDir(qEnvironmentVariable(signalsVariable)).filePath(QString::fromLatin1(name));
}

/// Holds the copy until the folder is "back", as a hung file server holds the
/// write: the kernel lets neither the thread nor its process go before the
/// write returns, so the process waits for it at its end as well.
std::atomic<bool> writeHeld = false;
void waitWhileHeld()
{
    while (writeHeld) {
        if (QFile::exists(signalPath("back")))
            writeHeld = false;
        else if (QFile::exists(signalPath("kill")))
            killThisProcess();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
qint64 hungWrite(const FileHandle &file, const void *data, qint64 size)
{
    if (std::this_thread::get_id() != recordThread && !QFile::exists(signalPath("back"))) {
        static const bool heldAtExit = std::atexit(waitWhileHeld) == 0;
        (void)heldAtExit;
        writeHeld = true;
        QFile(signalPath("held")).open(QIODevice::WriteOnly);
        waitWhileHeld();
    }
    return systemWrite(file, data, size);
}

/// cutOffHandInLeavesNoPart's program: its copy is killed half written.
int playCutOff(const QString &dataHome, const QString &folder)
{
    recordThread = std::this_thread::get_id();
    RecordSetup setup = setupFor(dataHome);
    setup.write = killedHalfWritten;
    LearningRecord record(setup);
    playAttempt(record, folder);
    return 0;
}

/// hungFolderDoesNotKeepTheProgram's program: its copy hangs; it ends.
int playHung(const QString &dataHome, const QString &folder)
{
    recordThread = std::this_thread::get_id();
    RecordSetup setup = setupFor(dataHome);
    setup.handInProgram = {QCoreApplication::applicationFilePath(), {QStringLiteral("handin_hung_copy")}};
    LearningRecord record(setup);
    playAttempt(record, folder);
    return 0;
}

/// What copyFlushedBeforeItIsNamed sees at each flush: the file's size, and
/// whether the copy has its name yet.
QString namedCopy;
QStringList flushesSeen;
QString named()
{
    return QFile::exists(namedCopy) ? QStringLiteral("named") : QStringLiteral("not named");
}
int watchedFileFlush(const FileHandle &file)
{
    FileStatus status;
    flushesSeen
        << QStringLiteral("file of %1 bytes, %2").arg(statusOf(file, status) ? status.size : -1).arg(named());
    return syncFile(file);
}
int watchedFolderFlush(const FileHandle &folder)
{
    flushesSeen << QStringLiteral("folder, %1").arg(named());
    return syncFolder(folder);
}

} // namespace

class TestHandIn : public QObject
{
    Q_OBJECT

private slots:
    // The next start's hand-in of the attempt takes away the hidden part
    // that the copy cut off left, and nothing else: not another attempt's,
    // not another student's.
    void cutOffHandInLeavesNoPart()
    {
        QTemporaryDir dataHome, classFolder;
        const QStringList others{
            QStringLiteral(".s2026.01-20261216T100000Z-00000001.jsonl.part"), // another attempt
            QStringLiteral(".s2026.01-20261216T090000Z-00000007.jsonl.part"), // another, in the same second
            QStringLiteral(".s2026.02-20261216T090000Z-00000001.jsonl.part"), // another student
        };
        for (const QString &name : others)
            QVERIFY(writeFixtureFile(classFolder.path(), name, "{}\n"));
        QProcess cutOff;
        cutOff.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("handin_cutoff"), dataHome.path(), classFolder.path()});
        QVERIFY(cutOff.waitForFinished(-1));
        QCOMPARE(cutOff.exitStatus(), QProcess::CrashExit);
        QCOMPARE(entriesOf(classFolder.path()).size(), others.size() + 1); // the part it left

        startAgain(dataHome.path());
        const QStringList copies = copiesIn(classFolder.path());
        QCOMPARE(copies.size(), 1);
        QStringList expected = others + copies;
        expected.sort();
        QCOMPARE(entriesOf(classFolder.path()), expected);
        QCOMPARE(contentOf(classFolder.filePath(copies[0])), localRecord(dataHome.path()));
        QCOMPARE(marksIn(dataHome.path()), QStringList());
        for (const QString &name : others)
            QCOMPARE(contentOf(classFolder.filePath(name)), "{}\n");
    }

    void copyFlushedBeforeItIsNamed_data()
    {
        QTest::addColumn<bool>("firstNameTaken");
        QTest::newRow("its first name") << false;
        QTest::newRow("its first name taken by another's copy") << true;
    }
    // A power cut leaves no named copy that is not whole: the copy is
    // flushed whole before it has its name, and the folder after it.
    void copyFlushedBeforeItIsNamed()
    {
        QFETCH(bool, firstNameTaken);
        QTemporaryDir classFolder;
        ClassCopy copy{
            classFolder.path(), QStringLiteral("s2026.01"), lessonStart, QByteArray(5000, 'x'), {}};
        quint32 next = 0;
        const RandomCall random = [&next] { return ++next; };
        if (firstNameTaken)
            QVERIFY(writeFixtureFile(classFolder.path(), copyPrefix + "00000001.jsonl", "{}\n"));
        namedCopy = classFolder.filePath(copyPrefix + (firstNameTaken ? "00000002.jsonl" : "00000001.jsonl"));
        flushesSeen.clear();
        QCOMPARE(copyToClassFolder(copy, {systemWrite, watchedFileFlush, watchedFolderFlush}, random), 0);
        QCOMPARE(contentOf(namedCopy), copy.content);
        QCOMPARE(flushesSeen, (QStringList{"file of 5000 bytes, not named", "folder, named"}));
    }

    void messageToTheCopysProcess_data()
    {
        QTest::addColumn<int>("cutAt"); // bytes of the message given; -1: all
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("read");
        QTest::newRow("whole") << -1 << "a.jsonl.handin" << true;
        QTest::newRow("no mark") << -1 << "" << true;
        QTest::newRow("cut in its copy") << 150 << "a.jsonl.handin" << false;
        QTest::newRow("cut in its first line") << 20 << "a.jsonl.handin" << false;
        QTest::newRow("a mark out of the records folder") << -1 << "../a.jsonl.handin" << false;
        QTest::newRow("a mark that is no mark") << -1 << "a.jsonl" << false;
    }
    // The copy's process takes a whole hand-in, or none: one whose program
    // ended while giving it is not handed in short.
    void messageToTheCopysProcess()
    {
        QFETCH(int, cutAt);
        QFETCH(QString, mark);
        QFETCH(bool, read);
        HandIn given{{QStringLiteral("/srv/提出 \"2年\""),
                      QStringLiteral("s2026.01"),
                      lessonStart.addMSecs(250),
                      QByteArray(100, 'x') + "\n{\"a\":1}\n",
                      {}},
                     QStringLiteral("/home/生徒/.local/share"),
                     mark};
        const QByteArray message = handInMessage(given);
        QVERIFY(cutAt < message.size());
        HandIn taken;
        QCOMPARE(readHandInMessage(cutAt < 0 ? message : message.left(cutAt), taken), read);
        if (!read)
            return;
        QCOMPARE(taken.copy.folder, given.copy.folder);
        QCOMPARE(taken.copy.login, given.copy.login);
        QCOMPARE(taken.copy.start, given.copy.start);
        QCOMPARE(taken.copy.content, given.copy.content);
        QCOMPARE(taken.dataHome, given.dataHome);
        QCOMPARE(taken.mark, given.mark);
    }

    void handedInByTheCopysProcess_data()
    {
        QTest::addColumn<bool>("folderThere");
        QTest::newRow("class folder there") << true;
        QTest::newRow("class folder missing") << false;
    }
    // The program's own way: each copy in a process of its own, which takes
    // the mark away once the copy is in, and whose failure is told once.
    void handedInByTheCopysProcess()
    {
        QFETCH(bool, folderThere);
        QTemporaryDir dataHome, share;
        const QString folder = share.filePath(QStringLiteral("提出"));
        if (folderThere)
            QVERIFY(QDir(share.path()).mkdir(QStringLiteral("提出")));
        QStringList told;
        {
            RecordSetup setup = setupFor(dataHome.path());
            setup.handInProgram = ownHandInProgram(); // the test program knows the hand-in mode too
            setup.tellFailure = [&told](const QString &text) { told << text; };
            LearningRecord record(setup);
            playAttempt(record, folder);
            playAttempt(record, folder);
            QVERIFY(record.waitForHandIns(60'000));
            QCoreApplication::processEvents();
        }
        if (!folderThere) {
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].contains(QDir::toNativeSeparators(folder)), qPrintable(told[0]));
            QVERIFY2(told[0].contains(errorWords(ENOENT)), qPrintable(told[0]));
            QCOMPARE(marksIn(dataHome.path()).size(), 2); // for the next start
            return;
        }
        QCOMPARE(told, QStringList());
        QCOMPARE(copiesIn(folder).size(), 2);
        QCOMPARE(entriesOf(folder), copiesIn(folder));
        QCOMPARE(marksIn(dataHome.path()), QStringList());
    }

    void hungFolderDoesNotKeepTheProgram_data()
    {
        QTest::addColumn<QString>("then"); // what ends the copy's wait
        QTest::newRow("the folder comes back") << "back";
        QTest::newRow("the copy's process is killed") << "kill";
    }
    // The program ends within its wait at the end although its copy hangs;
    // a start meanwhile does not hand the attempt in a second time; once
    // the folder works, or the copy's process is gone, the attempt is in
    // once, and nothing else is left in the folder.
    void hungFolderDoesNotKeepTheProgram()
    {
        QFETCH(QString, then);
        QTemporaryDir dataHome, classFolder, signalFolder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(signalsVariable), signalFolder.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        const auto release = qScopeGuard([&] {
            QFile(signalFolder.filePath("back")).open(QIODevice::WriteOnly);
            program.waitForFinished(-1);
        });
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("handin_hung"), dataHome.path(), classFolder.path()});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(signalFolder.filePath("held")), 60'000);
        QElapsedTimer held;
        held.start();
        constexpr int longestEnd = 90'000; // the program's wait of half a minute, and then some
        QVERIFY2(program.waitForFinished(longestEnd),
                 qPrintable(QStringLiteral("the program still runs %1 s after its copy was held up")
                                .arg(held.elapsed() / 1000)));
        qInfo("the program ended %.1f s after its copy was held up", double(held.elapsed()) / 1000);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(marksIn(dataHome.path()).size(), 1);

        startAgain(dataHome.path()); // while the copy still waits
        QCOMPARE(copiesIn(classFolder.path()), QStringList());
        QCOMPARE(marksIn(dataHome.path()).size(), 1);

        QVERIFY(QFile(signalFolder.filePath(then)).open(QIODevice::WriteOnly));
        // Gone, the copy's process leaves its attempt to the next start.
        QTRY_VERIFY_WITH_TIMEOUT((startAgain(dataHome.path()), marksIn(dataHome.path()).isEmpty()), 60'000);
        startAgain(dataHome.path());
        const QStringList copies = copiesIn(classFolder.path());
        QCOMPARE(entriesOf(classFolder.path()), copies);
        QCOMPARE(copies.size(), 1);
        QCOMPARE(contentOf(classFolder.filePath(copies[0])), localRecord(dataHome.path()));
    }
};

} // namespace tst_handin

ZUVELA_QTEST_GUILESS_MAIN(tst_handin, TestHandIn)
ZUVELA_TEST_RUN(handin_cutoff, QCoreApplication app(argc, argv);
                return argc == 3 ? tst_handin::playCutOff(QString::fromLocal8Bit(argv[1]),
                                                          QString::fromLocal8Bit(argv[2]))
                                 : 2;)
ZUVELA_TEST_RUN(handin_hung, QCoreApplication app(argc, argv);
                return argc == 3 ? tst_handin::playHung(QString::fromLocal8Bit(argv[1]),
                                                        QString::fromLocal8Bit(argv[2]))
                                 : 2;)
ZUVELA_TEST_RUN(handin_hung_copy, return zuvela::runHandIn(argc, argv, {tst_handin::hungWrite});)
// The hand-in mode of the program, that the test program's windows start as the program's would.
[[maybe_unused]] static const bool handInModeRegistered = zuvela::test::registerTest(
    zuvela::handInArgument, [](int argc, char **argv) { return zuvela::runHandIn(argc, argv); });
#include "tst_handin.moc"
