// SPDX-License-Identifier: GPL-3.0-or-later
// The window's caption labels, measured once, and the pointer's read-out,
// which keeps one box: the sizes and pixels of labels sized by QLabel itself.

#include "platform/captionlabel.h"
#include "platform/fonts.h"
#include "testprogram.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <QWidget>

namespace tst_labels {

using namespace zuvela;

namespace {

// A parent whose own pixels show where no control lies: a pattern that no
// label's background matches.
class Backdrop : public QWidget
{
public:
    Backdrop()
    {
        // Qt does not erase an opaque widget before paintEvent, so paintOwn must cover the whole
        // rectangle; a gap would keep stale pixels and spoil the image comparison.
        setAttribute(Qt::WA_OpaquePaintEvent);
        QPalette p = palette();
        // Child labels inherit this Window colour, so one that fills its background shows (210,
        // 240, 255), apart from both the white and the stripes.
        p.setColor(QPalette::Window, QColor(210, 240, 255));
        setPalette(p);
        resize(400, 60);
    }
    // Kept apart from paintEvent so that the read-out can be handed the same drawing and repeat
    // the parent's pixels inside its own box.
    void paintOwn(QPainter &painter) const
    {
        painter.fillRect(rect(), Qt::white);
        // One column in three is striped, and its red part is x % 256: 0, 3, 6 up to 255, then 2
        // at x = 258. A copy drawn a few pixels aside therefore does not match.
        for (int x = 0; x < width(); x += 3)
            painter.fillRect(QRect(x, 0, 1, height()), QColor(x % 256, 90, 40));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintOwn(painter);
    }
};

} // namespace

class TestLabels : public QObject
{
    Q_OBJECT

private slots:
    void captionSizedAsQLabelSizesIt_data();
    void captionSizedAsQLabelSizesIt();
    void readOutShowsWhatASizedLabelShows();
    void readOutBoxOnlyGrows();
};

void TestLabels::captionSizedAsQLabelSizesIt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("alignment");
    QTest::newRow("read-out") << QStringLiteral("(-12.35 , 7.5)") << layoutFont(pGothic, 16, true)
                              << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("Japanese caption")
        << QStringLiteral("どこかをクリックすればグラフを再描画できます。") << layoutFont(pGothic, 12, false)
        << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("italic serif") << QStringLiteral("y=") << layoutFont(timesNewRoman, 27, true, true)
                                  << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("two lines") << QStringLiteral("Problem\nsolved") << layoutFont(pGothic, 14, true)
                               << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("top aligned") << QStringLiteral("3 / 15") << layoutFont(pGothic, 14, true)
                                 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("empty") << QString() << layoutFont(pGothic, 16, false)
                           << int(Qt::AlignLeft | Qt::AlignVCenter);
}

void TestLabels::captionSizedAsQLabelSizesIt()
{
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(int, alignment);
    // Declared before the labels so that they are destroyed first; a parent destroyed earlier
    // would delete children that live on the stack.
    QWidget window;
    QLabel plain(&window);
    CaptionLabel caption(&window);
    // The braced list needs one element type, hence the cast. Both labels get the same calls in
    // the same order, with adjustSize last because the size follows from the font and the text.
    for (QLabel *label : {&plain, static_cast<QLabel *>(&caption)}) {
        label->setFont(font);
        label->setAlignment(Qt::Alignment(alignment));
        label->setText(text);
        label->adjustSize();
    }
    QCOMPARE(caption.size(), plain.size());
    QCOMPARE(caption.sizeHint(), plain.sizeHint());
}

// The read-out's box is wider than its text, yet the window looks as it looks
// with a label sized to the text: the text on the label's background over the
// text's box, and the parent's own pixels beyond it.
void TestLabels::readOutShowsWhatASizedLabelShows()
{
    const QFont font = layoutFont(pGothic, 16, true);
    const QRect place(40, 10, 6, 16);
    QImage shots[2];
    for (int k = 0; k < 2; ++k) {
        Backdrop window;
        QLabel *label = nullptr;
        if (k == 0) {
            label = new QLabel(&window);
            label->setGeometry(place);
            label->setAutoFillBackground(true);
        } else {
            auto *readOut = new ReadOutLabel(&window, place, [&window](QPainter &p) { window.paintOwn(p); });
            // Makes the box wide from the start, so that the window has pixels inside the box but
            // beyond the text to compare.
            readOut->resize(readOut->sizeFor(QStringLiteral("(-88.88 , -88.88)")));
            label = readOut;
        }
        label->setFont(font);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The longer text comes first, so the final "(3 , 1.5)" also shows whether pixels of the
        // old text stay behind where the plain label has shrunk.
        for (const QString &text : {QStringLiteral("(-26.95 , -14.85)"), QStringLiteral("(3 , 1.5)")}) {
            label->setText(text);
            label->adjustSize();
        }
        shots[k] = window.grab().toImage();
        if (k == 1) {
            // Guards the comparison: more than 20 spare pixels prove that the box really reaches
            // past the text, so equal images mean something.
            QVERIFY(label->width() > label->fontMetrics().horizontalAdvance(label->text()) + 20);
            QVERIFY(label->testAttribute(Qt::WA_OpaquePaintEvent));
        }
    }
    QCOMPARE(shots[1], shots[0]);
}

void TestLabels::readOutBoxOnlyGrows()
{
    QWidget window;
    ReadOutLabel label(&window, QRect(0, 0, 6, 16), [](QPainter &) {});
    label.setFont(layoutFont(pGothic, 16, true));
    label.setText(QStringLiteral("(1 , 2)"));
    label.adjustSize();
    const QSize small = label.size();
    label.setText(QStringLiteral("(-107374209.4 , 107374197.4)"));
    label.adjustSize();
    const QSize wide = label.size();
    QVERIFY(wide.width() > small.width());
    QCOMPARE(wide.height(), small.height());
    // Back to the first text: the label must keep the size it reached, not return to small.
    label.setText(QStringLiteral("(1 , 2)"));
    label.adjustSize();
    QCOMPARE(label.size(), wide);
}

} // namespace tst_labels

ZUVELA_QTEST_MAIN(tst_labels, TestLabels)
#include "tst_labels.moc"
