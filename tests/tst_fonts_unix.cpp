// SPDX-License-Identifier: GPL-3.0-or-later
// The layout's fonts on Linux: a family is looked for as fontconfig compares
// names, without case and blanks.

#include "platform/fonts.h"
#include "testprogram.h"

#include <QTest>

namespace tst_fonts_unix {

using namespace zuvela;

class TestFontsUnix : public QObject
{
    Q_OBJECT

private slots:
    void namesAsFontconfigComparesThem_data();
    void namesAsFontconfigComparesThem();
};

void TestFontsUnix::namesAsFontconfigComparesThem_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("has");
    QTest::newRow("case and blanks, as fontconfig ignores them")
        << QStringLiteral("liberation serif") << true;
    QTest::newRow("blanks taken out") << QStringLiteral("IPAP Gothic") << true;
    QTest::newRow("blanks put in") << QStringLiteral("Liberation  Se rif") << true;
}

void TestFontsUnix::namesAsFontconfigComparesThem()
{
    QFETCH(QString, family);
    QFETCH(bool, has);
    QCOMPARE(machineHasFamily(family), has);
}

} // namespace tst_fonts_unix

ZUVELA_QTEST_MAIN(tst_fonts_unix, TestFontsUnix)
#include "tst_fonts_unix.moc"
