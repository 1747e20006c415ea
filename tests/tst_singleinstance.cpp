// SPDX-License-Identifier: GPL-3.0-or-later
// One window in a desktop session, on every system: a later program hands its
// course (or its wish to see the window) to the running one and ends; the
// running one answers before its window acts on the course, so that a
// question the window asks does not hold the later program; and it lets the
// window go when it ends. The later program runs on a thread of its own, as
// another process would, while the running one's event loop answers. Each
// test uses a desktop id of its own, which no installed program has.

#include "platform/singleinstance.h"
#include "testprogram.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <optional>

namespace tst_singleinstance {

using namespace zuvela;
using Claim = SingleInstance::Claim;

namespace {

QString testAppId()
{
    static int made = 0;
    return QStringLiteral("io.github.zuvela.SingleInstanceTest.p%1n%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++made);
}

struct LaterProgram
{
    Claim claim = Claim::Alone;
    bool handedOver = false;
};

/// A later program of `appId` given `courseFile`, as zuvela.cpp runs it.
std::future<LaterProgram> startLaterProgram(const QString &appId, const QString &courseFile)
{
    return std::async(std::launch::async, [appId, courseFile] {
        SingleInstance later(appId);
        LaterProgram program;
        program.claim = later.claim();
        program.handedOver = program.claim == Claim::Another && later.handOver(courseFile);
        return program;
    });
}

bool ended(const std::future<LaterProgram> &program)
{
    return program.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Longer than a later program waits for its answer.
constexpr int patience = 20000; // milliseconds

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void handsTheCourseOver_data();
    void handsTheCourseOver();
    void answersBeforeTheWindowAsks();
    void letsTheWindowGoWhenItEnds();
};

void TestSingleInstance::handsTheCourseOver_data()
{
    QTest::addColumn<QString>("courseFile"); // in the test's folder; empty for none
    QTest::addColumn<bool>("relative");      // given relative to the later program's working folder
    QTest::newRow("a course file") << QStringLiteral("course.zuvela") << false;
    QTest::newRow("blanks and Japanese in its path") << QStringLiteral("授業 資料/分数 1.zuvela") << false;
    QTest::newRow("relative to the later program's folder") << QStringLiteral("例/負の数.zuvela") << true;
    QTest::newRow("no course file: the window comes forward") << QString() << false;
}

void TestSingleInstance::handsTheCourseOver()
{
    QFETCH(QString, courseFile);
    QFETCH(bool, relative);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString appId = testAppId();
    SingleInstance running(appId);
    QCOMPARE(running.claim(), Claim::First);
    QStringList heard;
    connect(&running, &SingleInstance::fileOpened, this,
            [&heard](const QString &path) { heard << QStringLiteral("open ") + path; });
    connect(&running, &SingleInstance::activated, this, [&heard] { heard << QStringLiteral("activate"); });

    const QString previousFolder = QDir::currentPath();
    if (relative)
        QVERIFY(QDir::setCurrent(folder.path()));
    // As the later program's folder names it.
    const QDir base = relative ? QDir::current() : QDir(folder.path());
    const QString absolute = courseFile.isEmpty() ? QString() : base.absoluteFilePath(courseFile);
    std::future<LaterProgram> later = startLaterProgram(appId, relative ? courseFile : absolute);
    QTRY_VERIFY_WITH_TIMEOUT(ended(later), patience);
    QDir::setCurrent(previousFolder);
    const LaterProgram program = later.get();
    QCOMPARE(program.claim, Claim::Another);
    QVERIFY(program.handedOver);
    // The course first, then the window to the front, once each.
    const QStringList expected =
        absolute.isEmpty() ? QStringList{QStringLiteral("activate")}
                           : QStringList{QStringLiteral("open ") + absolute, QStringLiteral("activate")};
    QTRY_COMPARE(heard, expected);
    QTest::qWait(50);
    QCOMPARE(heard, expected);
}

// The running window asks before it leaves a course with progress: the
// question's own event loop runs while the later program, answered, ends.
void TestSingleInstance::answersBeforeTheWindowAsks()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString appId = testAppId();
    SingleInstance running(appId);
    QCOMPARE(running.claim(), Claim::First);
    std::future<LaterProgram> later;
    std::optional<LaterProgram> endedWhileAsking;
    bool asked = false;
    connect(&running, &SingleInstance::fileOpened, this, [&] {
        asked = true;
        QElapsedTimer asking;
        asking.start();
        while (!ended(later) && asking.elapsed() < patience)
            QTest::qWait(20); // the question's event loop
        if (ended(later))
            endedWhileAsking = later.get();
    });
    later = startLaterProgram(appId, QDir(folder.path()).absoluteFilePath(QStringLiteral("two.zuvela")));
    QTRY_VERIFY_WITH_TIMEOUT(asked, patience);
    QVERIFY2(endedWhileAsking, "the later program was still waiting when the window's question ended");
    QVERIFY2(endedWhileAsking->handedOver, "the later program was not answered while the window asked");
}

void TestSingleInstance::letsTheWindowGoWhenItEnds()
{
    const QString appId = testAppId();
    auto running = std::make_unique<SingleInstance>(appId);
    QCOMPARE(running->claim(), Claim::First);
    running.reset();
    SingleInstance next(appId);
    QCOMPARE(next.claim(), Claim::First);
    // And it keeps it in turn.
    std::future<LaterProgram> later = startLaterProgram(appId, QString());
    QTRY_VERIFY_WITH_TIMEOUT(ended(later), patience);
    const LaterProgram program = later.get();
    QCOMPARE(program.claim, Claim::Another);
    QVERIFY(program.handedOver);
}

} // namespace tst_singleinstance

ZUVELA_QTEST_MAIN(tst_singleinstance, TestSingleInstance)
#include "tst_singleinstance.moc"
