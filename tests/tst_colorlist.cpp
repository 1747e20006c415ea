// SPDX-License-Identifier: GPL-3.0-or-later
// The colour choice of 色の変更: the named colours as a list a screen reader
// reads item by item, in words for the voice; the colour chosen from the
// keyboard; a colour from the toolkit's dialog kept in the list.

#include "plane/colornames.h"
#include "platform/colorlist.h"
#include "platform/imagesurface.h"
#include "testprogram.h"

#include <QAccessible>
#include <QColorDialog>
#include <QListWidget>
#include <QTest>

namespace tst_colorlist {

using namespace zuvela;

class TestColorList : public QObject
{
    Q_OBJECT

private slots:
    void itemsReadByName()
    {
        ColorListDialog dialog(Qt::black, [] { return nullptr; }, nullptr);
        const std::vector<ColorValue> colors = namedColors();
        QCOMPARE(dialog.list()->count(), int(colors.size()));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(dialog.list());
        QVERIFY(list);
        QCOMPARE(list->childCount(), int(colors.size()));
        for (int row = 0; row < int(colors.size()); ++row) {
            QCOMPARE(dialog.list()->item(row)->text(), colorName(colors[std::size_t(row)]));
            QCOMPARE(list->child(row)->text(QAccessible::Name), spokenColorName(colors[std::size_t(row)]));
        }
        QCOMPARE(list->child(2)->text(QAccessible::Name), "あか");
    }

    void startsAtTheColourInUse_data()
    {
        QTest::addColumn<QColor>("initial");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("rows");
        const int named = int(namedColors().size());
        QTest::newRow("a named colour") << QColor(0, 0, 255) << "青" << named;
        QTest::newRow("another colour, added first") << QColor(240, 16, 16) << "赤に近い色 (#F01010)" << named + 1;
    }
    void startsAtTheColourInUse()
    {
        QFETCH(QColor, initial);
        QFETCH(int, rows);
        ColorListDialog dialog(initial, [] { return nullptr; }, nullptr);
        QCOMPARE(dialog.list()->count(), rows);
        QTEST(dialog.list()->currentItem()->text(), "current");
    }

    // Down and Return: the next colour in the list, chosen.
    void chosenByKeyboard()
    {
        ColorListDialog dialog(Qt::black, [] { return nullptr; }, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(dialog.list(), Qt::Key_Down);
        QTest::keyClick(dialog.list(), Qt::Key_Down);
        QTest::keyClick(dialog.list(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosen(), QColor(255, 0, 0));
    }

    void escapeChoosesNothing()
    {
        ColorListDialog dialog(Qt::black, [] { return nullptr; }, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(dialog.list(), Qt::Key_Down);
        QTest::keyClick(dialog.list(), Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

} // namespace tst_colorlist

ZUVELA_QTEST_MAIN(tst_colorlist, TestColorList)
#include "tst_colorlist.moc"
