// SPDX-License-Identifier: GPL-3.0-or-later
// The beep on Linux: the sound library is loaded at the first beep, and the
// bell does not sound where the library cannot be loaded or lacks its
// functions.

#include "platform/beep.h"
#include "testprogram.h"

#include <QFile>
#include <QTest>

namespace tst_beep_unix {

using namespace zuvela;

namespace {

// Whether this process has a library of that name loaded.
bool loaded(const QString &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library.toUtf8());
}

} // namespace

class TestBeepUnix : public QObject
{
    Q_OBJECT

private slots:
    void soundLibraryLoadedAtTheFirstBeep();
    void fallsBackWithoutTheLibrary_data();
    void fallsBackWithoutTheLibrary();
};

// libcanberra is installed wherever the program is (the package depends on
// it); whether it can play depends on a sound service, so the fallback may or
// may not sound as well.
void TestBeepUnix::soundLibraryLoadedAtTheFirstBeep()
{
    const QString library = QStringLiteral("libcanberra.so");
    QVERIFY2(!loaded(library), "the sound library is loaded before any beep");
    SystemBeep beep(systemSound(), [] {});
    auto sound = std::make_shared<LibrarySound>();
    SystemBeep ownBeep([sound] { return (*sound)(); }, [] {});
    QVERIFY2(!loaded(library), "making the beep loaded the sound library");
    QVERIFY(!sound->loaded());
    beep();
    QVERIFY2(loaded(library), "the system's beep did not load the sound library");
    ownBeep();
    QVERIFY(sound->loaded()); // with its functions and a sound context
    ownBeep();                // the second beep uses what the first loaded
    QVERIFY(sound->loaded());
}

void TestBeepUnix::fallsBackWithoutTheLibrary_data()
{
    QTest::addColumn<QString>("library");
    QTest::newRow("no such library") << QStringLiteral("libzuvela-no-such-sound.so.0");
    QTest::newRow("a library without the functions") << QStringLiteral("libm.so.6");
}

void TestBeepUnix::fallsBackWithoutTheLibrary()
{
    QFETCH(QString, library);
    int fallbacks = 0;
    auto sound = std::make_shared<LibrarySound>(library);
    SystemBeep beep([sound] { return (*sound)(); }, [&fallbacks] { ++fallbacks; });
    beep();
    QCOMPARE(fallbacks, 1);
    QVERIFY(!sound->loaded());
    beep();
    QCOMPARE(fallbacks, 2);
}

} // namespace tst_beep_unix

ZUVELA_QTEST_MAIN(tst_beep_unix, TestBeepUnix)
#include "tst_beep_unix.moc"
