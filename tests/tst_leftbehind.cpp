// SPDX-License-Identifier: GPL-3.0-or-later
// What a course leaves behind: played a second time, it leaves no more than
// the first time left, neither objects nor pictures nor memory in use.

#include "formfixture.h"
#include "testsystem.h"

#include "practice/problems.h"

#include <QApplication>
#include <QPixmap>


namespace tst_leftbehind {

using namespace zuvela;
using namespace zuvela::test;

namespace {

struct Left
{
    qsizetype objects = 0;     // under the window
    qsizetype topLevels = 0;   // windows and dialogs of the program
    int pictures = 0;          // problem pictures holding a pixmap
    std::size_t heapInUse = 0; // bytes the allocator has handed out and not had back
};

Left whatIsLeft(const TForm1 &w)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Left left;
    left.objects = w.findChildren<QObject *>().size();
    left.topLevels = QApplication::topLevelWidgets().size();
    for (int k = 1; k <= problemCount; ++k)
        left.pictures += w.Image[k]->pixmap().isNull() ? 0 : 1;
    left.heapInUse = heapInUseBytes();
    return left;
}

// The whole built-in course, five points a problem, and leaving it.
void playCourse(FormFixture &f)
{
    TForm1 &w = *f.form;
    f.press(w.Button4);
    for (int k = 1; k <= problemCount; ++k) {
        if (k > 1)
            f.press(w.Button7);
        for (int column : {440, 480, 520, 570, 610})
            f.clickAt(onLine(problem(k).constant, column).x(), onLine(problem(k).constant, column).y());
    }
    QCoreApplication::processEvents(); // the summary comes once the solving click is done
    f.press(w.Button6);
}

} // namespace

class TestLeftBehind : public QObject
{
    Q_OBJECT

private slots:
    void secondCourseLeavesNoMore();
};

void TestLeftBehind::secondCourseLeavesNoMore()
{
    FormFixture f;
    // Graphs first: their repaint layer must not outlive them.
    f.setFields(QStringLiteral("2"));
    f.press(f.form->Button1);
    f.clickAt(600, 300);
    playCourse(f);
    QCOMPARE(f.form->exercise().score, 0);
    QCOMPARE(f.summaries.size(), std::size_t(1));
    const Left once = whatIsLeft(*f.form);
    playCourse(f);
    QCOMPARE(f.summaries.size(), std::size_t(2));
    const Left twice = whatIsLeft(*f.form);

    QCOMPARE(twice.objects, once.objects);
    QCOMPARE(twice.topLevels, once.topLevels);
    QCOMPARE(once.pictures, 0);
    QCOMPARE(twice.pictures, 0);
    if (once.heapInUse == 0)
        QSKIP("the allocator does not report its use here (a sanitizer's)");
    // The second course may leave the fixture's second summary and no more.
    constexpr std::size_t slack = 32 * 1024;
    QVERIFY2(twice.heapInUse <= once.heapInUse + slack,
             qPrintable(QStringLiteral("%1 bytes in use after one course, %2 after two")
                            .arg(once.heapInUse)
                            .arg(twice.heapInUse)));
}

} // namespace tst_leftbehind

ZUVELA_TEST_MAIN(tst_leftbehind, TestLeftBehind)
#include "tst_leftbehind.moc"
