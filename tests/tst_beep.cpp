// SPDX-License-Identifier: GPL-3.0-or-later
// The beep on every system: the system's sound, and the fallback exactly where
// that did not sound. How each system plays its sound: tst_beep_unix,
// tst_beep_win.

#include "platform/beep.h"
#include "testprogram.h"

#include <QTest>

namespace tst_beep {

using namespace zuvela;

class TestBeep : public QObject
{
    Q_OBJECT

private slots:
    void fallsBackWhereTheSoundDidNot_data();
    void fallsBackWhereTheSoundDidNot();
};

void TestBeep::fallsBackWhereTheSoundDidNot_data()
{
    QTest::addColumn<bool>("sounds");
    QTest::addColumn<int>("fallbacks");
    QTest::newRow("the system's sound plays") << true << 0;
    QTest::newRow("the system's sound fails") << false << 3;
}

void TestBeep::fallsBackWhereTheSoundDidNot()
{
    QFETCH(bool, sounds);
    QFETCH(int, fallbacks);
    int played = 0;
    int fellBack = 0;
    SystemBeep beep(
        [&] {
            ++played;
            return sounds;
        },
        [&] { ++fellBack; });
    QCOMPARE(played, 0); // made, not yet played
    for (int i = 0; i < 3; ++i)
        beep();
    QCOMPARE(played, 3); // a failed sound is tried again at the next beep
    QCOMPARE(fellBack, fallbacks);
}

} // namespace tst_beep

ZUVELA_QTEST_MAIN(tst_beep, TestBeep)
#include "tst_beep.moc"
