// SPDX-License-Identifier: GPL-3.0-or-later
// The layout's fonts: the Windows font first only where the machine has it,
// asked once, and its free stand-in.

#include "platform/fonts.h"
#include "testprogram.h"

#include <QFontInfo>
#include <QTest>

namespace tst_fonts {

using namespace zuvela;

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void families_data();
    void families();
    void machineHasInstalledFamilies_data();
    void machineHasInstalledFamilies();
    void standInDrawsTheLayout_data();
    void standInDrawsTheLayout();
};

void TestFonts::families_data()
{
    QTest::addColumn<QString>("windowsFamily");
    QTest::addColumn<bool>("machineHasIt");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("P gothic, missing") << pGothic << false << QStringList{QStringLiteral("IPAPGothic")};
    QTest::newRow("P gothic, installed")
        << pGothic << true << QStringList{pGothic, QStringLiteral("IPAPGothic")};
    QTest::newRow("gothic, missing") << gothic << false << QStringList{QStringLiteral("IPAGothic")};
    QTest::newRow("mincho, installed") << mincho << true << QStringList{mincho, QStringLiteral("IPAMincho")};
    QTest::newRow("Times New Roman, missing")
        << timesNewRoman << false << QStringList{QStringLiteral("Liberation Serif")};
    QTest::newRow("a family without stand-in")
        << QStringLiteral("DejaVu Sans") << false << QStringList{QStringLiteral("DejaVu Sans")};
}

void TestFonts::families()
{
    QFETCH(QString, windowsFamily);
    QFETCH(bool, machineHasIt);
    QFETCH(QStringList, expected);
    QCOMPARE(layoutFamilies(windowsFamily, machineHasIt), expected);
}

// The stand-ins are installed with the program; a font answers to each of its
// names, and no name fontconfig would take another font for counts.
void TestFonts::machineHasInstalledFamilies_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("has");
    QTest::newRow("IPAPGothic") << QStringLiteral("IPAPGothic") << true;
    QTest::newRow("its Japanese name") << QStringLiteral("IPA Pゴシック") << true;
    QTest::newRow("Liberation Serif") << QStringLiteral("Liberation Serif") << true;
    QTest::newRow("case and blanks, as fontconfig ignores them") << QStringLiteral("liberation serif") << true;
    QTest::newRow("blanks taken out") << QStringLiteral("IPAP Gothic") << true;
    QTest::newRow("a name nothing has") << QStringLiteral("Zuvela No Such Family") << false;
    QTest::newRow("asked again") << QStringLiteral("Zuvela No Such Family") << false;
}

void TestFonts::machineHasInstalledFamilies()
{
    QFETCH(QString, family);
    QFETCH(bool, has);
    QCOMPARE(machineHasFamily(family), has);
}

// On this machine or any other, each layout font is drawn with the Windows
// font where it is installed, else with its stand-in, never a third font.
void TestFonts::standInDrawsTheLayout_data()
{
    QTest::addColumn<QString>("windowsFamily");
    for (const QString &family : {pGothic, gothic, mincho, timesNewRoman})
        QTest::newRow(qPrintable(family)) << family;
}

void TestFonts::standInDrawsTheLayout()
{
    QFETCH(QString, windowsFamily);
    const QString drawnWith = QFontInfo(layoutFont(windowsFamily, 16, false)).family();
    if (machineHasFamily(windowsFamily))
        QVERIFY2(drawnWith != metricCompatibleFamily(windowsFamily), qPrintable(drawnWith));
    else
        QCOMPARE(drawnWith, metricCompatibleFamily(windowsFamily));
}

} // namespace tst_fonts

ZUVELA_QTEST_MAIN(tst_fonts, TestFonts)
#include "tst_fonts.moc"
