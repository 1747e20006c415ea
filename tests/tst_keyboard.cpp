// SPDX-License-Identifier: GPL-3.0-or-later
// The window from the keyboard alone: numbers typed with an input method, the
// tab chain, buttons pressed with Return, Enter and Space, and the keyboard
// cursor on the plane. Keys go through the window system to the focused widget.

#include "formfixture.h"
#include "platform/heldkeyguard.h"
#include "platform/keypresses.h"
#include "platform/screenreaderkeys.h"

#include "plane/geometry.h"
#include "practice/problems.h"

#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLocale>
#include <QTextEdit>

#include <memory>

namespace tst_keyboard {

using namespace zuvela;
using namespace zuvela::test;

namespace {

// Asks a control as the input method asks it, whether it takes composition.
bool takesComposition(QWidget *control)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(control, &query);
    return query.value(Qt::ImEnabled).toBool();
}

const QPoint origin(originColumn, originRow);

// Records the window's mouse handlers with the pixel each was given.
class RecordingForm : public TForm1
{
public:
    QStringList calls;
    void FormMouseDown(Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) override
    {
        calls << QStringLiteral("down %1 %2 %3").arg(int(b)).arg(x).arg(y);
        TForm1::FormMouseDown(b, m, x, y);
    }
    void FormClick() override
    {
        calls << QStringLiteral("click");
        TForm1::FormClick();
    }
    void FormMouseUp(Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) override
    {
        calls << QStringLiteral("up %1 %2 %3").arg(int(b)).arg(x).arg(y);
        TForm1::FormMouseUp(b, m, x, y);
    }
    void FormMouseMove(Qt::KeyboardModifiers m, int x, int y) override
    {
        calls << QStringLiteral("move %1 %2").arg(x).arg(y);
        TForm1::FormMouseMove(m, x, y);
    }
};

struct Keyboard : FormFixture
{
    Keyboard()
    {
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("the main window was not activated");
    }

    /// Text committed by an input method into a field, as a Japanese one
    /// commits its converted input.
    void commit(QLineEdit *field, const QString &text)
    {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(field, &event);
    }
    QWidget *focused() const { return QApplication::focusWidget(); }
    /// The plane, which holds the window's keyboard focus.
    QWidget *plane() const { return form->findChild<QWidget *>(QStringLiteral("plane")); }
    QString focusName() const { return focused() ? focused()->objectName() : QStringLiteral("(none)"); }

    /// A key pressed and released, delivered as the window system delivers it.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(form->windowHandle(), k, modifiers);
    }
    void tabTo(QWidget *target)
    {
        for (int i = 0; i < 20 && focused() != target; ++i)
            key(Qt::Key_Tab);
        QVERIFY2(focused() == target, qPrintable(focusName()));
    }
    /// The repeats a held key sends after its first press.
    void repeat(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 3)
    {
        for (int i = 0; i < times; ++i) {
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, k, modifiers, QString(), true);
                QApplication::sendEvent(focused(), &event);
            }
        }
    }
    /// Moves the keyboard cursor with the arrow keys: whole units with Shift,
    /// then single pixels.
    void cursorTo(QPoint target)
    {
        for (int guard = 0; guard < 200 && form->keyboardCursor() != target; ++guard) {
            const QPoint d = target - form->keyboardCursor();
            const bool far = std::abs(d.x()) >= pixelsPerUnit || std::abs(d.y()) >= pixelsPerUnit;
            const Qt::KeyboardModifiers shift = far ? Qt::ShiftModifier : Qt::NoModifier;
            if (std::abs(d.x()) >= (far ? pixelsPerUnit : 1))
                key(d.x() < 0 ? Qt::Key_Left : Qt::Key_Right, shift);
            else
                key(d.y() < 0 ? Qt::Key_Up : Qt::Key_Down, shift);
        }
        QCOMPARE(form->keyboardCursor(), target);
    }
    /// The window as it shows on the screen, with what is drawn over the surface.
    QImage screen() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void typedFullWidthIsDrawnAndChecked_data();
    void typedFullWidthIsDrawnAndChecked();
    void fieldsAskForPlainInput();
    void leftFieldShowsWhatIsReadFromItsStart_data();
    void leftFieldShowsWhatIsReadFromItsStart();

    void tabWalksRound_data();
    void tabWalksRound();
    void keysPressTheFocusedButtonOnce_data();
    void keysPressTheFocusedButtonOnce();
    void returnInAFieldDoesNothing();
    void keyPressesTellRepeats_data();
    void keyPressesTellRepeats();
    void keyHeldIntoADialogIsSpent_data();
    void keyHeldIntoADialogIsSpent();
    void serverRepeatsPressOnce_data();
    void serverRepeatsPressOnce();
    void onlyThePlotAreaTakesTheFocusByClick_data();
    void onlyThePlotAreaTakesTheFocusByClick();
    void focusFrameShowsOnlyOnTheScreen();

    void cursorMoves_data();
    void cursorMoves();
    void cursorClicksAsTheMouseDoes();
    void screenReaderCommandsStayOffThePlane_data();
    void screenReaderCommandsStayOffThePlane();
    void screenReaderKeysForgetPressesNoCopyFollows();
    void cursorClickMatchesMouseClick_data();
    void cursorClickMatchesMouseClick();
    void mouseMovesTheCursorAndTakesTheFocus();
    void cursorShowsOnlyOnTheScreenWhileFocused();
    void wholeCourseFromTheKeyboard();
};

// A function typed with the input method on is drawn, and the point check
// reads the same function from the fields.
void TestKeyboard::typedFullWidthIsDrawnAndChecked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("a");
    QTest::addColumn<QString>("shown"); // after the button was pressed
    QTest::newRow("full-width 2") << QStringLiteral("２") << 2.0 << QStringLiteral("2");
    QTest::newRow("full-width -0.5 after an ideographic space")
        << QStringLiteral("　－０．５") << -0.5 << QStringLiteral(" -0.5");
    QTest::newRow("a lone long-vowel mark") << QStringLiteral("ー") << -1.0 << QStringLiteral("-");
}

void TestKeyboard::typedFullWidthIsDrawnAndChecked()
{
    QFETCH(QString, typed);
    QFETCH(double, a);
    QFETCH(QString, shown);
    Keyboard k;
    k.commit(k.form->Edit1, typed);
    QCOMPARE(k.form->Edit1->text(), typed); // the field keeps what was typed
    k.press(k.form->Button1);
    QVERIFY(k.errors.isEmpty());
    QCOMPARE(k.form->Edit1->text(), shown); // and then shows what was read
    QCOMPARE(k.form->graphList().coef[1], a);
    for (int column : {470, 600, 650})
        QCOMPARE(k.pixel(column, int(rowAt(a, column))), black);
    k.clickAt(590, int(rowAt(a, 590)));
    QVERIFY(isMarked(k, onLine(a, 590)));
    k.clickAt(610, int(rowAt(a, 610)) + 6);
    QCOMPARE(k.beeps, 1);
    QCOMPARE(k.form->exercise().hitCount, 1);
}

void TestKeyboard::fieldsAskForPlainInput()
{
    Keyboard k;
    const Qt::InputMethodHints plain = Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText;
    for (QLineEdit *field : {k.form->Edit1, k.form->Edit4, k.form->Edit5}) {
        QCOMPARE(field->inputMethodHints() & plain, plain);
        QVERIFY(!field->validator()); // letters still reach the error box
        // No composition in the fields: the input method is told they take none.
        QCOMPARE(takesComposition(field), false);
    }
    QCOMPARE(takesComposition(k.form->Memo1), true);
    k.commit(k.form->Edit1, QStringLiteral("１／２"));
    k.press(k.form->Button1);
    QCOMPARE(k.errors, QStringList{QStringLiteral("'１／２' は数として読めません.")});
}

void TestKeyboard::leftFieldShowsWhatIsReadFromItsStart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full-width, longer than Edit4")
        << QStringLiteral("－１２．７５") << QStringLiteral("-12.75");
    QTest::newRow("minus sign U+2212") << QStringLiteral("\u2212１０") << QStringLiteral("-10");
    QTest::newRow("not a number: kept as typed") << QStringLiteral("１／２") << QStringLiteral("１／２");
    QTest::newRow("plain and longer than the field")
        << QStringLiteral("-12.7500000001") << QStringLiteral("-12.7500000001");
}

// Leaving a field shows the number it is read as, scrolled to its sign.
void TestKeyboard::leftFieldShowsWhatIsReadFromItsStart()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Keyboard k;
    k.tabTo(k.form->Edit4);
    k.commit(k.form->Edit4, typed);
    QCOMPARE(k.form->Edit4->cursorPosition(), typed.size());
    k.key(Qt::Key_Tab);
    QCOMPARE(k.focused(), k.form->Edit5);
    QCOMPARE(k.form->Edit4->text(), shown);
    QCOMPARE(k.form->Edit4->cursorPosition(), 0);
}

void TestKeyboard::tabWalksRound_data()
{
    QTest::addColumn<bool>("problemSolved");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QStringList>("chain");
    // Label3, the "x" after the constant and the switch to y = a/x, comes
    // just before the constant field.
    const QStringList free = {"Edit1",   "Button1", "Button3", "Edit4", "Edit5", "Button5", "Button8", "Button2",
                              "Memo1",   "Button4", "Button6", "Memo2", "plane", "Label3",  "Edit1"};
    // Solving a problem hides the drawing command and shows the next-problem button.
    const QStringList solved = {"Edit1",   "Button3", "Edit4",   "Edit5", "Button5", "Button8", "Button2", "Memo1",
                                "Button4", "Button6", "Button7", "Memo2", "plane",   "Label3",  "Edit1"};
    QStringList freeBack = free, solvedBack = solved;
    std::reverse(freeBack.begin(), freeBack.end());
    std::reverse(solvedBack.begin(), solvedBack.end());
    QTest::newRow("Tab, next problem hidden") << false << false << free;
    QTest::newRow("Shift+Tab, next problem hidden") << false << true << freeBack;
    QTest::newRow("Tab, next problem shown") << true << false << solved;
    QTest::newRow("Shift+Tab, next problem shown") << true << true << solvedBack;
}

void TestKeyboard::tabWalksRound()
{
    QFETCH(bool, problemSolved);
    QFETCH(bool, backwards);
    QFETCH(QStringList, chain);
    Keyboard k;
    if (problemSolved) {
        k.press(k.form->Button4);
        for (int column : {440, 480, 520, 570, 610})
            k.clickAt(column, int(rowAt(problem(1).constant, column)));
        QVERIFY(k.form->Button7->isVisible());
    }
    const QString memo1 = k.form->Memo1->toPlainText(), memo2 = k.form->Memo2->toPlainText();
    k.form->Edit1->setFocus();
    QStringList walked = {k.focusName()};
    for (qsizetype i = 1; i < chain.size(); ++i) {
        k.key(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        walked << k.focusName();
    }
    QCOMPARE(walked, chain);
    QCOMPARE(k.form->Memo1->toPlainText(), memo1);
    QCOMPARE(k.form->Memo2->toPlainText(), memo2);
}

void TestKeyboard::keysPressTheFocusedButtonOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("planeClicks");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 0;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
}

void TestKeyboard::keysPressTheFocusedButtonOnce()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Keyboard k;
    k.tabTo(k.form->Button1);
    k.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(k.form->graphList().graphCount, 1);
    k.repeat(Qt::Key(key), Qt::KeyboardModifiers(modifiers)); // held down: still one press
    QCOMPARE(k.form->graphList().graphCount, 1);
    k.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(k.form->graphList().graphCount, 2);
    QCOMPARE(k.pixel(600, int(rowAt(1.0, 600))), black);

    k.tabTo(k.form->Button5); // a second button: 消す takes one graph back
    k.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(k.form->graphList().graphCount, 1);
    QVERIFY(k.errors.isEmpty());
}

// No button is the default: Return in a field neither draws nor reaches the plane.
void TestKeyboard::returnInAFieldDoesNothing()
{
    RecordingForm form;
    int beeps = 0;
    form.setBeep([&] { ++beeps; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (QLineEdit *field : {form.Edit1, form.Edit4, form.Edit5}) {
        field->setFocus();
        const QImage before = form.canvas().copy();
        QTest::keyClick(form.windowHandle(), Qt::Key_Return);
        QTest::keyClick(form.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(form.windowHandle(), Qt::Key_Right);
        QCOMPARE(form.graphList().graphCount, 0);
        QCOMPARE(form.calls, QStringList());
        QCOMPARE(form.canvas(), before);
        QCOMPARE(QApplication::focusWidget(), field);
    }
    QCOMPARE(beeps, 0);
}

void TestKeyboard::cursorMoves_data()
{
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("readOut");
    QTestEventList right;
    right.addKeyClick(Qt::Key_Right);
    QTest::newRow("right by one pixel") << right << QPoint(541, 300) << QStringLiteral("(0.05 , 0)");
    QTestEventList unitUpLeft;
    unitUpLeft.addKeyClick(Qt::Key_Up, Qt::ShiftModifier);
    unitUpLeft.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
    unitUpLeft.addKeyClick(Qt::Key_Down);
    QTest::newRow("a unit up and left, a pixel down")
        << unitUpLeft << QPoint(520, 281) << QStringLiteral("(-1 , 0.95)");
    QTestEventList topLeft;
    for (int i = 0; i < 30; ++i) {
        topLeft.addKeyClick(Qt::Key_Left, Qt::ShiftModifier);
        topLeft.addKeyClick(Qt::Key_Up, Qt::ShiftModifier);
    }
    QTest::newRow("held at the top-left corner") << topLeft << QPoint(0, 0) << QStringLiteral("(-27 , 15)");
    QTestEventList bottomRight;
    for (int i = 0; i < 20; ++i) {
        bottomRight.addKeyClick(Qt::Key_Right, Qt::ShiftModifier);
        bottomRight.addKeyClick(Qt::Key_Down, Qt::ShiftModifier);
    }
    bottomRight.addKeyClick(Qt::Key_Right);
    bottomRight.addKeyClick(Qt::Key_Down);
    QTest::newRow("held at the bottom-right corner")
        << bottomRight << QPoint(849, 597) << QStringLiteral("(15.45 , -14.85)");
    QTestEventList backFromEdge = bottomRight;
    backFromEdge.addKeyClick(Qt::Key_Left);
    backFromEdge.addKeyClick(Qt::Key_Up, Qt::ShiftModifier);
    QTest::newRow("back from the edge")
        << backFromEdge << QPoint(848, 577) << QStringLiteral("(15.4 , -13.85)");
}

// Each step moves the cursor and does what a pointer movement there does.
void TestKeyboard::cursorMoves()
{
    QFETCH(QTestEventList, keys);
    QFETCH(QPoint, at);
    QFETCH(QString, readOut);
    Keyboard k;
    QCOMPARE(k.form->keyboardCursor(), origin);
    k.form->setFocus();
    keys.simulate(k.form.get());
    QCOMPARE(k.form->keyboardCursor(), at);
    QCOMPARE(k.form->Label6->text(), readOut);
}

// A key event of Return from a token of the tables below.
std::unique_ptr<QKeyEvent> returnKeyEvent(const QString &token)
{
    const int at = token.indexOf(QLatin1Char('@'));
    const bool server = at >= 0;
    auto event = std::make_unique<QKeyEvent>(token.startsWith(QLatin1Char('P')) ? QEvent::KeyPress
                                                                                : QEvent::KeyRelease,
                                             Qt::Key_Return, Qt::NoModifier, server ? 36 : 0, 0, 0, QString(),
                                             token.contains(QLatin1Char('*')));
    event->setTimestamp(server ? token.mid(at + 1).toULongLong() : 0);
    return event;
}

// Each token is one key event of Return: P a press, R a release, * marked as
// a repeat, @T from the window system at time T (else made by the program, with
// no scan code and no time); F: the keys are forgotten. `fresh` has a digit
// per press, 1 where it starts a key press of its own.
void TestKeyboard::keyPressesTellRepeats_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("fresh");
    QTest::newRow("separate presses") << "P@10 R@90 P@300 R@380"
                                      << "11";
    QTest::newRow("X11 pairs marked") << "P@10 R*@670 P*@670 R*@710 P*@710 R@800"
                                      << "100";
    QTest::newRow("X11 pairs unmarked") << "P@10 R@670 P@670 R@710 P@710 R@800"
                                        << "100";
    QTest::newRow("X11 pairs, one marked") << "P@10 R*@670 P*@670 R@710 P@710 R@800"
                                           << "100";
    QTest::newRow("presses without releases") << "P@10 P@670 P@710 R@800"
                                              << "100";
    QTest::newRow("pressed again after the hold") << "P@10 R@670 P@670 R@800 P@900"
                                                  << "101";
    QTest::newRow("made by the program, one time") << "P R P R P"
                                                   << "111";
    QTest::newRow("made by the program, marked") << "P P* R* P* R"
                                                 << "100";
    QTest::newRow("release lost to a dialog") << "P@10 F P@5000"
                                              << "11";
    // Qt's accessibility bridge, with a screen reader on, delivers copies of
    // the server's events without their time.
    QTest::newRow("times lost on the way") << "P@0 R@0 P@0 R@0 P@0"
                                           << "111";
}

void TestKeyboard::keyPressesTellRepeats()
{
    QFETCH(QString, events);
    QFETCH(QString, fresh);
    KeyPresses presses;
    QString seen;
    for (const QString &token : events.split(QLatin1Char(' '))) {
        if (token == QLatin1String("F")) {
            presses.forgetAll();
            continue;
        }
        const auto event = returnKeyEvent(token);
        const QKeyEvent &timed = *event;
        if (timed.type() == QEvent::KeyPress)
            seen += presses.isNewPress(timed) ? QLatin1Char('1') : QLatin1Char('0');
        else
            presses.released(timed);
    }
    QCOMPARE(seen, fresh);
}

// The same tokens, and D: a dialog opens. `kept` has a letter per event, k
// where it is delivered and d where it is dropped.
void TestKeyboard::keyHeldIntoADialogIsSpent_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("kept");
    QTest::newRow("held on: X11 pairs and the release dropped") << "P@10 D R@670 P@670 R@710 P@710 R@800"
                                                                << "kddddd";
    QTest::newRow("held on: marked repeats dropped") << "P@10 D R*@670 P*@670 R@800"
                                                     << "kddd";
    QTest::newRow("pressed afresh after the hold: acts") << "P@10 D R@800 P@900 R@950"
                                                         << "kdkk";
    QTest::newRow("let go before the dialog: untouched") << "P@10 R@90 D P@300 R@380"
                                                         << "kkkk";
    QTest::newRow("made by the program, marked") << "P D P* R* P* R P"
                                                 << "kddddk";
    // The window the dialog blocks gets the release, and it is lost.
    QTest::newRow("release lost to the blocked window") << "P@10 D P@5000 R@5050"
                                                        << "kkk";
}

void TestKeyboard::keyHeldIntoADialogIsSpent()
{
    QFETCH(QString, events);
    QFETCH(QString, kept);
    HeldKeyGuard guard;
    QString seen;
    for (const QString &token : events.split(QLatin1Char(' '))) {
        if (token == QLatin1String("D")) {
            guard.dialogOpened();
            continue;
        }
        const auto event = returnKeyEvent(token);
        const QKeyEvent &timed = *event;
        seen += guard.drops(timed.type(), timed) ? QLatin1Char('d') : QLatin1Char('k');
    }
    QCOMPARE(seen, kept);
}

// A key held on X11 as Qt may deliver it: release and press pairs with one
// time and no repeat mark. On 消す it takes back one graph of three; on the
// plane it clicks once, but for keypad Enter, which is the screen reader's
// there and clicks nothing.
void TestKeyboard::serverRepeatsPressOnce_data()
{
    keysPressTheFocusedButtonOnce_data(); // the same three keys
}

void TestKeyboard::serverRepeatsPressOnce()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, planeClicks);
    Keyboard k;
    int beeps = 0;
    k.form->setBeep([&beeps] { ++beeps; });
    const auto hold = [&](ulong start) {
        QWidget *target = k.focused();
        const auto send = [&](QEvent::Type type, ulong time) {
            QKeyEvent event(type, key, Qt::KeyboardModifiers(modifiers), 36, 0, 0, QString());
            event.setTimestamp(time);
            QApplication::sendEvent(k.focused() ? k.focused() : target, &event);
        };
        send(QEvent::KeyPress, start);
        for (ulong t = start + 660; t < start + 1500; t += 40) {
            send(QEvent::KeyRelease, t);
            send(QEvent::KeyPress, t);
        }
        send(QEvent::KeyRelease, start + 1510);
    };
    for (int i = 0; i < 3; ++i)
        k.press(k.form->Button1);
    k.tabTo(k.form->Button5);
    hold(1000);
    QCOMPARE(k.form->graphList().graphCount, 2);
    hold(5000); // held again: one more
    QCOMPARE(k.form->graphList().graphCount, 1);

    k.tabTo(k.plane());
    k.cursorTo(onLine(1.0, 560));
    hold(9000);
    QCOMPARE(k.form->Label7->text(), QString::number(planeClicks));
    k.cursorTo({550, 250}); // off the line
    hold(12000);
    QCOMPARE(beeps, planeClicks);
    QVERIFY(k.errors.isEmpty());
}

// Labels and the window's background pass a click on, but only a click on the
// plot area gives the plane the focus.
void TestKeyboard::onlyThePlotAreaTakesTheFocusByClick_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("takes");
    QTest::newRow("label y=") << QPoint(45, 23) << false;
    QTest::newRow("label below the plane") << QPoint(600, 573) << false;
    QTest::newRow("background beside the plane") << QPoint(262, 300) << false;
    QTest::newRow("axis text x") << QPoint(806, 296) << false;
    QTest::newRow("plot area") << QPoint(560, 280) << true;
    QTest::newRow("plot area's corner") << QPoint(280, 20) << true;
}

void TestKeyboard::onlyThePlotAreaTakesTheFocusByClick()
{
    QFETCH(QPoint, at);
    QFETCH(bool, takes);
    Keyboard k;
    k.tabTo(k.form->Edit4);
    QTest::mouseClick(k.form->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(k.focused(), takes ? k.plane() : k.form->Edit4);
}

// While the plane has the focus a frame round the plot area shows it, on the
// screen only and outside the plot area's pixels.
void TestKeyboard::focusFrameShowsOnlyOnTheScreen()
{
    Keyboard k;
    const QRgb focusColor = k.form->palette().color(QPalette::Highlight).rgb() & 0xffffff;
    const QPoint frame[] = {{279, 300}, {278, 300}, {801, 100}, {802, 100}, {540, 18}, {540, 19}, {540, 562}};
    const QPoint outside[] = {{277, 300}, {280, 300}, {803, 100}, {540, 17}, {540, 20}, {540, 563}};
    QImage screen = k.screen();
    for (const QPoint p : frame)
        QVERIFY(screen.pixel(p) != (0xff000000 | focusColor));
    const QImage canvas = k.form->canvas().copy();
    k.clickAt(560, 280);
    QCOMPARE(k.focused(), k.plane());
    screen = k.screen();
    for (const QPoint p : frame) {
        QCOMPARE(screen.pixel(p) & 0xffffff, focusColor);
        QCOMPARE(k.form->canvas().pixel(p), canvas.pixel(p));
    }
    for (const QPoint p : outside)
        QCOMPARE(screen.pixel(p) & 0xffffff, QRgb(k.form->canvas().pixel(p) & 0xffffff));
    k.key(Qt::Key_Tab);
    screen = k.screen();
    for (const QPoint p : frame)
        QCOMPARE(screen.pixel(p) & 0xffffff, QRgb(k.form->canvas().pixel(p) & 0xffffff));
}

// Space and Return call the three handlers of a left click, at the cursor. The
// keypad is the screen reader's: its Enter and arrows are not the plane's.
void TestKeyboard::cursorClicksAsTheMouseDoes()
{
    RecordingForm form;
    form.setBeep([] {});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.setFocus();
    QTest::keyClick(form.windowHandle(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(form.windowHandle(), Qt::Key_Space);
    QTest::keyClick(form.windowHandle(), Qt::Key_Up);
    QTest::keyClick(form.windowHandle(), Qt::Key_Return);
    QTest::keyClick(form.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(form.windowHandle(), Qt::Key_Left, Qt::KeypadModifier);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&form, &held); // a held key clicks once
    const QStringList click = {"down 1 560 299", "click", "up 1 560 299"};
    const QStringList expected =
        QStringList{"move 560 300", "down 1 560 300", "click", "up 1 560 300", "move 560 299"} + click;
    QCOMPARE(form.calls, expected);
}

void TestKeyboard::screenReaderCommandsStayOffThePlane_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("Insert, Orca's desktop modifier") << int(Qt::Key_Insert) << false;
    QTest::newRow("Caps Lock, Orca's laptop modifier") << int(Qt::Key_CapsLock) << false;
    QTest::newRow("Shift, nobody's") << int(Qt::Key_Shift) << true;
}

// With a screen reader listening, the accessibility bridge takes each key as
// the window system delivers it, and delivers a copy when the reader leaves
// the key or answers late. A copy of Return pressed with the reader's
// modifier held is one of its commands (Where Am I) and clicks nothing; once
// the modifier is let go, Return clicks again.
void TestKeyboard::screenReaderCommandsStayOffThePlane()
{
    QFETCH(int, held);
    QFETCH(bool, clicks);
    RecordingForm form;
    form.setBeep([] {});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.setFocus();
    QWidget bridge; // takes the window system's events, as the bridge does
    // Keys of the tests before are not this one's.
    static_cast<Application *>(QCoreApplication::instance())->screenReaderKeys() = {};
    const auto modifier = Qt::Key(held);
    const auto returnFromTheBridge = [&] {
        QTest::keyPress(&bridge, Qt::Key_Return);
        QTest::keyRelease(&bridge, Qt::Key_Return);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent copy(type, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(QApplication::focusWidget(), &copy);
        }
    };
    QTest::keyPress(&bridge, modifier);
    returnFromTheBridge();
    QTest::keyRelease(&bridge, modifier);
    const QStringList click = {"down 1 540 300", "click", "up 1 540 300"};
    QCOMPARE(form.calls, clicks ? click : QStringList());
    returnFromTheBridge();
    QCOMPARE(form.calls, clicks ? click + click : click);
}

// A command the reader took in time has no copy; a second later the same key,
// pressed alone, is the student's again.
void TestKeyboard::screenReaderKeysForgetPressesNoCopyFollows()
{
    using namespace std::chrono_literals;
    ScreenReaderKeys keys;
    const auto start = ScreenReaderKeys::Clock::now();
    const auto original = [&](QEvent::Type type, int key, auto at) {
        QVERIFY(!keys.isCommandCopy(type, key, true, start + at));
    };
    original(QEvent::KeyPress, Qt::Key_Insert, 0ms);
    original(QEvent::KeyPress, Qt::Key_Return, 10ms); // Where Am I, taken by the reader
    original(QEvent::KeyRelease, Qt::Key_Return, 60ms);
    original(QEvent::KeyRelease, Qt::Key_Insert, 90ms);
    original(QEvent::KeyPress, Qt::Key_Return, 2000ms);
    QVERIFY(!keys.isCommandCopy(QEvent::KeyPress, Qt::Key_Return, false, start + 2010ms));

    // A modifier whose release went to another window is let go.
    original(QEvent::KeyPress, Qt::Key_CapsLock, 3000ms);
    keys.forgetHeldModifiers();
    original(QEvent::KeyPress, Qt::Key_Space, 3100ms);
    QVERIFY(!keys.isCommandCopy(QEvent::KeyPress, Qt::Key_Space, false, start + 3110ms));
}

void TestKeyboard::cursorClickMatchesMouseClick_data()
{
    QTest::addColumn<QList<QPoint>>("clicks");
    QTest::newRow("on the line, counted") << QList<QPoint>{{560, 280}};
    QTest::newRow("then near it, not counted") << QList<QPoint>{{560, 280}, {565, 275}};
    QTest::newRow("off the line beeps") << QList<QPoint>{{560, 284}};
    QTest::newRow("three counted on both sides")
        << QList<QPoint>{{500, 340}, {560, 283}, {470, 370}, {681, 159}};
    QTest::newRow("beyond the plot area") << QList<QPoint>{{815, 25}, {830, 10}};
}

// A click from the keyboard marks the same pixels and counts the same as a
// mouse click at that pixel.
void TestKeyboard::cursorClickMatchesMouseClick()
{
    QFETCH(QList<QPoint>, clicks);
    FormFixture byMouse;
    byMouse.press(byMouse.form->Button1); // y = x drawn, so marks lie over a line
    Keyboard byKeys;                      // the active window, which the keys reach
    byKeys.press(byKeys.form->Button1);
    byKeys.tabTo(byKeys.plane());
    for (const QPoint p : clicks) {
        byKeys.cursorTo(p);
        byKeys.key(Qt::Key_Space);
        byMouse.movePointer(p.x(), p.y());
        byMouse.clickAt(p.x(), p.y());
    }
    QCOMPARE(byKeys.beeps, byMouse.beeps);
    QCOMPARE(byKeys.form->Label7->text(), byMouse.form->Label7->text());
    QCOMPARE(byKeys.form->Label6->text(), byMouse.form->Label6->text());
    QCOMPARE(byKeys.form->exercise().lastX, byMouse.form->exercise().lastX);
    QCOMPARE(byKeys.form->exercise().lastY, byMouse.form->exercise().lastY);
    QCOMPARE(byKeys.form->canvas(), byMouse.form->canvas());
}

void TestKeyboard::mouseMovesTheCursorAndTakesTheFocus()
{
    Keyboard k;
    QCOMPARE(k.focused(), k.form->Edit1);
    k.movePointer(600, 100);
    QCOMPARE(k.form->keyboardCursor(), QPoint(600, 100));
    k.clickAt(560, 280);
    QCOMPARE(k.focused(), k.plane());
    QCOMPARE(k.form->keyboardCursor(), QPoint(560, 280));
    QCOMPARE(k.form->Label7->text(), QStringLiteral("1"));
    k.key(Qt::Key_Right, Qt::ShiftModifier);
    k.key(Qt::Key_Up, Qt::ShiftModifier);
    k.key(Qt::Key_Space); // on the line, 20 pixels on from the mouse's point
    QCOMPARE(k.form->keyboardCursor(), QPoint(580, 260));
    QCOMPARE(k.form->Label7->text(), QStringLiteral("2"));
    QVERIFY(isMarked(k, {580, 260}));
}

// The cursor is drawn over the picture on the screen, never into the surface,
// and only while the plane has the focus; the pixel it stands on stays visible.
void TestKeyboard::cursorShowsOnlyOnTheScreenWhileFocused()
{
    Keyboard k;
    k.press(k.form->Button1);
    const QPoint at(550, 250); // off the grid lines and the line y = x
    const QPoint arms[] = {{558, 250}, {542, 250}, {550, 242}, {550, 258}};
    const QImage canvasBefore = k.form->canvas().copy();
    k.tabTo(k.plane());
    k.cursorTo(at);
    k.cursorTo({560, 280}); // on the line: its pixel stays black inside the cursor
    QCOMPARE(k.screen().pixel(560, 280) & 0xffffff, black);
    k.cursorTo(at);
    QCOMPARE(k.form->canvas(), canvasBefore);
    QImage screen = k.screen();
    for (const QPoint arm : arms) {
        QCOMPARE(screen.pixel(arm) & 0xffffff, black);
        QCOMPARE(k.pixel(arm.x(), arm.y()), windowColor);
    }
    QCOMPARE(screen.pixel(at) & 0xffffff, windowColor);
    QCOMPARE(screen.pixel(at + QPoint(9, 1)) & 0xffffff, 0xffffffu); // the outline

    k.key(Qt::Key_Space); // off the line: a beep, no mark
    k.cursorTo({560, 280});
    k.key(Qt::Key_Space);
    screen = k.screen();
    QCOMPARE(screen.pixel(562, 279) & 0xffffff, red); // the mark shows within the cursor's gap
    QCOMPARE(screen.pixel(556, 280) & 0xffffff, red);

    k.key(Qt::Key_Tab); // away from the plane, to the switch to y = a/x: the cursor is gone from the screen
    QCOMPARE(k.focusName(), QStringLiteral("Label3"));
    screen = k.screen();
    const QImage canvas = k.form->canvas();
    const QRect around(560 - 17, 280 - 17, 35, 35);
    QCOMPARE(screen.copy(around), canvas.copy(around));
}

// The whole course with keys alone: Tab to the course's buttons, Return to
// press them, Tab to the plane, arrows to each point on the line, Space.
void TestKeyboard::wholeCourseFromTheKeyboard()
{
    Keyboard k;
    k.tabTo(k.form->Button4);
    k.key(Qt::Key_Return);
    QCOMPARE(k.form->exercise().practiceMode, 1);
    for (int n = 1; n <= problemCount; ++n) {
        if (n > 1) {
            k.tabTo(k.form->Button7);
            k.key(Qt::Key_Return);
        }
        const double a = problem(n).constant;
        QCOMPARE(k.form->graphList().coef[1], a);
        k.tabTo(k.plane());
        int counted = 0;
        for (int column : {440, 480, 520, 570, 610}) {
            k.cursorTo(onLine(a, column));
            QCOMPARE(k.form->exercise().score, n - 1);
            k.key(Qt::Key_Space);
            QCOMPARE(k.form->exercise().hitCount, ++counted);
        }
        QCOMPARE(k.form->exercise().score, n);
        QCOMPARE(k.form->Label10->text(), QString::number(n));
        QVERIFY(k.form->Label11->isVisible());
        for (int column : {463, 590}) // the solved problem's line is drawn, between the marks
            QCOMPARE(k.pixel(column, int(rowAt(a, column))), black);
    }
    QCOMPARE(k.form->Label11->text(), QStringLiteral("おしまい"));
    QCOMPARE(k.beeps, 0);
    QVERIFY(k.errors.isEmpty());
}

} // namespace tst_keyboard

ZUVELA_TEST_MAIN(tst_keyboard, TestKeyboard)
#include "tst_keyboard.moc"
