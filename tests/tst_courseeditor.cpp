// SPDX-License-Identifier: GPL-3.0-or-later
// The course editor's window: the picture it shows is the student's, pixel
// for pixel; verdicts follow the typing and are spoken; files are saved
// whole and asked for before they are lost; "試す" starts the unsaved course
// in the main window; the main window's way to the editor.

#include "courseeditor/editorentry.h"
#include "courseeditor/problemtablemodel.h"
#include "editorfixture.h"
#include "platform/problempicture.h"
#include "testsystem.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>

#include <deque>

namespace tst_courseeditor {

using namespace zuvela;
using namespace zuvela::test;

namespace {

const QByteArray fourProblems = R"(# 四問
title = "四問"
points = 2
results = "~/提出"

[[problem]]
a = -2       # 整数
xmin = -6
xmax = 6

[[problem]]
a = "1/2"
xmin = 0
xmax = 12

[[problem]]
a = "２／３"  # 全角
xmin = "-13/2"
xmax = "9/4"

[[problem]]
a = 0.25
)";

} // namespace

// Each test builds its own fixture, so no test depends on what another one left behind.
class TestCourseEditor : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls the slot named like a test plus _data first, then runs the test once for each
    // row it filled in. The two are bound by name alone, so they have to be renamed together.
    void pictureIsTheStudents_data();
    void pictureIsTheStudents();
    void typingIsJudgedAndSpoken();
    void savedWholeWithComments();
    void closingAsksFirst_data();
    void closingAsksFirst();
    void tryStartsTheUnsavedCourse();
    void tryAsksBeforeLeavingACourse();
    void tryRefusedWithAnError();
    void reachedFromTheMainWindow();
    void commandsOnKeys();
};

// Every command on the problems has its key, taken in the table.
void TestCourseEditor::commandsOnKeys()
{
    Editor t;
    QVERIFY(t.editor->openFile(t.write(QStringLiteral("four.zuvela"), fourProblems)));
    t.editor->activateWindow();
    // Keyboard shortcuts act in the active window, and activation comes from the window system
    // some time after it is requested; keys sent earlier could be lost.
    QVERIFY(QTest::qWaitForWindowActive(t.editor.get()));
    t.table().setFocus();
    // Row 1 holds 1/2, between -2 above and 2/3 below. Alt+Up brings it to row 0, Alt+Down puts it
    // back on row 1, and Ctrl+D then leaves a second 1/2 on row 2, which makes five rows.
    t.editor->selectRow(1);
    const auto column = [&](int row) { return t.cell(row, ProblemTableModel::A).data().toString(); };
    QTest::keyClick(&t.table(), Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(column(0), QStringLiteral("1/2"));
    // The selection moves along with the problem, so the next Alt+Down takes the same one back.
    QCOMPARE(t.editor->currentRow(), 0);
    QTest::keyClick(&t.table(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(column(1), QStringLiteral("1/2"));
    QTest::keyClick(&t.table(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(column(2), QStringLiteral("1/2"));
    QCOMPARE(t.table().model()->rowCount(), 5);
    // From five rows the count goes to 4 by the delete, 5 by the undo, 4 by the redo and 5 by the
    // row that Ctrl+Return adds.
    QTest::keyClick(&t.table(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(t.table().model()->rowCount(), 4);
    QTest::keyClick(&t.table(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t.table().model()->rowCount(), 5);
    QCOMPARE(t.table().currentIndex().column(), int(ProblemTableModel::A)); // F2 or a key types into a
    QTest::keyClick(&t.table(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(t.table().model()->rowCount(), 4);
    QTest::keyClick(&t.table(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(t.table().model()->rowCount(), 5);
}

void TestCourseEditor::pictureIsTheStudents_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::newRow("whole number, interval") << fourProblems << 0 << u"y = -2 x, -6 ≦ x ≦ 6"_qs;
    QTest::newRow("fraction, interval") << fourProblems << 1 << u"y = 1/2 x, 0 ≦ x ≦ 12"_qs;
    QTest::newRow("full-width fraction, fraction ends") << fourProblems << 2 << u"y = 2/3 x, -13/2 ≦ x ≦ 9/4"_qs;
    QTest::newRow("decimal, no interval") << fourProblems << 3 << u"y = 0.25 x"_qs;
    QTest::newRow("curve, interval") << curvesCourse << 0 << u"y = 6/x, 1 ≦ x ≦ 6"_qs;
    QTest::newRow("line among curves") << curvesCourse << 1 << u"y = -2 x, -6 ≦ x ≦ 6"_qs;
    // The brackets keep the fraction together: without them the name would have two bars in a row
    // and could be read in two ways.
    QTest::newRow("curve of a negative fraction, no interval") << curvesCourse << 2 << u"y = -(2/3)/x"_qs;
    // The box stands where the constant would be, so the name does not give away the answer the
    // student has to read.
    QTest::newRow("line to read: its box") << readingCourse << 0 << u"y = □ x, 0 ≦ x ≦ 12"_qs;
    QTest::newRow("line to plot among ones to read") << readingCourse << 1 << u"y = -2 x, -6 ≦ x ≦ 6"_qs;
    QTest::newRow("curve to read: its box over x") << readingCourse << 2 << u"y = □/x"_qs;
}

// The selected problem's picture is the one the student sees at this
// screen's resolution (the test runs at scales 1 and 2), named alike.
void TestCourseEditor::pictureIsTheStudents()
{
    QFETCH(QByteArray, file);
    QFETCH(int, row);
    QFETCH(QString, name);
    Editor t;
    QVERIFY(t.editor->openFile(t.write(QStringLiteral("course.zuvela"), file)));
    t.editor->selectRow(row);
    // Trying the course starts the main window at the selected row, which puts the same problem on
    // both sides of the comparison.
    t.editor->tryCourse();
    QVERIFY2(t.told.isEmpty(), qPrintable(t.told.join(u'\n')));
    TForm1 &form = *t.student.form;
    // The table counts rows from 0, the main window counts problems from 1.
    QCOMPARE(form.shownCourseProblem(), row + 1);
    QVERIFY(form.CoursePicture->isVisible());
    comparePictures(*t.editor->picture(), *form.CoursePicture);
    QCOMPARE(t.editor->picture()->pixmap().devicePixelRatio(), form.deviceScale());
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
    // Equal ratios on both sides are not enough: compared with the factor the run was started
    // with, a run at scale 2 cannot pass with two pictures drawn for scale 1.
    QCOMPARE(t.editor->picture()->pixmap().devicePixelRatio(), scale.toDouble());
    QCOMPARE(t.editor->picture()->accessibleName(), form.CoursePicture->accessibleName());
    QCOMPARE(t.editor->picture()->accessibleName(), name);
}

// Each key typed into a cell is judged at once: the verdict stands beside the
// row, is spoken when it comes, and an error stops the saving.
void TestCourseEditor::typingIsJudgedAndSpoken()
{
    Editor t;
    const QString path = t.write(QStringLiteral("four.zuvela"), fourProblems);
    QVERIFY(t.editor->openFile(path));
    const QString pictureBefore = t.editor->picture()->accessibleName();
    t.type(0, ProblemTableModel::A, QStringLiteral("0"));
    const QString verdict = t.cell(0, ProblemTableModel::Verdicts).data().toString();
    QVERIFY2(verdict.contains(QStringLiteral("誤り: 問題 1 の a: 0 にはできません")), qPrintable(verdict));
    QVERIFY2(t.cell(0, ProblemTableModel::Verdicts).data(Qt::ToolTipRole).toString().contains(u"7 行目 5 列"_qs),
             qPrintable(t.cell(0, ProblemTableModel::Verdicts).data(Qt::ToolTipRole).toString()));
    // Spoken once the typing pauses, while it still stands.
    QTRY_VERIFY2(t.said().contains(QStringLiteral("誤り: 問題 1 の a: 0 にはできません")), qPrintable(t.said()));
    QVERIFY(t.cell(0, ProblemTableModel::A).data(Qt::BackgroundRole).isValid());
    QVERIFY(t.editor->picture()->pixmap().isNull()); // no picture for a problem the reader refuses

    // A refused save returns false, tells the fault and leaves the file's bytes as they were.
    QVERIFY(!t.editor->save());
    QVERIFY2(t.told.join(u'\n').contains(QStringLiteral("問題 1 の a: 0 にはできません")), qPrintable(t.told.join(u'\n')));
    QCOMPARE(t.read(path), fourProblems);

    // The cell's line edit is still open after the refused save, as a child of the table's
    // viewport. The correction goes on in that field, with Backspace taking away the 0 first.
    QLineEdit *field = t.table().viewport()->findChild<QLineEdit *>();
    QVERIFY(field);
    QTest::keyClick(field, Qt::Key_Backspace);
    typeInto(field, QStringLiteral("３／４"));
    // The verdict is gone and the new picture is there before Return commits the cell.
    QCOMPARE(t.cell(0, ProblemTableModel::Verdicts).data().toString(), QString());
    QCOMPARE(t.editor->picture()->accessibleName(), QStringLiteral("y = 3/4 x, -6 ≦ x ≦ 6"));
    QVERIFY(t.editor->picture()->accessibleName() != pictureBefore);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(t.editor->save());
    // The value is saved as it was typed, full-width, and in quotes because a bare fraction is no
    // TOML value. The picture's name above has the plain form 3/4.
    QVERIFY(t.read(path).contains("a = \"３／４\"       # 整数"));
}

// Saved by an atomic replace: a new file renamed over the old one, with the
// old one's permissions; the comments and the untouched values stay.
void TestCourseEditor::savedWholeWithComments()
{
    Editor t;
    const QString path = t.write(QStringLiteral("four.zuvela"), fourProblems);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup)); // 0640
    // Read back from the file, not taken from the flags just set, because Qt may report further
    // flags for the current user.
    const QFile::Permissions permissions = QFileInfo(path).permissions();
    // An identity that differs after the save shows that another file took over the path; writing
    // into the old file would leave it the same.
    const auto before = fileIdentity(path);
    QVERIFY(t.editor->openFile(path));
    QVERIFY(t.table().model()->setData(t.cell(1, ProblemTableModel::Xmax), QStringLiteral("10")));
    QVERIFY(t.editor->document().isModified());
    QVERIFY(t.editor->isWindowModified());
    QVERIFY(t.editor->save());
    QVERIFY(!t.editor->isWindowModified());
    QVERIFY(fileIdentity(path) != before);
    QCOMPARE(QFileInfo(path).permissions(), permissions);
    // The text has "xmax = 12" once, so this changes a single value, and the comparison holds the
    // save to every other byte.
    QByteArray expected = fourProblems;
    expected.replace("xmax = 12", "xmax = 10");
    QCOMPARE(t.read(path), expected);
    QCOMPARE(readCourseFile(path).problems[1].xmax, 10.0);
    // Hidden files are listed too, so a temporary file left over from the save would show up here.
    QCOMPARE(QDir(t.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("four.zuvela")});
}

void TestCourseEditor::closingAsksFirst_data()
{
    // Cancel and discard both leave the file alone and differ in whether the window goes; save
    // does both.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("cancel: stays open") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("discard: closes unsaved") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("save: saves and closes") << int(QMessageBox::Save) << true << true;
}

void TestCourseEditor::closingAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    Editor t;
    const QString path = t.write(QStringLiteral("four.zuvela"), fourProblems);
    QVERIFY(t.editor->openFile(path));
    QVERIFY(t.editor->close()); // unchanged: nothing asked
    QVERIFY(t.asked.isEmpty());
    // The fixture still owns the closed window, so it can be shown again for the second half of
    // the test.
    t.editor->show();
    t.type(3, ProblemTableModel::Xmin, QStringLiteral("-1"));
    // Queued beforehand, because close() asks its question while it runs.
    t.saveAnswers.push_back(QMessageBox::StandardButton(answer));
    QCOMPARE(t.editor->close(), closed);
    QCOMPARE(t.asked.size(), 1);
    QVERIFY2(t.asked.front().contains(QStringLiteral("four.zuvela")), qPrintable(t.asked.front()));
    // No xmin of the opened text matches this: they are -6, 0 and the quoted "-13/2". A match
    // therefore comes from the save.
    QCOMPARE(t.read(path).contains("xmin = -1"), saved);
}

// "試す" plays the form's course, unsaved, from the selected problem, as a
// student who has come so far sees it; it hands nothing in to the class.
void TestCourseEditor::tryStartsTheUnsavedCourse()
{
    Editor t;
    const QString path = t.write(QStringLiteral("four.zuvela"), fourProblems);
    QVERIFY(t.editor->openFile(path));
    QVERIFY(t.table().model()->setData(t.cell(1, ProblemTableModel::A), QStringLiteral("3/4")));
    t.editor->selectRow(1);
    t.editor->tryCourse();
    TForm1 &form = *t.student.form;
    QCOMPARE(form.exercise().practiceMode, 1);
    QCOMPARE(form.shownCourseProblem(), 2);
    QCOMPARE(form.Label10->text(), QStringLiteral("1"));
    // The 3/4 set in the cell reaches the main window as 0.75, while the file on disk still says
    // 1/2.
    QCOMPARE(form.graphList().coef[1], 0.75);
    QCOMPARE(form.loadedCourse()->title, QStringLiteral("四問"));
    QCOMPARE(form.loadedCourse()->problems.size(), std::size_t(4));
    // The file names ~/提出 as its results folder, but the course handed to the main window carries
    // none.
    QVERIFY(form.loadedCourse()->resultsFolder.isEmpty());
    QCOMPARE(t.read(path), fourProblems);
    QVERIFY(t.editor->document().isModified());
}

void TestCourseEditor::tryAsksBeforeLeavingACourse()
{
    Editor t;
    QVERIFY(t.editor->openFile(t.write(QStringLiteral("four.zuvela"), fourProblems)));
    TForm1 &form = *t.student.form;
    t.student.press(form.Button4); // the built-in course, a point counted
    t.student.clickAt(560, int(rowAt(1, 560)));
    QCOMPARE(form.exercise().hitCount, 1);
    // With the answer no, the question has been asked, yet the built-in exercise goes on with its
    // one point counted and no course is loaded.
    t.answers.push_back(false);
    t.editor->tryCourse();
    QCOMPARE(t.asked.size(), 1);
    QVERIFY(!form.loadedCourse());
    QCOMPARE(form.exercise().hitCount, 1);
    t.answers.push_back(true);
    t.editor->tryCourse();
    QVERIFY(form.loadedCourse());
    QCOMPARE(form.shownCourseProblem(), 1);
}

void TestCourseEditor::tryRefusedWithAnError()
{
    Editor t;
    QVERIFY(t.editor->openFile(t.write(QStringLiteral("four.zuvela"), fourProblems)));
    // The xmax of this row is 9/4 as well. Equal ends are refused, since the left end has to be
    // strictly smaller.
    QVERIFY(t.table().model()->setData(t.cell(2, ProblemTableModel::Xmin), QStringLiteral("9/4")));
    t.editor->tryCourse();
    QCOMPARE(t.told.size(), 1);
    QVERIFY2(t.told.front().contains(QStringLiteral("問題 3 の変域: 左端は右端より小さくしてください")),
             qPrintable(t.told.front()));
    // A started course gives mode 1, as in tryStartsTheUnsavedCourse; 0 shows that the refusal
    // came before the main window was changed.
    QCOMPARE(t.student.form->exercise().practiceMode, 0);
}

// The main window's layout is as it was; the way in is a context menu (the
// right button on the practice panel, the keyboard anywhere but in a text
// field) and Ctrl+Shift+E. A right click on the plane is a point checked.
void TestCourseEditor::reachedFromTheMainWindow()
{
    FormFixture f;
    TForm1 &form = *f.form;
    const QImage layoutBefore = form.grab().toImage();
    addCourseEditorEntry(form);
    QCOMPARE(form.grab().toImage(), layoutBefore);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Gives null for a popup of another name too, which is how the text field's own menu is told
    // apart further down.
    const auto teacherMenu = [] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        return menu && menu->objectName() == QLatin1String("teacherMenu") ? menu : nullptr;
    };
    // Hidden windows are passed over, so a closed editor counts as gone whether or not its object
    // still exists.
    const auto editor = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<CourseEditor *>(w); e && e->isVisible())
                return e;
        return static_cast<CourseEditor *>(nullptr);
    };
    // Qt passes a context menu event that a widget ignores on to its parent, so the menu may be
    // answered by a widget above the one given here.
    const auto menuFrom = [](QWidget *widget, QContextMenuEvent::Reason reason) {
        const QPoint at = widget->rect().center();
        QContextMenuEvent event(reason, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
    };

    f.clickAt(560, 100, Qt::RightButton);
    QCOMPARE(f.beeps, 1);
    QVERIFY(!QApplication::activePopupWidget());

    menuFrom(form.Panel1, QContextMenuEvent::Mouse);
    QVERIFY(teacherMenu());
    teacherMenu()->close();

    form.Button2->setFocus();
    menuFrom(form.Button2, QContextMenuEvent::Keyboard);
    QMenu *menu = teacherMenu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->activeAction(), menu->actions().front()); // Return takes it
    QCOMPARE(menu->actions().front()->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    menu->actions().front()->trigger();
    // trigger() runs the action without closing the popup, and an open popup would take the keys
    // sent later.
    menu->close();
    QVERIFY(editor());
    editor()->close();
    QVERIFY(!editor());

    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(QApplication::activePopupWidget()); // the field's own menu
    QVERIFY(!teacherMenu());
    QApplication::activePopupWidget()->close();

    // The shortcut works from inside the text field, where the teacher's menu does not come up.
    QTest::keyClick(form.Edit1, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(editor());
    editor()->close();
}

} // namespace tst_courseeditor

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included after it;
// without that the test class does not link.
ZUVELA_TEST_MAIN(tst_courseeditor, TestCourseEditor)
#include "tst_courseeditor.moc"
