// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder: every attempt at a course that names one is handed in
// there when it ends, under a name of its own, whole; many students at once
// lose nothing and replace nothing; links planted in the folder or in its
// place are not followed; a folder that takes nothing is told once, and the
// course and its local record go on.

#include "formfixture.h"
#include "learningrecordfixture.h"
#include "record/folderaccess.h"
#include "record/agent.h"
#include "record/learningrecord.h"
#include "record/statements.h"
#include "recordfixture.h"
#include "testsystem.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <semaphore>
#include <thread>

namespace tst_classfolder {

using namespace zuvela;
using namespace zuvela::test;

namespace {

constexpr int students = 80;
/// Long attempts, so that the students' copies are written side by side.
constexpr int studentsMisses = 500;

QStringList localRecords(const QString &dataHome)
{
    return recordFiles(recordsFolder(dataHome));
}

QString verbs(const QByteArray &record)
{
    QStringList names;
    for (const QByteArray &line : record.split('\n'))
        if (!line.isEmpty())
            names << QJsonDocument::fromJson(line).object().value("verb")["id"].toString().section(u'/', -1);
    return names.join(u' ');
}

QString lastEnding(const QByteArray &record)
{
    const QByteArray last = record.trimmed().split('\n').constLast();
    return QJsonDocument::fromJson(last)
        .object()
        .value("result")["extensions"][extensionIri("ending")]
        .toString();
}

/// An attempt of one counted point and `misses` clicks off the line, ended
/// when `ready` returns.
void playAttempt(CourseEvents &record, const QString &folder, int misses = 1,
                 const std::function<void()> &ready = {})
{
    record.courseStarted(oneProblemCourse(QStringLiteral("提出"), folder));
    record.problemShown(1);
    record.clickChecked({QPoint(440, 200), true, true, 1});
    for (int i = 0; i < misses; ++i)
        record.clickChecked({QPoint(440, 160 - i % 100), false, false, 1});
    if (ready)
        ready();
    record.courseEnded(CourseEnd::Stopped);
}

/// One of eightyStudentsAtOnce's students: plays a long attempt of a course
/// handed in to `folder`, with the lesson's start time, and ends it when the
/// test says (it says so to every student at once); prints its local record.
int playOneStudent(const QString &folder)
{
    useBinaryStandardOutput(); // the record's bytes as they are
    QStringList told;
    {
        RecordSetup setup = setupFor(LearningRecord::defaultDataHome(), &told);
        setup.random = nullptr; // the system's, as in the program
        LearningRecord record(setup);
        playAttempt(record, folder, studentsMisses, [] {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            (void)std::getchar();
        });
    }
    const QStringList records = localRecords(LearningRecord::defaultDataHome());
    if (!told.isEmpty() || records.size() != 1) {
        std::fprintf(stderr, "%s\n", qPrintable(told.join(u'\n')));
        return 1;
    }
    const QByteArray content = contentOf(records.front());
    std::fwrite(content.constData(), 1, std::size_t(content.size()), stdout);
    return 0;
}

/// killedOnCourse's student: starts an attempt handed in to `folder`, makes a
/// click, and is killed.
int playKilled(const QString &dataHome, const QString &folder)
{
    LearningRecord record(setupFor(dataHome, nullptr));
    record.courseStarted(oneProblemCourse(QStringLiteral("提出"), folder));
    record.problemShown(1);
    record.clickChecked({QPoint(440, 200), true, true, 1});
    killThisProcess();
}

/// A write to a class folder that waits until the test lets it go on: the
/// copies are written on a thread of their own, the record's lines on the
/// thread that handles the window's events.
std::thread::id windowThread;
std::binary_semaphore letCopyGoOn(0);
std::atomic<bool> copyWaiting = false;
std::atomic<bool> folderBack = false; // from then on no copy is held
qint64 heldUpWrite(const FileHandle &file, const void *data, qint64 size)
{
    if (std::this_thread::get_id() != windowThread && !folderBack) {
        copyWaiting = true;
        if (!letCopyGoOn.try_acquire_for(std::chrono::seconds(60)))
            return -1;
    }
    return systemWrite(file, data, size);
}

/// Another student's copy, and the path where a write to a class folder
/// makes it as the copy is written: a name taken meanwhile.
const QByteArray anotherStudentsCopy = "{\"verb\":\"another student's\"}\n";
QString takenWhileWritten;
qint64 takingWrite(const FileHandle &file, const void *data, qint64 size)
{
    if (std::this_thread::get_id() != windowThread && !takenWhileWritten.isEmpty()) {
        QFile other(std::exchange(takenWhileWritten, QString()));
        if (!other.open(QIODevice::NewOnly) || other.write(anotherStudentsCopy) != anotherStudentsCopy.size())
            return -1;
    }
    return systemWrite(file, data, size);
}

/// The data home of a Window, made before its window and removed after it:
/// on Windows a folder cannot be removed while the record holds it.
struct DataHome
{
    QTemporaryDir dataHome;
};

struct Window : DataHome, FormFixture
{
    TForm1 &w = *form;

    explicit Window(const QString &folder, WriteCall write = nullptr)
    {
        RecordSetup setup;
        setup.dataHome = dataHome.path();
        setup.write = write;
        setup.tellFailure = [](const QString &text) { reportError(std::make_exception_ptr(AppError(text))); };
        w.setCourseEvents(record = std::make_shared<LearningRecord>(setup));
        w.setCourse(oneProblemCourse(QStringLiteral("提出"), folder));
    }
    std::shared_ptr<LearningRecord> record;
    /// Presses `button`, and waits for the copies it handed in and for what they told.
    void pressAndHandIn(QPushButton *button)
    {
        press(button);
        QVERIFY(record->waitForHandIns(60'000));
        QCoreApplication::processEvents();
    }
    void clickLine(int points)
    {
        for (const int column : {440, 520}) {
            if (points-- > 0)
                clickAt(column, onLine(-1, column).y());
        }
    }
    /// How each local record goes, in the order of their verbs.
    QStringList localVerbs() const
    {
        QStringList all;
        for (const QString &file : localRecords(dataHome.path()))
            all << verbs(contentOf(file));
        all.sort();
        return all;
    }
};

} // namespace

class TestClassFolder : public QObject
{
    Q_OBJECT

private slots:
    void handsInHowEverItEnds_data()
    {
        QTest::addColumn<int>("how"); // a CourseEnd, or -1: the record itself ends
        QTest::addColumn<QString>("ending");
        QTest::newRow("やめる") << int(CourseEnd::Stopped) << "stopped";
        QTest::newRow("終わり") << int(CourseEnd::Quit) << "quit";
        QTest::newRow("window closed") << int(CourseEnd::WindowClosed) << "window-closed";
        QTest::newRow("another course opened") << int(CourseEnd::OtherCourse) << "other-course";
        QTest::newRow("練習問題 again") << int(CourseEnd::Restarted) << "restarted";
        QTest::newRow("record gone while the course ran") << -1 << "window-closed";
    }
    // The copy is the whole local record, ending included, under a new name
    // that other students cannot read.
    void handsInHowEverItEnds()
    {
        QFETCH(int, how);
        QTemporaryDir dataHome, classFolder;
        const QString cannotPassOn = passOnUserAlone(classFolder.path()); // as a drop box does
        {
            LearningRecord record(setupFor(dataHome.path(), nullptr));
            record.courseStarted(oneProblemCourse(QStringLiteral("提出"), classFolder.path()));
            record.problemShown(1);
            record.clickChecked({QPoint(440, 200), true, true, 1});
            QCOMPARE(entriesOf(classFolder.path()), QStringList()); // nothing before the attempt ends
            if (how >= 0)
                record.courseEnded(CourseEnd(how));
        }
        QCOMPARE(entriesOf(classFolder.path()), QStringList{copyPrefix + "00000001.jsonl"});
        const QString copy = classFolder.filePath(copyPrefix + "00000001.jsonl");
        const QByteArray content = contentOf(copy);
        QCOMPARE(content, contentOf(localRecords(dataHome.path()).value(0)));
        QCOMPARE(verbs(content), "attempted answered failed terminated");
        QTEST(lastEnding(content), "ending");
        if (!cannotPassOn.isEmpty())
            QSKIP(qPrintable(cannotPassOn));
        QCOMPARE(othersMayRead(copy), QString());
    }

    // An attempt whose program was killed keeps its mark: the next program
    // hands it in, closed, once; its local record is the same.
    void killedAttemptHandedInAtNextStart()
    {
        QTemporaryDir dataHome, classFolder;
        QProcess killed;
        killed.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("classfolder_killed"), dataHome.path(), classFolder.path()});
        QVERIFY(killed.waitForFinished(-1));
        QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
        QCOMPARE(entriesOf(classFolder.path()), QStringList());
        const QString records = dataHome.path() + QStringLiteral("/zuvela/records");
        QCOMPARE(QDir(records).entryList({"*.handin"}, QDir::Files).size(), 1);

        for (int start = 0; start < 2; ++start) {
            LearningRecord next(setupFor(dataHome.path(), nullptr));
            next.mendEarlierAttempts();
            QVERIFY(next.waitForHandIns(60'000));
        }
        const QStringList copies = entriesOf(classFolder.path());
        QCOMPARE(copies, QStringList{copyPrefix + "00000001.jsonl"});
        const QByteArray content = contentOf(classFolder.filePath(copies[0]));
        QCOMPARE(verbs(content), "attempted answered terminated");
        QCOMPARE(lastEnding(content), "interrupted");
        QCOMPARE(content, contentOf(localRecords(dataHome.path()).value(0)));
        QCOMPARE(QDir(records).entryList({"*.handin"}, QDir::Files), QStringList());
    }

    // A class folder that does not answer holds up neither the end of the
    // attempt nor the next one: the copy waits on a thread of its own.
    void slowFolderHoldsNothingUp()
    {
        windowThread = std::this_thread::get_id();
        copyWaiting = false;
        folderBack = false;
        QTemporaryDir classFolder;
        Window c(classFolder.path(), heldUpWrite);
        c.press(c.w.Button4);
        c.clickLine(1);
        c.press(c.w.Button6); // the attempt ends: its copy starts
        QTRY_VERIFY_WITH_TIMEOUT(copyWaiting, 60'000);
        c.press(c.w.Button4); // and the next attempt goes on meanwhile
        c.clickLine(2);
        QCOMPARE(c.w.exercise().score, 1);
        QCOMPARE(entriesOf(classFolder.path()).filter(QRegularExpression("^[^.]")), QStringList());
        folderBack = true;
        letCopyGoOn.release();
        QVERIFY(c.record->waitForHandIns(60'000));
        // The first attempt, and the second as far as it went (its problem solved).
        const QStringList copies = entriesOf(classFolder.path());
        QCOMPARE(copies.size(), 2);
        for (const QString &copy : copies)
            QVERIFY2(copy.endsWith(".jsonl") && !copy.startsWith('.'), qPrintable(copy));
        QCOMPARE(c.errors, QStringList());
    }

    void folderUnderTheHome_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("~/") << "~/提出";
        if (onWindows())
            QTest::newRow("~\\") << "~\\提出";
    }
    // "~/" is the student's home: $HOME, or on Windows %USERPROFILE%.
    void folderUnderTheHome()
    {
        QFETCH(QString, folder);
        QTemporaryDir home, dataHome;
        QVERIFY(QDir(home.path()).mkpath("提出"));
        const QByteArray realHome = qgetenv("HOME"), realProfile = qgetenv("USERPROFILE");
        const bool hadProfile = qEnvironmentVariableIsSet("USERPROFILE");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("USERPROFILE", QFile::encodeName(home.path()));
        {
            LearningRecord record(setupFor(dataHome.path(), nullptr));
            playAttempt(record, folder);
        }
        qputenv("HOME", realHome);
        if (hadProfile)
            qputenv("USERPROFILE", realProfile);
        else
            qunsetenv("USERPROFILE");
        QCOMPARE(entriesOf(home.filePath("提出")), QStringList{copyPrefix + "00000001.jsonl"});
    }

    // Eighty processes, the same account and the same second, hand in at once
    // (each ends its attempt when all are ready): eighty copies, each one
    // whole and each one a different student's.
    void eightyStudentsAtOnce()
    {
        QTemporaryDir classFolder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("ZUVELA_TEST_DATA_HOME")); // each student its own data home
        std::vector<std::unique_ptr<QProcess>> running;
        for (int i = 0; i < students; ++i) {
            auto &process = running.emplace_back(std::make_unique<QProcess>());
            process->setProcessEnvironment(environment);
            process->start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("classfolder_student"), classFolder.path()});
        }
        for (auto &process : running) {
            QVERIFY2(process->waitForStarted(-1), qPrintable(process->errorString()));
            while (!process->canReadLine() && process->state() == QProcess::Running)
                process->waitForReadyRead(-1);
            QCOMPARE(process->readLine(), "ready\n");
        }
        for (auto &process : running) { // QProcess writes when waited for: each at once, not in turn
            process->write("\n");
            QVERIFY(process->waitForBytesWritten(-1));
        }
        QSet<QByteArray> played;
        for (auto &process : running) {
            QVERIFY(process->waitForFinished(-1));
            QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                     process->readAllStandardError().constData());
            played << process->readAllStandardOutput();
        }
        QCOMPARE(played.size(), students);
        const QStringList names = entriesOf(classFolder.path());
        QCOMPARE(names.size(), students);
        const QRegularExpression copyName('^' + QRegularExpression::escape(copyPrefix) +
                                          "[0-9a-f]{8}\\.jsonl$");
        QSet<QByteArray> handedIn;
        for (const QString &name : names) {
            QVERIFY2(copyName.match(name).hasMatch(), qPrintable(name));
            handedIn << contentOf(classFolder.filePath(name));
        }
        QCOMPARE(handedIn, played);
    }

    void linksAreNotFollowed_data()
    {
        QTest::addColumn<QString>("planted"); // a name in the class folder; none: the folder is the link
        QTest::addColumn<QString>("copy");    // the copy's name, none when nothing is handed in
        QTest::newRow("link at the copy's name")
            << copyPrefix + "00000001.jsonl" << copyPrefix + "00000002.jsonl";
        QTest::newRow("link at the temporary name") // the copy keeps the attempt's name
            << '.' + copyPrefix + "00000001.jsonl.part" << copyPrefix + "00000001.jsonl";
        QTest::newRow("class folder a link") << QString() << QString();
    }
    // A link where the copy would go is passed by, and the file it points to
    // is left as it was; a class folder that is a link is refused and told.
    void linksAreNotFollowed()
    {
        QFETCH(QString, planted);
        QFETCH(QString, copy);
        QTemporaryDir dataHome, share, elsewhere;
        const QString target = elsewhere.filePath("先生のファイル");
        QVERIFY(QFile(target).open(QIODevice::WriteOnly));
        QString folder = share.filePath("提出");
        const QString link = planted.isEmpty() ? folder : folder + u'/' + planted;
        if (!planted.isEmpty())
            QVERIFY(QDir(share.path()).mkpath("提出"));
        const Made made = makeLink(planted.isEmpty() ? elsewhere.path() : target, link);
        if (!made.cannot.isEmpty())
            QSKIP(qPrintable(made.cannot));
        QVERIFY(made.done);
        QStringList told;
        {
            LearningRecord record(setupFor(dataHome.path(), &told));
            playAttempt(record, folder);
        }
        QCOMPARE(contentOf(target), QByteArray());
        QCOMPARE(entriesOf(elsewhere.path()), QStringList{"先生のファイル"});
        QVERIFY(QFileInfo(link).isSymLink() || QFileInfo(link).isJunction());
        QCOMPARE(verbs(contentOf(localRecords(dataHome.path()).value(0))),
                 "attempted answered answered failed terminated");
        if (copy.isEmpty()) {
            QCOMPARE(told.size(), 1);
            QVERIFY2(told[0].contains(QDir::toNativeSeparators(folder)), qPrintable(told[0]));
            return;
        }
        QCOMPARE(told, QStringList());
        QCOMPARE(entriesOf(folder), (QStringList{planted, copy})); // no temporary file left
        QCOMPARE(contentOf(folder + u'/' + copy), contentOf(localRecords(dataHome.path()).value(0)));
    }

    void neverReplacesAnotherFile_data()
    {
        QTest::addColumn<QString>("taken");  // the name another student's file has
        QTest::addColumn<bool>("meanwhile"); // taken while the copy is written, not before
        QTest::newRow("the copy's name") << copyPrefix + "00000001.jsonl" << false;
        QTest::newRow("the temporary name") << '.' + copyPrefix + "00000001.jsonl.part" << false;
        QTest::newRow("the copy's name, taken while it is written") << copyPrefix + "00000001.jsonl" << true;
    }
    // Another student's file under a name the copy would take keeps its name
    // and its content, whenever it came: the copy is made new and named
    // without replacing, and takes the next name, whole.
    void neverReplacesAnotherFile()
    {
        QFETCH(QString, taken);
        QFETCH(bool, meanwhile);
        windowThread = std::this_thread::get_id();
        QTemporaryDir dataHome, classFolder;
        const QString other = classFolder.filePath(taken);
        if (meanwhile)
            takenWhileWritten = other;
        else
            QVERIFY(writeFixtureFile(classFolder.path(), taken, anotherStudentsCopy));
        QStringList told;
        {
            RecordSetup setup = setupFor(dataHome.path(), &told);
            setup.write = takingWrite;
            LearningRecord record(setup);
            playAttempt(record, classFolder.path());
        }
        QCOMPARE(takenWhileWritten, QString());
        QCOMPARE(told, QStringList());
        QCOMPARE(contentOf(other), anotherStudentsCopy);
        // The attempt's name (the first), unless another's file has it.
        const QString copy = copyPrefix + (taken.startsWith(u'.') ? "00000001.jsonl" : "00000002.jsonl");
        QStringList expected{taken, copy};
        expected.sort();
        QCOMPARE(entriesOf(classFolder.path()), expected); // no temporary file left
        QCOMPARE(contentOf(classFolder.filePath(copy)), contentOf(localRecords(dataHome.path()).value(0)));
    }

    void folderTakesNothingToldOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("folder under a regular file") << "under a file";
        QTest::newRow("a regular file for a folder") << "file";
        QTest::newRow("folder without write permission") << "read-only";
    }
    // Told once, however many attempts end; the course goes on, and the
    // local record keeps every attempt whole.
    void folderTakesNothingToldOnce()
    {
        QFETCH(QString, kind);
        QTemporaryDir share;
        QString folder = share.filePath("提出");
        if (kind == "under a file" || kind == "file")
            QVERIFY(QFile(folder).open(QIODevice::WriteOnly));
        if (kind == "under a file")
            folder += "/2年1組";
        if (kind == "read-only") {
            QVERIFY(QDir(share.path()).mkpath("提出"));
            QVERIFY(makeFolderReadOnly(folder));
            if (QFile probe(folder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("this account writes into a folder without write permission (root; Wine, which keeps "
                      "no folder's DACL)");
            }
        }
        Window c(folder);
        c.press(c.w.Button4);
        c.clickLine(1);
        c.pressAndHandIn(c.w.Button6);
        QCOMPARE(c.errors.size(), 1);
        QVERIFY2(c.errors[0].contains(QDir::toNativeSeparators(folder)), qPrintable(c.errors[0]));
        c.press(c.w.Button4);
        c.clickLine(2);
        QCOMPARE(c.w.exercise().score, 1);
        c.pressAndHandIn(c.w.Button6);
        QCOMPARE(c.errors.size(), 1);
        QCOMPARE(c.localVerbs(), QStringList({"attempted answered answered passed completed terminated",
                                              "attempted answered failed terminated"}));
        if (kind == "read-only")
            QCOMPARE(entriesOf(folder), QStringList());
    }

    // A full disk fails the local record and the copy alike: each is told
    // once, and the class folder is left without a trace.
    void failedWriteToldOnceForEach()
    {
        QTemporaryDir classFolder;
        Window c(classFolder.path(), [](const FileHandle &, const void *, qint64) -> qint64 {
            errno = ENOSPC;
            return -1;
        });
        c.press(c.w.Button4);
        c.clickLine(1);
        c.pressAndHandIn(c.w.Button4); // 練習問題 again: the first attempt ends
        c.clickLine(2);
        QCOMPARE(c.w.exercise().score, 1);
        c.pressAndHandIn(c.w.Button6);
        QCOMPARE(c.errors.size(), 2);
        const QStringList aboutTheClass = c.errors.filter(QDir::toNativeSeparators(classFolder.path()));
        QCOMPARE(aboutTheClass.size(), 1);
        QVERIFY2(aboutTheClass[0].contains(errorWords(ENOSPC)),
                 qPrintable(aboutTheClass[0]));
        QCOMPARE(entriesOf(classFolder.path()), QStringList());
    }
};

} // namespace tst_classfolder

ZUVELA_TEST_MAIN(tst_classfolder, TestClassFolder)
ZUVELA_TEST_RUN(classfolder_killed, QCoreApplication app(argc, argv);
                return argc == 3 ? tst_classfolder::playKilled(QString::fromLocal8Bit(argv[1]),
                                                               QString::fromLocal8Bit(argv[2]))
                                 : 2;)
ZUVELA_TEST_RUN(classfolder_student, QCoreApplication app(argc, argv);
                return argc == 2 ? tst_classfolder::playOneStudent(QString::fromLocal8Bit(argv[1])) : 2;)
#include "tst_classfolder.moc"
