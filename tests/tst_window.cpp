// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven through its real widgets: event order, the drawing
// and colour commands, the point check and the pointer read-out.

#include "formfixture.h"
#include "numbers/apperror.h"
#include "plane/geometry.h"
#include "plane/grid.h"
#include "platform/fonts.h"
#include "platform/programicon.h"

#include <QLocale>

#include <QTextEdit>
#include <climits>

namespace tst_window {

using namespace zuvela;
using namespace zuvela::test;

namespace {

// The text as the error box shows it: the message of the exception plus a closing full stop. %1
// takes the rejected field text.
const QString notANumber = QStringLiteral("'%1' は数として読めません.");

// Records the order in which the toolkit's mouse events reach the handlers.
class RecordingForm : public TForm1
{
public:
    QStringList calls;
    // Each override notes its name before passing the event on, so the order is kept even if the
    // real handler throws, and the form still behaves as usual.
    void FormMouseDown(Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) override
    {
        calls << QStringLiteral("down");
        TForm1::FormMouseDown(b, m, x, y);
    }
    void FormClick() override
    {
        calls << QStringLiteral("click");
        TForm1::FormClick();
    }
    void FormMouseUp(Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) override
    {
        calls << QStringLiteral("up");
        TForm1::FormMouseUp(b, m, x, y);
    }
};

// The mask drops the alpha byte, so the comparison is on colour alone.
bool hasRed(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == red)
                return true;
    return false;
}

} // namespace

// Tests that need a window build their own, so no graph, click or colour carries over from one to
// the next. The fixture collects errors, beeps and questions, while answers to the colour dialog
// and to questions are queued before the button is pressed. Coordinates are window pixels: the
// origin is at column 540, row 300, and 20 pixels make one unit, so (560, 280) is the point (1,
// 1). Blank fields give y = x.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    // Fixes the decimal separator to a dot for fields such as "0.01" and for the read-out,
    // whatever the locale of the machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void startsWithTheLayoutsState();
    void captionsFitTheirButtons();
    void errorEscapingAnyHandlerReachesTheBox();
    void eventsOverControlsStayWithThem_data();
    void eventsOverControlsStayWithThem();
    void mouseEventOrder_data();
    void mouseEventOrder();

    void drawsTheFieldsFunction();
    void emptyIntervalIsStoredAndDrawsNothing();
    void takingBackOneOfTwoCopiesKeepsTheLine();
    void takenBackSlotKeepsItsColour();
    void takingBackRedrawsTheCrossing();
    void clearingInPracticeRestoresTheProblemEntry();
    void hundredAndFirstGraphIsRefused();
    void failedCommandStoresNothing();
    void hugeConstantDrawsWithoutError();
    void owariAsksDuringACourse_data();
    void owariAsksDuringACourse();
    void colourChoice_data();
    void colourChoice();

    void clickSequence();
    void pointCheck_data();
    void pointCheck();
    void rightButtonReleaseIsChecked();
    void badFieldReportsOnRelease();
    void rowBeyondTheIntegerRangeReportsOnRelease();
    void marksOutsideThePlotSurviveClearing();
    void readOut_data();
    void readOut();
    void pixelsAtTheEndsOfTheIntRange();

    void followsAChangeOfScale();

    void iconIsTheProgramsPngs_data();
    void iconIsTheProgramsPngs();
};

void TestWindow::startsWithTheLayoutsState()
{
    FormFixture f;
    QCOMPARE(f.form->windowTitle(), QStringLiteral("比例のグラフ   zuvela.exe"));
    QCOMPARE(f.form->size(), QSize(850, 598));
    QVERIFY(f.form->Edit1->text().isEmpty() && f.form->Edit4->text().isEmpty() &&
            f.form->Edit5->text().isEmpty());
    QVERIFY(f.form->Label6->text().isEmpty() && f.form->Label7->text().isEmpty());
    QCOMPARE(f.form->Label10->text(), QStringLiteral("0"));
    // isHidden() asks whether the widget itself was hidden, whereas isVisible() would also be
    // false merely because a parent is not on screen.
    QVERIFY(f.form->Label11->isHidden() && f.form->Button7->isHidden());
    for (int k = 1; k <= 15; ++k)
        QVERIFY(f.form->Image[k]->isHidden());
    QCOMPARE(f.form->Memo1->toPlainText().split('\n').size(), 4);
    QCOMPARE(f.form->Memo2->toPlainText().split('\n').size(), 6);
    QCOMPARE(f.pixel(300, 100), rgbOf(0, 128, 0)); // the plane was painted at start
    QCOMPARE(f.form->graphList().graphCount, 0);
}

// Each caption fits inside its button's frame, at the layout's font size and
// button size.
void TestWindow::captionsFitTheirButtons()
{
    FormFixture f;
    const TForm1 &w = *f.form;
    for (const QPushButton *b :
         {w.Button1, w.Button2, w.Button3, w.Button4, w.Button5, w.Button6, w.Button7, w.Button8}) {
        const int caption = QFontMetrics(b->font()).horizontalAdvance(b->text());
        QVERIFY2(caption <= b->width() - 4, qPrintable(b->text()));
    }
    // Without these two checks the captions could be made to fit by a wider button or a smaller
    // font, and the loop above would still pass.
    QCOMPARE(w.Button3->size(), QSize(41, 25));
    QCOMPARE(w.Button3->font().pixelSize(), 15);
}

// An error escaping an event handler outside the window's own guard is caught
// by the application, shown in the box, and the program carries on.
void TestWindow::errorEscapingAnyHandlerReachesTheBox()
{
    // Throws straight from event(), so the exception passes through none of the form's handlers
    // and can be caught only at the application level.
    struct Failing : QObject
    {
        bool event(QEvent *) override { throw AppError::overflow(); }
    } failing;
    // The fixture must exist before the event is sent, because it is what records the error text.
    FormFixture f;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&failing, &event);
    QCOMPARE(f.errors, QStringList{QStringLiteral("数が大きすぎて扱えません.")});
    f.clickAt(560, 280); // and the window still works
    QCOMPARE(f.form->Label7->text(), QStringLiteral("1"));
}

// A click is reported between press and release, and only for the left button released inside the
// window. Column 900 is beyond the window's width of 850, so the last row gets no click.
void TestWindow::mouseEventOrder_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("left click") << int(Qt::LeftButton) << QPoint(400, 100)
                                << QStringList{"down", "click", "up"};
    QTest::newRow("right click") << int(Qt::RightButton) << QPoint(400, 100) << QStringList{"down", "up"};
    QTest::newRow("middle click") << int(Qt::MiddleButton) << QPoint(400, 100) << QStringList{"down", "up"};
    QTest::newRow("left released outside the window")
        << int(Qt::LeftButton) << QPoint(900, 100) << QStringList{"down", "up"};
}

void TestWindow::mouseEventOrder()
{
    QFETCH(int, button);
    QFETCH(QPoint, release);
    QFETCH(QStringList, calls);
    RecordingForm form;
    // (400, 100) is the point (-7, 10), far off the blank fields' line y = x. The empty function
    // keeps a refused release from sounding.
    form.setBeep([] {});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mousePress(&form, Qt::MouseButton(button), {}, QPoint(400, 100));
    QTest::mouseRelease(&form, Qt::MouseButton(button), {}, release);
    QCOMPARE(form.calls, calls);
}

void TestWindow::eventsOverControlsStayWithThem_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("hint label") << QStringLiteral("Label8");
    QTest::newRow("practice panel") << QStringLiteral("Panel1");
    QTest::newRow("score on the panel") << QStringLiteral("Label10");
    QTest::newRow("memo") << QStringLiteral("Memo1");
}

// Qt hands a mouse event that a child ignores on to its parent. This checks that presses, releases
// and moves over a control do not reach the form that way.
void TestWindow::eventsOverControlsStayWithThem()
{
    QFETCH(QString, control);
    RecordingForm form;
    form.setBeep([] {});
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Looks the control up by object name through all levels of children, so Label10 is found
    // although it sits on the panel.
    auto *widget = form.findChild<QWidget *>(control);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(3, 3));
    // RecordingForm does not record moves, so the proof is indirect: a move reaching the form
    // would write a read-out into Label6.
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), widget->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QCOMPARE(form.calls, QStringList());
    QVERIFY(form.Label6->text().isEmpty());
}

void TestWindow::drawsTheFieldsFunction()
{
    FormFixture f;
    f.press(f.form->Button1);
    QCOMPARE(f.form->graphList().graphCount, 1);
    for (int column : {281, 400, 540, 600, 799}) {
        const int row = int(rowAt(1.0, column));
        QCOMPARE(f.pixel(column, row), black);
        const qreal scale = f.form->deviceScale();
        // The scale comes from the screen the test runs on, so both branches are needed. At scale
        // 1 exact pixels are known, at a finer one the expected row is worked out per device
        // column.
        if (scale == 1) {
            QCOMPARE(f.pixel(column - 1, row - 1), black); // the square pen reaches up and left
        } else { // finer: each device column of the segment holds the exact line's row
            const int x = int(toDevice(column, scale)) + 1;
            QCOMPARE(f.form->canvas().pixel(x, int(deviceRowAt(1.0, x, scale))) & 0xffffff, black);
        }
    }
    QCOMPARE(f.pixel(800, int(rowAt(1.0, 800))), rgbOf(0, 128, 0)); // no segment starts at column 800
    QVERIFY(f.errors.isEmpty());
}

// The interval runs from 2 to 1 and holds no point. The command still succeeds and takes a place
// in the list, but must leave the canvas pixel for pixel as it was.
void TestWindow::emptyIntervalIsStoredAndDrawsNothing()
{
    FormFixture f;
    f.setFields("", "2", "1");
    // A separate copy of the pixels, so that later painting cannot alter the picture compared
    // against.
    const QImage before = f.form->canvas().copy();
    f.press(f.form->Button1);
    QCOMPARE(f.form->graphList().graphCount, 1);
    QCOMPARE(f.form->canvas(), before);
}

// Both graphs cover the same pixels. Wiping the line of the one taken back would wipe the other as
// well, so the graph that remains has to be on the canvas afterwards.
void TestWindow::takingBackOneOfTwoCopiesKeepsTheLine()
{
    FormFixture f;
    f.press(f.form->Button1);
    f.press(f.form->Button1);
    f.press(f.form->Button5);
    QCOMPARE(f.form->graphList().graphCount, 1);
    QCOMPARE(f.form->Label7->text(), QStringLiteral("0"));
    for (int column : {300, 555, 700})
        QCOMPARE(f.pixel(column, int(rowAt(1.0, column))), black);
}

// The colour belongs to the slot, not to the graph: slot 1 is coloured red, emptied, then filled
// with y = 2x, which must come out red. At column 560 x is 1, so the line is at row 260.
void TestWindow::takenBackSlotKeepsItsColour()
{
    FormFixture f;
    f.press(f.form->Button1);
    f.colorAnswers.push_back(QColor(255, 0, 0));
    f.press(f.form->Button8);
    f.press(f.form->Button5);
    f.setFields("2");
    f.press(f.form->Button1);
    QCOMPARE(f.pixel(560, int(rowAt(2.0, 560))), red);
}

void TestWindow::takingBackRedrawsTheCrossing()
{
    FormFixture f;
    f.press(f.form->Button1); // y = x in black
    f.colorAnswers.push_back(QColor(255, 0, 0));
    // A lone minus sign is read as the coefficient -1.
    f.setFields("-");
    f.press(f.form->Button1); // y = -x
    f.press(f.form->Button8); // ... red from the next repaint
    // Choosing a colour does not repaint by itself; moving the pointer does, and brings out the
    // new colour.
    f.movePointer(400, 585);
    QCOMPARE(f.pixel(600, int(rowAt(-1.0, 600))), red);

    f.press(f.form->Button5);
    QCOMPARE(f.form->graphList().graphCount, 1);
    QVERIFY(!hasRed(f.form->canvas()));
    // The two lines cross at the origin, (540, 300). Going through the whole run of drawn columns
    // shows that removing the red line left no gap in the black one there.
    for (int column = 281; column <= 799; ++column)
        QCOMPARE(f.pixel(column, int(rowAt(1.0, column))), black);
}

// Starting practice puts the problem's own graph in slot 1. Taking back can remove it, and
// clearing must bring it back, or the problem would stay on without its function.
void TestWindow::clearingInPracticeRestoresTheProblemEntry()
{
    FormFixture f;
    f.press(f.form->Button4);
    f.press(f.form->Button5);
    QCOMPARE(f.form->graphList().graphCount, 0);
    f.press(f.form->Button2);
    QCOMPARE(f.form->graphList().graphCount, 1);
    QCOMPARE(f.form->graphList().coef[1], 1.0);
}

void TestWindow::hundredAndFirstGraphIsRefused()
{
    FormFixture f;
    // The first hundred call the handler directly; the refused one goes through the real button.
    // The same function may be stored repeatedly, so blank fields are enough.
    for (int k = 1; k <= 100; ++k)
        f.form->Button1Click();
    QCOMPARE(f.form->graphList().graphCount, 100);
    QCOMPARE(f.beeps, 0);
    // A full list is answered with a beep, not with an error box, and the count stays at 100.
    f.press(f.form->Button1);
    QCOMPARE(f.form->graphList().graphCount, 100);
    QCOMPARE(f.beeps, 1);
    QVERIFY(f.errors.isEmpty());
}

// Taking back lowers the count but leaves y = 2x in slot 1. If a command raised the count before
// its fields had been read, the failure on "abc" would leave that old graph counted, and the next
// repaint would show it.
void TestWindow::failedCommandStoresNothing()
{
    FormFixture f;
    f.setFields("2");
    f.press(f.form->Button1);
    f.press(f.form->Button5); // slot 1 keeps y = 2x
    f.setFields("abc");
    const QImage before = f.form->canvas().copy();
    f.press(f.form->Button1);
    QCOMPARE(f.errors, QStringList{notANumber.arg("abc")});
    QCOMPARE(f.form->graphList().graphCount, 0);
    QCOMPARE(f.form->canvas(), before);
    f.movePointer(400, 585); // no stale graph comes back
    // At column 565 x is 1.25 and 2x is 2.5, so the old line would be at row 250.
    QCOMPARE(f.pixel(565, int(rowAt(2.0, 565))), windowColor);
}

// At column 541 x is 0.05, which puts the row near -1e17, far outside a 32-bit int. Drawing must
// cope with that silently, whereas checking a click with the same coefficient may report an error.
void TestWindow::hugeConstantDrawsWithoutError()
{
    FormFixture f;
    f.setFields("1e17");
    f.press(f.form->Button1);
    // Pointer moves repaint, so the steep line has to survive being drawn again, not just the
    // first time.
    f.movePointer(600, 100);
    f.movePointer(610, 100);
    QVERIFY(f.errors.isEmpty());
    QCOMPARE(f.form->graphList().graphCount, 1);
    QCOMPARE(f.pixel(540, 100), black); // the steep segment from the origin runs up the y axis
}

void TestWindow::owariAsksDuringACourse_data()
{
    QTest::addColumn<bool>("inCourse");
    QTest::addColumn<bool>("finished"); // the course's last problem solved first
    QTest::addColumn<bool>("answer");   // to the question, when one is asked
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("ends");
    QTest::newRow("outside a course it ends at once") << false << false << false << 0 << true;
    QTest::newRow("in a course, no keeps the course") << true << false << false << 1 << false;
    QTest::newRow("in a course, yes ends it") << true << false << true << 1 << true;
    QTest::newRow("after おしまい it ends at once") << true << true << false << 0 << true;
}

void TestWindow::owariAsksDuringACourse()
{
    QFETCH(bool, inCourse);
    QFETCH(bool, finished);
    QFETCH(bool, answer);
    QFETCH(int, asked);
    QFETCH(bool, ends);
    FormFixture f;
    // The course has one problem that asks for one point, so a single accepted click finishes it.
    // It must be set before practice starts.
    if (finished)
        f.form->setCourse(parseCourse("title = \"一問\"\npoints = 1\n[[problem]]\na = 1\n"));
    if (inCourse)
        f.press(f.form->Button4);
    if (finished) {
        const QPoint p = onLine(1, 600);
        f.clickAt(p.x(), p.y());
        QCOMPARE(f.form->Label11->text(), QStringLiteral("おしまい"));
    }
    // Queued even for rows that expect no question. Whether it was asked shows in the number of
    // questions recorded.
    f.answers.push_back(answer);
    f.press(f.form->Button3);
    QCOMPARE(f.questions.size(), asked);
    QCOMPARE(f.form->isVisible(), !ends);
    if (!ends) {
        QCOMPARE(f.form->exercise().practiceMode, 1);
        QVERIFY(f.form->Image[1]->isVisible()); // the problem still on show
    }
}

// With two graphs the colour goes to slot 2, the last one. With none it goes to slot 1, which the
// next graph will take.
void TestWindow::colourChoice_data()
{
    QTest::addColumn<int>("graphsBefore");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("slot");
    QTest::newRow("colours the last graph") << 2 << true << 2;
    QTest::newRow("with no graph, the slot of the next one") << 0 << true << 1;
    QTest::newRow("cancelled changes nothing") << 1 << false << 1;
}

void TestWindow::colourChoice()
{
    QFETCH(int, graphsBefore);
    QFETCH(bool, confirmed);
    QFETCH(int, slot);
    FormFixture f;
    for (int k = 0; k < graphsBefore; ++k)
        f.press(f.form->Button1);
    // An empty optional plays the cancelled dialog.
    f.colorAnswers.push_back(confirmed ? std::optional<QColor>(QColor(1, 2, 3)) : std::nullopt);
    f.press(f.form->Button8);
    QCOMPARE(f.form->graphList().color[slot], confirmed ? rgb(1, 2, 3) : 0u);
    // The answer has been used up, which proves that the dialog was opened, in the cancelled case
    // too, where the colour alone could not show it.
    QVERIFY(f.colorAnswers.empty());
}

// Accepted clicks are marked and counted when more than 8 pixels from the
// last accepted click and from every point counted before; others beep.
void TestWindow::clickSequence()
{
    struct Step
    {
        QPoint click;
        bool accepted;
        const char *count;
    };
    // Being accepted and being counted are separate. (565, 275) is on the line but only 5 pixels
    // off on each axis, so the count stays at 1. (574, 266) is far enough from both earlier points
    // and makes 2. At column 560 the line is at row 280: row 284 is 4 off and beeps, row 283 is 3
    // off and is accepted, yet is too near the first point to count.
    const Step steps[] = {
        {{560, 280}, true, "1"},  {{565, 275}, true, "1"}, {{574, 266}, true, "2"},
        {{560, 284}, false, "2"}, {{560, 283}, true, "2"}, // far from the last, near the first counted
        {{590, 250}, true, "3"},
    };
    FormFixture f;
    for (const Step &step : steps) {
        const int beeps = f.beeps;
        f.clickAt(step.click.x(), step.click.y());
        QCOMPARE(f.beeps, beeps + (step.accepted ? 0 : 1));
        QCOMPARE(isMarked(f, step.click), step.accepted);
        QCOMPARE(f.form->Label7->text(), QString::fromLatin1(step.count));
    }
    // The reference point is the last accepted click, here (590, 250), which was also counted.
    QCOMPARE(f.form->exercise().lastX, 590);
    QCOMPARE(f.form->exercise().lastY, 250);
}

void TestWindow::pointCheck_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("accepted");
    // Column 539 is x = -0.05, just before the interval starts at 0, and column 540 is x = 0
    // itself, so the start belongs to the interval.
    QTest::newRow("from 0: column 539 beeps") << QStringList{"", "0", ""} << QPoint(539, 301) << false;
    QTest::newRow("from 0: column 540 on the line") << QStringList{"", "0", ""} << QPoint(540, 300) << true;
    // The start lies at 540 + 0.01 * 20 = 540.2. Rounded to a whole column it would let 540 in,
    // but the check refuses x = 0 although the line is drawn there. Column 541, x = 0.05, is
    // inside.
    QTest::newRow("from 0.01: drawn column 540 beeps")
        << QStringList{"", "0.01", ""} << QPoint(540, 300) << false;
    QTest::newRow("from 0.01: column 541 accepted")
        << QStringList{"", "0.01", ""} << QPoint(541, 299) << true;
    QTest::newRow("from 0.03: column 541 accepted")
        << QStringList{"", "0.03", ""} << QPoint(541, 299) << true;
    // At column 545 x is 0.25 and 3x is 0.75, so the line is at row 285. Row 282 is 3 off and
    // accepted. Row 281 is 4 off and refused, even though the steep line colours that pixel.
    QTest::newRow("steep line, 3 rows off") << QStringList{"3", "", ""} << QPoint(545, 282) << true;
    QTest::newRow("steep line, drawn pixel 4 rows off")
        << QStringList{"3", "", ""} << QPoint(545, 281) << false;
    // Column 820 is x = 14, right of column 799 where drawing ends. The check goes by the interval
    // in the fields, not by what is drawn.
    QTest::newRow("to 20: beyond the plot area") << QStringList{"0", "", "20"} << QPoint(820, 300) << true;
}

void TestWindow::pointCheck()
{
    QFETCH(QStringList, fields);
    QFETCH(QPoint, click);
    QFETCH(bool, accepted);
    FormFixture f;
    f.setFields(fields[0], fields[1], fields[2]);
    f.clickAt(click.x(), click.y());
    // Beep, mark and hit count must agree: a refused click beeps and leaves no trace, an accepted
    // one is silent, marked and counted.
    QCOMPARE(f.beeps, accepted ? 0 : 1);
    QCOMPARE(isMarked(f, click), accepted);
    QCOMPARE(f.form->exercise().hitCount, accepted ? 1 : 0);
    QVERIFY(f.errors.isEmpty());
}

// The right button produces no click event, so this passes only if the check hangs on the release.
void TestWindow::rightButtonReleaseIsChecked()
{
    FormFixture f;
    f.clickAt(560, 280, Qt::RightButton);
    QVERIFY(isMarked(f, {560, 280}));
    QCOMPARE(f.form->Label7->text(), QStringLiteral("1"));
}

// A field that cannot be read is reported as an error, not treated as a wrong point: no beep, no
// mark, no hit.
void TestWindow::badFieldReportsOnRelease()
{
    FormFixture f;
    f.setFields("", "1/2");
    f.clickAt(560, 280);
    QCOMPARE(f.errors, QStringList{notANumber.arg("1/2")});
    QCOMPARE(f.beeps, 0);
    QVERIFY(!isMarked(f, {560, 280}));
    QCOMPARE(f.form->exercise().hitCount, 0);
}

// At column 640 x is 5, so y is 5e17 and the row about -1e19, below even the least 64-bit integer
// of about -9.2e18. The click is reported as an error and is neither refused with a beep nor
// marked.
void TestWindow::rowBeyondTheIntegerRangeReportsOnRelease()
{
    FormFixture f;
    f.setFields("1e17");
    f.clickAt(640, 200);
    QCOMPARE(f.errors, QStringList{QStringLiteral("数が大きすぎてグラフの位置を計算できません.")});
    QCOMPARE(f.beeps, 0);
    QVERIFY(!hasRed(f.form->canvas()));
}

// Clearing wipes the plot area and resets the count, but column 820 lies outside that area, so its
// mark stays on the canvas while the one at column 560 goes.
void TestWindow::marksOutsideThePlotSurviveClearing()
{
    FormFixture f;
    f.setFields("0", "", "20");
    f.clickAt(560, 300);
    f.clickAt(820, 300);
    QCOMPARE(f.form->Label7->text(), QStringLiteral("2"));
    f.press(f.form->Button2);
    QVERIFY(!isMarked(f, {560, 300}));
    QVERIFY(isMarked(f, {820, 300}));
    QCOMPARE(f.form->Label7->text(), QStringLiteral("0"));
    QCOMPARE(f.form->exercise().lastX, 820); // clearing keeps the reference point
}

// The read-out is (X - 540) / 20 and (300 - Y) / 20. For (541, 290) that is 0.05 and 0.5, and for
// the last pixel, (849, 597), it is 15.45 and -14.85. Whole results appear without a fraction and
// zero without a sign.
void TestWindow::readOut_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QString>("text");
    QTest::newRow("tenths and twentieths") << QPoint(541, 290) << QStringLiteral("(0.05 , 0.5)");
    QTest::newRow("origin") << QPoint(540, 300) << QStringLiteral("(0 , 0)");
    QTest::newRow("whole negatives") << QPoint(520, 340) << QStringLiteral("(-1 , -2)");
    QTest::newRow("top-left corner") << QPoint(0, 0) << QStringLiteral("(-27 , 15)");
    QTest::newRow("bottom-right corner") << QPoint(849, 597) << QStringLiteral("(15.45 , -14.85)");
    QTest::newRow("small negative") << QPoint(539, 301) << QStringLiteral("(-0.05 , -0.05)");
}

void TestWindow::readOut()
{
    QFETCH(QPoint, pointer);
    QFETCH(QString, text);
    FormFixture f;
    f.movePointer(pointer.x(), pointer.y());
    QCOMPARE(f.form->Label6->text(), text);
}

// Moved to a screen of twice the resolution, the window keeps the graph and the
// marked point (an enlarged copy), repaints the plane sharp, and marks the next
// click at the mapped pixel.
void TestWindow::followsAChangeOfScale()
{
    FormFixture f;
    f.setFields(QStringLiteral("2"));
    f.press(f.form->Button1);
    f.clickAt(565, 250);
    QVERIFY(isMarked(f, {565, 250}));
    f.form->setDeviceScale(2);
    QCOMPARE(f.form->deviceScale(), 2.0);
    // The lambda below reads through this reference, and the checks after the second click depend
    // on it showing the canvas as it is by then.
    const QImage &canvas = f.form->canvas();
    QCOMPARE(canvas.size(), QSize(1700, 1196));
    const auto device = [&](int x, int y) { return canvas.pixel(x, y) & 0xffffff; };
    QCOMPARE(device(2 * 567, 2 * 250), red); // the mark, enlarged
    QCOMPARE(device(2 * 561, 2 * 250 + 1), red);
    for (int column : {430, 455, 615, 650})
        QCOMPARE(device(2 * column, 2 * int(rowAt(2.0, column))), black);

    // The plane is drawn anew at the new resolution.
    ImageSurface sharp(deviceImage({850, 598}, 2, toQRgb(backgroundColor)), layoutFont(pGothic, 19, true),
                       f.form->palette().color(QPalette::WindowText));
    paintGrid(sharp);
    // This patch lies left of the y axis around row 500, where y is -10. The line y = 2x is at
    // column 440 there, so grid painting alone decides the pixels, and an enlarged copy of the old
    // picture would not match a fresh one.
    for (int y = 2 * 490; y < 2 * 509; ++y)
        for (int x = 2 * 505; x < 2 * 536; ++x)
            QVERIFY(device(x, y) == (sharp.image().pixel(x, y) & 0xffffff));

    // x = 2.25 and y = 4.5, on y = 2x. A count of 2 shows that the point counted before the change
    // of scale is still remembered.
    f.clickAt(585, 210);
    QCOMPARE(f.form->Label7->text(), QStringLiteral("2"));
    QCOMPARE(device(2 * 585 + 5, 2 * 210), red);
    // The line runs through the clicked pixel, so finding the window colour there means the mark's
    // open centre covers it.
    QCOMPARE(device(2 * 585, 2 * 210), windowColor);

    f.form->setDeviceScale(1);
    QCOMPARE(f.form->canvas().size(), QSize(850, 598));
    // Scaling down decides which pixels stay pure red, so the test counts them in the 13 by 13
    // square around (585, 210) instead of naming them.
    int redAround = 0; // the mark, reduced
    for (int y = 204; y <= 216; ++y)
        for (int x = 579; x <= 591; ++x)
            redAround += f.pixel(x, y) == red;
    QVERIFY(redAround > 10);
    QCOMPARE(f.pixel(615, int(rowAt(2.0, 615))), black);
}

// No pointer reaches these pixels, but the handlers take any int.
void TestWindow::pixelsAtTheEndsOfTheIntRange()
{
    FormFixture f;
    // The differences leave the range of int: INT_MIN - 540 is -2147484188, and divided by 20
    // gives -107374209.4. They must be worked out in a wider type.
    f.form->FormMouseMove(Qt::NoModifier, INT_MIN, INT_MIN);
    QCOMPARE(f.form->Label6->text(), QStringLiteral("(-107374209.4 , 107374197.4)"));
    f.form->FormMouseMove(Qt::NoModifier, INT_MAX, INT_MAX);
    QCOMPARE(f.form->Label6->text(), QStringLiteral("(107374155.35 , -107374167.35)"));

    f.setFields("0", "-2e8", "2e8"); // y = 0 over columns far beyond both ends of int
    // The interval ends lie 4e9 pixels from the origin, so both columns are inside it. The two
    // clicks are 4294967295 columns apart, also more than an int holds, and must still count as
    // two separate points.
    f.form->FormMouseUp(Qt::LeftButton, Qt::NoModifier, INT_MAX, 300);
    f.form->FormMouseUp(Qt::LeftButton, Qt::NoModifier, INT_MIN, 300);
    QCOMPARE(f.beeps, 0);
    QCOMPARE(f.form->exercise().hitCount, 2);
    QCOMPARE(f.form->exercise().lastX, INT_MIN);
    // Both marks fall outside the canvas, so accepting the clicks must not colour a single pixel.
    QVERIFY(!hasRed(f.form->canvas()));
}

// The icon's pixels are made from the committed PNGs by the build.
void TestWindow::iconIsTheProgramsPngs_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128})
        QTest::addRow("%d", size) << size;
}

void TestWindow::iconIsTheProgramsPngs()
{
    QFETCH(int, size);
    // ZUVELA_ICONS has to be a string literal, because it is joined to the file name by the
    // preprocessor's literal concatenation.
    const QImage png(QStringLiteral(ZUVELA_ICONS "/zuvela-%1.png").arg(size));
    QVERIFY(!png.isNull());
    // QIcon scales a larger picture down when a size is absent, so the size of the pixmap alone
    // would not prove that this size is really in the icon.
    QVERIFY(programIcon().availableSizes().contains(QSize(size, size)));
    // The ratio 1.0 asks for exactly size by size pixels, even on a high-resolution screen.
    const QImage shown = programIcon().pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(shown.size(), QSize(size, size));
    // A pixmap keeps its pixels premultiplied, as it kept the PNG's.
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             png.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace tst_window

ZUVELA_TEST_MAIN(tst_window, TestWindow)
#include "tst_window.moc"
