// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology learns from the window, read through QAccessible
// as a screen reader would: names, roles, the plane's description and the
// announcements; and the visible sign that goes with every beep.

#include "accessibility/beepsign.h"
#include "accessibility/caretfocus.h"
#include "accessibility/windowaccessibility.h"
#include "formfixture.h"
#include "plane/geometry.h"
#include "practice/coursefile.h"
#include "practice/problems.h"

#include <QAccessible>
#include <QLineEdit>
#include <QLocale>
#include <QTextEdit>

#include <functional>

using FormStep = std::function<void(zuvela::test::FormFixture &)>;
// Lets a step travel in a test table: `addColumn<FormStep>` and QFETCH store values by metatype.
// The macro has to stand at global scope, so the alias is declared ahead of the test's namespace.
Q_DECLARE_METATYPE(FormStep)

namespace tst_accessibility {

using namespace zuvela;
using namespace zuvela::test;

namespace {

// Copies the two facts out of an event, since the event object itself need not outlive the
// announcer's call. The pointer serves as an identity to compare with and is not dereferenced.
struct Announcement
{
    QAccessible::Event type;
    QObject *object;
};

// Every accessibility event the window announces, in order.
std::vector<Announcement> announcements;

// A window whose announcements are recorded as well as sent on.
struct AccessibleForm : FormFixture
{
    // The base class builds the form first, so what was announced during construction is not in
    // the list. Recording starts here.
    AccessibleForm()
    {
        form->findChild<WindowAccessibility *>()->setAnnouncer([](QAccessibleEvent *event) {
            announcements.push_back({event->type(), event->object()});
            QAccessible::updateAccessibility(event);
        });
    }
};

// Counts the events since the list was last cleared that match in both type and object. The list
// is shared by the whole file, so a test that wants the count of one step clears it after the step
// before.
int announced(QAccessible::Event type, const QObject *object)
{
    return int(std::count_if(announcements.begin(), announcements.end(),
                             [&](const Announcement &a) { return a.type == type && a.object == object; }));
}

// Never returns null: qFatal ends the program instead, which is why callers use the result
// unchecked. The interface belongs to QAccessible's own cache, so callers do not delete it.
QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

QString nameOf(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

// Finds the plane by its object name, "plane", and gives null when the form has no such widget.
QAccessibleInterface *planeOf(const TForm1 &form)
{
    QWidget *plane = form.findChild<QWidget *>(QStringLiteral("plane"));
    return plane ? accessible(plane) : nullptr;
}

QString planeDescription(const TForm1 &form)
{
    return planeOf(form)->text(QAccessible::Description);
}

BeepSign *signOf(const TForm1 &form)
{
    return form.findChild<BeepSign *>();
}

// The opening that the plane's description has in every state tested here. The tests write out
// just what follows it, so a changed range or wording is mended in this one place.
const QString ranges = QStringLiteral("x は -13 から 13、y は -13 から 14。");
const QRgb signColor = BeepSign::signColor;

} // namespace

// Qt Test runs the private slots as tests: `initTestCase()` once, `init()` before each test
// function and each of its data rows, and a slot ending in `_data` to fill the table of its
// namesake. Each test makes its own form, so the shared announcement list is the state that
// `init()` has to reset.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Numbers formatted through the default locale then do not depend on the machine's language
    // settings.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init() { announcements.clear(); }

    void controls_data();
    void controls();
    void fieldsReadByTheirNames();
    void pictureNamesAreTheProblemsEquations();
    void planeIsOneGraphicOverThePlotArea();
    void planeHoldsTheKeyboardFocus();
    void spokenAsItHappens();
    void everyActionIsSpoken_data();
    void everyActionIsSpoken();
    void caretBeforeFocus_data();
    void caretBeforeFocus();
    void readOutsAnnounceTheirText();
    void planeFollowsTheExercise();
    void beepShowsASignAndLeavesTheCanvas();
    void refusedGraphShowsTheSign();
    void acceptedClickShowsNoSign();
};

// Each row is checked on a fresh form, so the names hold the starting values, such as a score of
// 0. Roles travel as int and are compared as int. An empty description is an expectation too: the
// control must have none.
void TestAccessibility::controls_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("Edit1, the constant")
        << "Edit1" << int(QAccessible::EditableText) << "y = a x の比例定数 a"
        << "空欄なら 1。分数は小数に直して入力";
    QTest::newRow("Edit4, left end") << "Edit4" << int(QAccessible::EditableText) << "x の範囲の左端"
                                     << "空欄なら -13";
    QTest::newRow("Edit5, right end") << "Edit5" << int(QAccessible::EditableText) << "x の範囲の右端"
                                      << "空欄なら 13";
    QTest::newRow("Label6, read-out before any move")
        << "Label6" << int(QAccessible::StaticText) << "ポインターの位置"
        << "座標平面上のポインターの座標 (x , y)";
    QTest::newRow("Label7, count before any click")
        << "Label7" << int(QAccessible::StaticText) << "数えた点の数"
        << "線の上でクリックして数えられた点の数";
    QTest::newRow("Label10, score") << "Label10" << int(QAccessible::StaticText) << "得点: 0"
                                    << "練習問題で正解した数";
    QTest::newRow("Label11, result") << "Label11" << int(QAccessible::StaticText) << "結果: 正解！"
                                     << "練習問題の結果";
    QTest::newRow("Button1 keeps its caption")
        << "Button1" << int(QAccessible::Button) << "パソコンに描かせる"
        << "";
    QTest::newRow("Button7 keeps its caption") << "Button7" << int(QAccessible::Button) << "次の問題"
                                               << "";
    QTest::newRow("practice panel, a grouping") << "Panel1" << int(QAccessible::Grouping) << "練習問題の欄"
                                                << "";
    // The name is empty here because nothing has been said yet.
    QTest::newRow("note, spoken when it shows") << "spokenNote" << int(QAccessible::Notification) << ""
                                                << "";
    QTest::newRow("plane") << "plane" << int(QAccessible::Graphic) << "座標平面"
                           << ranges + "グラフはありません。数えた点 0 個。";
}

void TestAccessibility::controls()
{
    QFETCH(QString, object);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    FormFixture f;
    QObject *control = f.form->findChild<QObject *>(object);
    QVERIFY(control);
    QAccessibleInterface *iface = accessible(control);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
}

// A label tied to a field is what a screen reader reads for the field, so no
// label is tied: the fields are read by their names.
void TestAccessibility::fieldsReadByTheirNames()
{
    FormFixture f;
    for (QLineEdit *field : {f.form->Edit1, f.form->Edit4, f.form->Edit5})
        QVERIFY2(accessible(field)->relations(QAccessible::Label).isEmpty(), qPrintable(field->objectName()));
    // The memos speak of the mouse; their descriptions tell how the keys work the plane.
    for (QTextEdit *memo : {f.form->Memo1, f.form->Memo2})
        QVERIFY(accessible(memo)->text(QAccessible::Description).contains(QStringLiteral("矢印キー")));
    // The memos keep their texts.
    QCOMPARE(accessible(f.form->Memo1)->textInterface()->text(0, 14),
             QStringLiteral("自分で上の関数の式をつくって"));
}

void TestAccessibility::pictureNamesAreTheProblemsEquations()
{
    // Each name is checked twice: against the problem's own equation, and against a written list
    // that would show a change made to both the problem and the picture. Pictures and problems
    // count from 1 and the list from 0, hence `k - 1`; the list needs an entry for each problem.
    FormFixture f;
    const QStringList read = {"y = x",      "y = 2 x",    "y = -x",    "y = -2 x",   "y = 1/2 x",
                              "y = 1/4 x",  "y = 2/3 x",  "y = 3/2 x", "y = -1/2 x", "y = -1/4 x",
                              "y = -2/3 x", "y = -3/2 x", "y = 0.2 x", "y = -0.3 x", "y = -3/4 x"};
    for (int k = 1; k <= problemCount; ++k) {
        QAccessibleInterface *picture = accessible(f.form->Image[k]);
        QCOMPARE(picture->text(QAccessible::Name), problem(k).equation);
        QCOMPARE(picture->text(QAccessible::Name), read[k - 1]);
    }
    // A picture is drawn, and so a graphic, when its problem comes on show.
    f.press(f.form->Button4);
    QCOMPARE(int(accessible(f.form->Image[1])->role()), int(QAccessible::Graphic));
}

void TestAccessibility::planeIsOneGraphicOverThePlotArea()
{
    FormFixture f;
    QAccessibleInterface *window = accessible(f.form.get());
    QAccessibleInterface *plane = planeOf(*f.form);
    QVERIFY(plane);
    QCOMPARE(int(window->role()), int(QAccessible::Window)); // the window stays a window
    QCOMPARE(plane->parent()->object(), f.form.get());
    QVERIFY(window->indexOfChild(plane) >= 0);
    // Accessible rectangles and `childAt()` use screen coordinates, so the plot's corners are
    // mapped first. This QRect constructor takes both corners as inside the rectangle, which makes
    // the width `plotRight - plotLeft + 1`.
    const QRect plot(f.form->mapToGlobal(QPoint(plotLeft, plotTop)),
                     f.form->mapToGlobal(QPoint(plotRight, plotBottom)));
    QCOMPARE(plane->rect(), plot);
    QCOMPARE(window->childAt(plot.center().x(), plot.center().y()), plane);
    // The pointer's events still reach the window.
    f.clickAt(560, 280);
    QCOMPARE(f.form->Label7->text(), QStringLiteral("1"));
}

// The window's keyboard focus (its keyboard cursor on the plane) is the
// plane's own, so a screen reader follows it onto the plane, not the window.
void TestAccessibility::planeHoldsTheKeyboardFocus()
{
    AccessibleForm f;
    QAccessibleInterface *plane = planeOf(*f.form);
    f.form->activateWindow();
    // A widget has the keyboard focus only while its window is the active one, so the focus checks
    // below would fail without this wait.
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    QVERIFY(!plane->state().focused); // a field has the focus at start
    f.form->setFocus();
    QTRY_VERIFY(f.form->hasFocus());
    // The form was asked to take the focus and says it has it, yet the focus widget is the plane.
    // Both can hold because `QWidget::hasFocus()` answers for a focus proxy.
    QCOMPARE(QApplication::focusWidget(), plane->object());
    QVERIFY(plane->state().focusable && plane->state().focused);
    f.form->Edit1->setFocus();
    QTRY_VERIFY(!plane->state().focused);
}

// What is spoken as the student works: each change once, one text a command.
void TestAccessibility::spokenAsItHappens()
{
    // One session played through in order: each step builds on the graph, count and score left by
    // the steps before, and `spoken` is cleared in between so that a comparison sees one step's
    // texts alone. Comparing whole lists also catches a text said twice.
    AccessibleForm f;
    QStringList spoken;
    f.form->findChild<WindowAccessibility *>()->setSpeaker([&](const QString &text) { spoken << text; });
    f.setFields("2", "0", "5");
    f.press(f.form->Button1);
    QCOMPARE(spoken, QStringList({"グラフ 1 ほんめ y = 2 x x は 0 いじょう 5 いか くろ"}));
    spoken.clear();
    f.movePointer(600, 100);  // the pointer's moves are the read-out's, not spoken
    f.press(f.form->Button8); // the colour dialog cancelled changes nothing
    QCOMPARE(spoken, QStringList({}));
    spoken.clear();
    f.form->setFocus();
    QTRY_VERIFY(f.form->hasFocus());
    // The key goes to the window, as from a real keyboard, and the focus decides who gets it. The
    // pointer was left at (600, 100), which is x = 3, y = 10; one pixel to the right is x = 3.05,
    // spoken digit by digit after the point.
    QTest::keyClick(f.form->windowHandle(), Qt::Key_Right);
    QCOMPARE(spoken, QStringList({"x 3 てん 0 5 y 10"}));
    spoken.clear();
    // Column 560 is x = 1, where y = 2 x passes row 260. Row 284 is y = 0.8, well off the line.
    f.clickAt(560, 284);
    QCOMPARE(spoken, QStringList({"せんの うえでは ありません"}));
    spoken.clear();
    f.clickAt(onLine(2, 560).x(), onLine(2, 560).y());
    QCOMPARE(spoken, QStringList({"1 こ"}));
    spoken.clear();

    // Starting the practice begins the count anew: the point counted just before is not part of
    // the problem's five.
    f.press(f.form->Button4);
    QCOMPARE(spoken, QStringList({"もんだい 1 y = x あと 5 こ"}));
    spoken.clear();
    // Four of the five points are clicked first, because the fifth is spoken differently: its
    // count, the result and the score come as one text.
    for (int column : {440, 480, 520, 570})
        f.clickAt(onLine(1, column).x(), onLine(1, column).y());
    QCOMPARE(spoken, QStringList({"1 こ", "2 こ", "3 こ", "4 こ"}));
    spoken.clear();
    f.clickAt(onLine(1, 610).x(), onLine(1, 610).y());
    QCOMPARE(spoken, QStringList({"5 こ  せいかい とくてん 1"}));
    spoken.clear();
    // 次の問題, clicked or from the keyboard: the plane takes the focus, and
    // its reading tells the new problem, so the note does not say it again.
    f.press(f.form->Button7);
    QVERIFY(f.form->findChild<QWidget *>(QStringLiteral("plane"))->hasFocus());
    QCOMPARE(spoken, QStringList());

    for (int column : {440, 480, 520, 570, 610})
        f.clickAt(onLine(2, column).x(), onLine(2, column).y());
    // Drops the counts spoken while problem 2 was being solved, so the last comparison covers the
    // Space key alone.
    spoken.clear();
    f.form->Button7->setFocus();
    QTRY_VERIFY(f.form->Button7->hasFocus());
    QTest::keyClick(f.form->windowHandle(), Qt::Key_Space);
    QVERIFY(f.form->findChild<QWidget *>(QStringLiteral("plane"))->hasFocus());
    QVERIFY(planeOf(*f.form)
                ->text(QAccessible::Description)
                .contains(QStringLiteral("練習問題 3: %1、あと 5 点").arg(problem(3).equation)));
    QCOMPARE(spoken, QStringList());
}

// A row holds a setup, the one action under test and all that the action may say. The rows run
// after this function has returned, so the setups that reuse `twoGraphs` capture it by value; a
// reference would dangle.
void TestAccessibility::everyActionIsSpoken_data()
{
    QTest::addColumn<FormStep>("before");
    QTest::addColumn<FormStep>("action");
    QTest::addColumn<QStringList>("spoken");
    const FormStep nothing = [](FormFixture &) {};
    const FormStep twoGraphs = [](FormFixture &f) {
        f.setFields("2");
        f.press(f.form->Button1);
        f.setFields("-0.5", "0", "5");
        f.press(f.form->Button1);
    };
    const FormStep takeBack = [](FormFixture &f) { f.press(f.form->Button5); };
    // The colour dialog is answered from `colorAnswers`, so a row that wants a colour queues it in
    // its setup. With nothing queued the dialog counts as cancelled.
    const FormStep chooseColor = [](FormFixture &f) { f.press(f.form->Button8); };

    QTest::newRow("消す takes back the last graph, with its equation")
        << twoGraphs << takeBack << QStringList({"グラフ 2 ほんめ y = マイナス 0 てん 5 x を けしました"});
    // The first taking back belongs to the setup and is not recorded; the action is the second
    // press, which reaches graph 1.
    QTest::newRow("消す again takes back the first") << FormStep([=](FormFixture &f) {
        twoGraphs(f);
        f.press(f.form->Button5);
    }) << takeBack << QStringList({"グラフ 1 ほんめ y = 2 x を けしました"});
    QTest::newRow("消す with no graph stored")
        << nothing << takeBack << QStringList({"けす グラフは ありません"});
    QTest::newRow("自分で描いた点を消す after a counted point")
        << FormStep([](FormFixture &f) { f.clickAt(onLine(1, 560).x(), onLine(1, 560).y()); })
        << FormStep([](FormFixture &f) { f.press(f.form->Button2); })
        << QStringList({"じぶんで かいた てんを けしました 0 こ"});
    QTest::newRow("色の変更 colours the last stored graph") << FormStep([=](FormFixture &f) {
        twoGraphs(f);
        f.colorAnswers.push_back(QColor(255, 0, 0));
    }) << chooseColor << QStringList({"グラフ 2 ほんめの いろは あか"});
    QTest::newRow("色の変更 with no graph colours the next one")
        << FormStep([](FormFixture &f) { f.colorAnswers.push_back(QColor(0, 0, 128)); }) << chooseColor
        << QStringList({"つぎの グラフの いろは こんいろ"});
    QTest::newRow("色の変更 cancelled says nothing") << twoGraphs << chooseColor << QStringList();
    // Column 520 is x = -1: the click lies on y = x but left of the interval from 0 to 5, so the
    // text names the interval and not the line.
    QTest::newRow("a click on the line beyond the interval")
        << FormStep([](FormFixture &f) { f.setFields("1", "0", "5"); })
        << FormStep([](FormFixture &f) { f.clickAt(onLine(1, 520).x(), onLine(1, 520).y()); })
        << QStringList({"はんいの そとです"});
    QTest::newRow("a click beside the line within the interval")
        << FormStep([](FormFixture &f) { f.setFields("1", "0", "5"); })
        << FormStep([](FormFixture &f) { f.clickAt(560, 300); })
        << QStringList({"せんの うえでは ありません"});
    // The point is x = -1, y = 5, wrong on both counts. Being off the line is what gets told.
    QTest::newRow("a click beside the line beyond the interval")
        << FormStep([](FormFixture &f) { f.setFields("1", "0", "5"); })
        << FormStep([](FormFixture &f) { f.clickAt(520, 200); })
        << QStringList({"せんの うえでは ありません"});
    // The same click as in the row on the interval above, but here the line and its ends come from
    // the course's problem and not from the fields. The course has to be set before the practice
    // is started.
    QTest::newRow("a course's problem: a click on its line beyond its end") << FormStep([](FormFixture &f) {
        f.form->setCourse(parseCourse("[[problem]]\na = 1\nxmin = 0\nxmax = 5\n"));
        f.press(f.form->Button4);
    }) << FormStep([](FormFixture &f) {
        f.clickAt(onLine(1, 520).x(), onLine(1, 520).y());
    }) << QStringList({"はんいの そとです"});
}

// What each command says when it is done: one note, in words for the ear.
void TestAccessibility::everyActionIsSpoken()
{
    // The speaker is put in after `before` has run, so the texts of the setup do not reach `said`.
    QFETCH(FormStep, before);
    QFETCH(FormStep, action);
    QFETCH(QStringList, spoken);
    AccessibleForm f;
    before(f);
    QStringList said;
    f.form->findChild<WindowAccessibility *>()->setSpeaker([&](const QString &text) { said << text; });
    action(f);
    QCOMPARE(said, spoken);
}

// An event is held back only when three things agree: it is a caret's move, its field is the focus
// widget, and the focus last reported was elsewhere. The rows vary the first and the last;
// `caretBeforeFocus()` checks the second itself.
void TestAccessibility::caretBeforeFocus_data()
{
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("focusedBefore");
    QTest::addColumn<bool>("held");
    QTest::newRow("caret of the field taking the focus") << int(QAccessible::TextCaretMoved) << false << true;
    QTest::newRow("caret of the focused field") << int(QAccessible::TextCaretMoved) << true << false;
    QTest::newRow("other event of the field taking the focus")
        << int(QAccessible::NameChanged) << false << false;
}

void TestAccessibility::caretBeforeFocus()
{
    QFETCH(int, event);
    QFETCH(bool, focusedBefore);
    QFETCH(bool, held);
    FormFixture f;
    QLineEdit *field = f.form->Edit4;
    // A caret's move has an event class of its own, as Qt sends it.
    QAccessibleTextCursorEvent caret(field, 0);
    // Both events are built in every row and one is picked below. In the caret rows this one goes
    // unused and gets a harmless type, as a plain event is not the class for a caret's move.
    QAccessibleEvent other(field, event == QAccessible::TextCaretMoved ? QAccessible::NameChanged
                                                                       : QAccessible::Event(event));
    QAccessibleEvent *e =
        event == QAccessible::TextCaretMoved ? static_cast<QAccessibleEvent *>(&caret) : &other;
    QObject *lastFocused = focusedBefore ? static_cast<QObject *>(field) : f.form->Edit1;
    QCOMPARE(isCaretBeforeFocus(e, lastFocused, field), held);
    QVERIFY(!isCaretBeforeFocus(e, f.form->Edit1, f.form->Edit1)); // not the focus widget
}

void TestAccessibility::readOutsAnnounceTheirText()
{
    AccessibleForm f;
    // One pixel right of column 540 is 1/20 = 0.05, and ten pixels above row 300 is 0.5.
    f.movePointer(541, 290);
    QCOMPARE(nameOf(f.form->Label6), QStringLiteral("ポインターの位置: (0.05 , 0.5)"));
    // At least one, not exactly one: a read-out may change more than once on the way to its final
    // text.
    QVERIFY(announced(QAccessible::NameChanged, f.form->Label6) >= 1);

    f.clickAt(560, 280);
    QCOMPARE(nameOf(f.form->Label7), QStringLiteral("数えた点の数: 1"));
    QVERIFY(announced(QAccessible::NameChanged, f.form->Label7) >= 1);

    f.press(f.form->Button4);
    for (int column : {440, 480, 520, 570, 610})
        f.clickAt(column, int(rowAt(1, column)));
    QCOMPARE(nameOf(f.form->Label10), QStringLiteral("得点: 1"));
    QCOMPARE(nameOf(f.form->Label11), QStringLiteral("結果: 正解！"));
    QVERIFY(announced(QAccessible::NameChanged, f.form->Label10) >= 1);
}

// Two graphs in two colours, one taken back, three points, a course started
// and its first problem solved: the description follows every step, and
// each change is announced once.
void TestAccessibility::planeFollowsTheExercise()
{
    AccessibleForm f;
    QObject *plane = planeOf(*f.form)->object();
    // Checks a step that must change the description exactly once, then clears the list for the
    // next. A failing QCOMPARE normally returns from the lambda alone, so the test goes on with
    // the list uncleared and later counts can fail as a result. Look at the first failure.
    auto step = [&](const QString &expected) {
        QCOMPARE(planeDescription(*f.form), ranges + expected);
        QCOMPARE(announced(QAccessible::DescriptionChanged, plane), 1);
        announcements.clear();
    };

    f.setFields("2");
    f.press(f.form->Button1);
    step("グラフ 1 本: y = 2 x, -13 ≦ x ≦ 13, 黒。数えた点 0 個。");
    f.setFields("-0.5", "0", "5");
    f.press(f.form->Button1);
    f.colorAnswers.push_back(QColor(255, 0, 0));
    f.press(f.form->Button8);
    // Two changes have been made since the last clearing, so `step()`, which expects one, does not
    // fit here.
    QCOMPARE(planeDescription(*f.form),
             ranges + "グラフ 2 本: y = 2 x, -13 ≦ x ≦ 13, 黒; y = -0.5 x, 0 ≦ x ≦ 5, 赤。数えた点 0 個。");
    QCOMPARE(announced(QAccessible::DescriptionChanged, plane), 2); // the graph, then its colour
    announcements.clear();

    f.press(f.form->Button5);
    step("グラフ 1 本: y = 2 x, -13 ≦ x ≦ 13, 黒。数えた点 0 個。");

    // Clicks are checked against the line in the fields, not against the stored graphs. The fields
    // still held -0.5, so the constant is put back to 2 to match the graph that is left.
    f.setFields("2");
    for (int column : {560, 580, 600})
        f.clickAt(onLine(2, column).x(), onLine(2, column).y());
    QCOMPARE(planeDescription(*f.form), ranges + "グラフ 1 本: y = 2 x, -13 ≦ x ≦ 13, 黒。数えた点 3 個。");
    QCOMPARE(announced(QAccessible::DescriptionChanged, plane), 3);
    announcements.clear();
    f.movePointer(400, 100); // nothing on the plane changes
    QCOMPARE(announced(QAccessible::DescriptionChanged, plane), 0);

    f.press(f.form->Button4);
    step("練習問題 1: y = x、あと 5 点。得点 0。数えた点 0 個。");
    for (int column : {440, 480, 520, 570, 610})
        f.clickAt(onLine(1, column).x(), onLine(1, column).y());
    QCOMPARE(planeDescription(*f.form), ranges + "練習問題 1 正解: y = x。得点 1。数えた点 5 個。");
    // Going on to the next problem sets the count of points back to 0 and keeps the score.
    f.press(f.form->Button7);
    QCOMPARE(
        planeDescription(*f.form),
        ranges +
            QStringLiteral("練習問題 2: %1、あと 5 点。得点 1。数えた点 0 個。").arg(problem(2).equation));
}

void TestAccessibility::beepShowsASignAndLeavesTheCanvas()
{
    AccessibleForm f;
    BeepSign *sign = signOf(*f.form);
    QVERIFY(sign && !sign->isVisible());
    const QPoint off(600, 200); // y = x passes row 240 here
    // A deep copy, so that nothing drawn later on the form's surface can change the picture
    // compared with.
    const QImage before = f.form->canvas().copy();
    f.clickAt(off.x(), off.y());
    QCOMPARE(f.beeps, 1);
    QVERIFY(sign->isVisible());
    QCOMPARE(announced(QAccessible::Alert, sign), 1);
    QCOMPARE(nameOf(sign), QStringLiteral("せんの うえでは ありません"));
    QCOMPARE(f.form->canvas(), before); // the sign is not drawn on the surface

    // On the screen: the frame round the plane and a cross at the click.
    const QPoint frame = BeepSign::frameRect().topLeft() + QPoint(100, 1);
    QImage shown = f.form->grab().toImage();
    // `pixel()` gives the alpha in the top byte; the mask leaves red, green and blue, the part the
    // sign's colour is compared in.
    QCOMPARE(shown.pixel(frame) & 0xffffff, signColor);
    // Four pixels off the click along either diagonal, one for each stroke of the cross.
    QCOMPARE(shown.pixel(off + QPoint(4, 4)) & 0xffffff, signColor);
    QCOMPARE(shown.pixel(off + QPoint(-4, 4)) & 0xffffff, signColor);
    // The sign marks the edge and the click only; the middle of the plane stays visible.
    QVERIFY((shown.pixel(BeepSign::frameRect().center()) & 0xffffff) != signColor);

    // The sign goes away by itself, so the test waits for it, for up to five seconds. After that
    // the screen must show the canvas's own pixels again at the places the sign had covered.
    QTRY_VERIFY_WITH_TIMEOUT(!sign->isVisible(), 5000);
    shown = f.form->grab().toImage();
    QCOMPARE(shown.pixel(frame), f.form->canvas().pixel(frame));
    QCOMPARE(shown.pixel(off + QPoint(4, 4)), f.form->canvas().pixel(off + QPoint(4, 4)));
    QCOMPARE(f.form->canvas(), before);
}

void TestAccessibility::refusedGraphShowsTheSign()
{
    AccessibleForm f;
    // Fills the store to its limit by calling the handler directly. The hundredth graph is still
    // accepted, so no sign may show yet; the press that follows is the 101st and is refused.
    for (int k = 1; k <= 100; ++k)
        f.form->Button1Click();
    BeepSign *sign = signOf(*f.form);
    QVERIFY(!sign->isVisible());
    f.press(f.form->Button1);
    QCOMPARE(f.beeps, 1);
    QVERIFY(sign->isVisible());
    QCOMPARE(announced(QAccessible::Alert, sign), 1);
    QCOMPARE(nameOf(sign), QStringLiteral("グラフは 100 ほんまでです"));
    QImage shown = f.form->grab().toImage();
    // This time the bottom edge of the frame is sampled, again 100 pixels from the corner and one
    // pixel in.
    QCOMPARE(shown.pixel(BeepSign::frameRect().bottomRight() - QPoint(100, 1)) & 0xffffff, signColor);
    QTRY_VERIFY_WITH_TIMEOUT(!sign->isVisible(), 5000);
}

void TestAccessibility::acceptedClickShowsNoSign()
{
    AccessibleForm f;
    f.clickAt(560, 280);
    QCOMPARE(f.form->Label7->text(), QStringLiteral("1"));
    QVERIFY(!signOf(*f.form)->isVisible());
    // The sign could have come and gone before a look at its visibility; the count of alerts shows
    // that it was never raised.
    QCOMPARE(announced(QAccessible::Alert, signOf(*f.form)), 0);
}

} // namespace tst_accessibility

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
ZUVELA_TEST_MAIN(tst_accessibility, TestAccessibility)
#include "tst_accessibility.moc"
