// SPDX-License-Identifier: GPL-3.0-or-later
// The beep loads its sound library at the first beep, and falls back to the
// toolkit's beep where the library cannot be loaded or lacks its functions.

#include "platform/beep.h"
#include "testprogram.h"

#include <QFile>
#include <QTest>

namespace tst_beep {

using namespace zuvela;

namespace {

// Whether this process has a library of that name loaded.
bool loaded(const QString &library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library.toUtf8());
}

} // namespace

class TestBeep : public QObject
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
void TestBeep::soundLibraryLoadedAtTheFirstBeep()
{
    const QString library = QStringLiteral("libcanberra.so");
    QVERIFY2(!loaded(library), "the sound library is loaded before any beep");
    SystemBeep beep(SystemBeep::soundLibrary, [] {});
    QVERIFY(!beep.soundLoaded());
    QVERIFY2(!loaded(library), "making the beep loaded the sound library");
    beep();
    QVERIFY(loaded(library));
    QVERIFY(beep.soundLoaded());
    beep(); // the second beep uses what the first loaded
    QVERIFY(beep.soundLoaded());
}

void TestBeep::fallsBackWithoutTheLibrary_data()
{
    QTest::addColumn<QString>("library");
    QTest::newRow("no such library") << QStringLiteral("libzuvela-no-such-sound.so.0");
    QTest::newRow("a library without the functions") << QStringLiteral("libm.so.6");
}

void TestBeep::fallsBackWithoutTheLibrary()
{
    QFETCH(QString, library);
    int fallbacks = 0;
    SystemBeep beep(library, [&fallbacks] { ++fallbacks; });
    beep();
    QCOMPARE(fallbacks, 1);
    QVERIFY(!beep.soundLoaded());
    beep();
    QCOMPARE(fallbacks, 2);
}

} // namespace tst_beep

ZUVELA_QTEST_MAIN(tst_beep, TestBeep)
#include "tst_beep.moc"
