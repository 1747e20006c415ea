// SPDX-License-Identifier: GPL-3.0-or-later
// The beep on Windows: MessageBeep with the plain message's sound, MB_OK, at
// each beep, and the fallback where MessageBeep fails.

#include "platform/beep.h"
#include "testprogram.h"

#include <QTest>

#include <windows.h>

namespace tst_beep_win {

using namespace zuvela;

class TestBeepWin : public QObject
{
    Q_OBJECT

private slots:
    void messageBeepWithThePlainSound_data();
    void messageBeepWithThePlainSound();
};

void TestBeepWin::messageBeepWithThePlainSound_data()
{
    QTest::addColumn<bool>("sounds");
    QTest::newRow("MessageBeep sounds") << true;
    QTest::newRow("MessageBeep fails") << false;
}

void TestBeepWin::messageBeepWithThePlainSound()
{
    QFETCH(bool, sounds);
    QList<unsigned> types;
    int fallbacks = 0;
    SystemBeep beep(messageBeep([&](unsigned type) {
                        types.append(type);
                        return sounds;
                    }),
                    [&fallbacks] { ++fallbacks; });
    QVERIFY(types.isEmpty());
    beep();
    beep();
    QCOMPARE(types, (QList<unsigned>{MB_OK, MB_OK}));
    QCOMPARE(fallbacks, sounds ? 0 : 2);
}

} // namespace tst_beep_win

ZUVELA_QTEST_MAIN(tst_beep_win, TestBeepWin)
#include "tst_beep_win.moc"
