// SPDX-License-Identifier: GPL-3.0-or-later
// The course editor and a file that changes under it: replaced by another
// program (a new file renamed over it), appended to, or deleted while it is
// open. Saving, and coming back to the window, notice it and ask; each
// answer keeps what the teacher chose and loses nothing else; one change is
// asked about once.

#include "courseeditor/problemtablemodel.h"
#include "editorfixture.h"
#include "testsystem.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

namespace tst_editorondisk {

using namespace zuvela;
using namespace zuvela::test;
using DiskAnswer = CourseEditor::DiskAnswer;

namespace {

const QByteArray twoProblems = R"(# 二問
title = "二問"

[[problem]]
a = 2
xmin = -6
xmax = 6

[[problem]]
a = "1/2"
xmin = 0
xmax = 12
)";

// What another program adds: a third problem and a comment.
const QByteArray appendix = R"(
# ほかで書いた注意
[[problem]]
a = 3
xmin = -4
xmax = 4
)";
const QByteArray theirs = twoProblems + appendix;

QByteArray edited(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    return text.replace(from, to);
}

// The editor's own edit: the second problem's xmax.
const QByteArray mine = edited(twoProblems, "xmax = 12", "xmax = 10");

enum class Change { None, Touch, RewriteSame, ReplaceSameSizeAndTime, Replace, Append, Delete };

const QStringList changedChoices{QStringLiteral("読み直す（ここでの変更は消えます）"),
                                 QStringLiteral("このまま上書きする"), QStringLiteral("別の名前で保存…"),
                                 QStringLiteral("キャンセル")};
const QStringList goneChoices{QStringLiteral("ここにもう一度保存する"), QStringLiteral("別の名前で保存…"),
                              QStringLiteral("キャンセル")};

/// A new file beside `path`, renamed over it, as editors and sync clients
/// save; `sameTime` gives it the old file's modification time.
void replaceByRename(const QString &path, const QByteArray &bytes, bool sameTime = false)
{
    const QString next = QFileInfo(path).absolutePath() + QStringLiteral("/.next.tmp");
    const QDateTime before = QFileInfo(path).lastModified();
    QFile file(next);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(next));
    if (sameTime && !file.setFileTime(before, QFileDevice::FileModificationTime))
        qFatal("cannot set the time of %s", qPrintable(next));
    file.close();
    std::filesystem::rename(std::filesystem::path(next.toStdU16String()),
                            std::filesystem::path(path.toStdU16String()));
}

void change(const QString &path, Change how)
{
    switch (how) {
    case Change::None:
        return;
    case Change::Touch: {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) ||
            !file.setFileTime(QFileInfo(path).lastModified().addSecs(60), QFileDevice::FileModificationTime))
            qFatal("cannot touch %s", qPrintable(path));
        return;
    }
    case Change::RewriteSame:
        return replaceByRename(path, twoProblems);
    case Change::ReplaceSameSizeAndTime:
        return replaceByRename(path, edited(twoProblems, "xmin = -6", "xmin = -4"), true);
    case Change::Replace:
        return replaceByRename(path, theirs);
    case Change::Append: {
        QFile file(path);
        if (!file.open(QIODevice::Append) || file.write(appendix) != appendix.size())
            qFatal("cannot append to %s", qPrintable(path));
        return;
    }
    case Change::Delete:
        if (!QFile::remove(path))
            qFatal("cannot remove %s", qPrintable(path));
        return;
    }
}

QStringList labels(const std::vector<CourseEditor::DiskChoice> &choices)
{
    QStringList texts;
    for (const CourseEditor::DiskChoice &c : choices)
        texts << c.label;
    return texts;
}

/// The teacher goes to the student's window and comes back to the editor.
void comeBack(Editor &t)
{
    t.student.form->show();
    t.student.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(t.student.form.get()));
    t.editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(t.editor.get()));
    // The file is looked at once the window is active, not inside the activation.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

/// An editor with two.zuvela open, settled (its first activation done).
struct OpenEditor : Editor
{
    QString path = write(QStringLiteral("two.zuvela"), twoProblems);
    QString other = dir.filePath(QStringLiteral("other.zuvela"));

    OpenEditor()
    {
        if (!editor->openFile(path))
            qFatal("cannot open %s", qPrintable(path));
        chosenPath = other;
        QCoreApplication::processEvents();
    }
    void edit(int row, int column, const QString &text)
    {
        if (!table().model()->setData(cell(row, column), text))
            qFatal("cannot edit row %d", row);
    }
    int problemsShown() const { return table().model()->rowCount(); }
};

} // namespace

class TestEditorOnDisk : public QObject
{
    Q_OBJECT

private slots:
    void askedAtSave_data();
    void askedAtSave();
    void answersAtSave_data();
    void answersAtSave();
    void keepMineAskedOnce();
    void checkedWhenActivated_data();
    void checkedWhenActivated();
    void activationAsksOnce();
    void keepMineRememberedWhenRefused();
    void pipeInItsPlaceNotOpened();
    void questionBox_data();
    void questionBox();
};

void TestEditorOnDisk::askedAtSave_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("told"); // part of the question; empty: none asked
    const QString changed =
        QStringLiteral("「two.zuvela」はこの編集画面で開いたあとにほかで変更されました。");
    const QString gone =
        QStringLiteral("「two.zuvela」はこの編集画面で開いたあとに削除されたか、ほかの場所へ移されました。");
    QTest::newRow("untouched") << int(Change::None) << QString();
    QTest::newRow("touched, same bytes") << int(Change::Touch) << QString();
    QTest::newRow("rewritten whole, same bytes") << int(Change::RewriteSame) << QString();
    QTest::newRow("replaced, same size and modification time")
        << int(Change::ReplaceSameSizeAndTime) << changed;
    QTest::newRow("replaced by a rename") << int(Change::Replace) << changed;
    QTest::newRow("appended to") << int(Change::Append) << changed;
    QTest::newRow("deleted") << int(Change::Delete) << gone;
}

// Saving compares the file with what was read, by its content: a question
// for a change (cancelled here, the file left as the other program made it),
// none where the bytes are the same.
void TestEditorOnDisk::askedAtSave()
{
    QFETCH(int, how);
    QFETCH(QString, told);
    OpenEditor t;
    t.edit(1, ProblemTableModel::Xmax, QStringLiteral("10"));
    change(t.path, Change(how));
    const QByteArray before = t.read(t.path);
    const bool existed = QFileInfo::exists(t.path);
    const bool saved = t.editor->save();
    if (told.isEmpty()) {
        QVERIFY2(t.diskAsked.isEmpty(), qPrintable(t.diskAsked.join(u'\n')));
        QVERIFY(saved);
        QCOMPARE(t.read(t.path), mine);
        return;
    }
    QCOMPARE(t.diskAsked.size(), 1);
    QVERIFY2(t.diskAsked.front().contains(told), qPrintable(t.diskAsked.front()));
    QVERIFY(!saved);
    QCOMPARE(QFileInfo::exists(t.path), existed);
    QCOMPARE(t.read(t.path), before);
    QVERIFY(t.editor->document().isModified());
    QVERIFY2(!t.said().contains(QStringLiteral("保存しました")), qPrintable(t.said()));
}

void TestEditorOnDisk::answersAtSave_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QByteArray>("onDisk"); // two.zuvela afterwards; empty: none
    QTest::addColumn<QByteArray>("beside"); // other.zuvela afterwards; empty: none
    QTest::addColumn<int>("problems");      // shown in the editor afterwards
    QTest::addColumn<bool>("modified");     // the editor's content unsaved
    const int replace = int(Change::Replace), append = int(Change::Append), del = int(Change::Delete);
    const QByteArray none;
    QTest::newRow("replaced, reload: theirs in the editor")
        << replace << int(DiskAnswer::Reload) << changedChoices << theirs << none << 3 << false;
    QTest::newRow("replaced, overwrite: mine on disk")
        << replace << int(DiskAnswer::Overwrite) << changedChoices << mine << none << 2 << false;
    QTest::newRow("replaced, save as: theirs kept, mine beside")
        << replace << int(DiskAnswer::SaveAs) << changedChoices << theirs << mine << 2 << false;
    QTest::newRow("replaced, cancel: both kept")
        << replace << int(DiskAnswer::Cancel) << changedChoices << theirs << none << 2 << true;
    QTest::newRow("appended, reload")
        << append << int(DiskAnswer::Reload) << changedChoices << theirs << none << 3 << false;
    QTest::newRow("appended, overwrite")
        << append << int(DiskAnswer::Overwrite) << changedChoices << mine << none << 2 << false;
    QTest::newRow("deleted, save again here")
        << del << int(DiskAnswer::Overwrite) << goneChoices << mine << none << 2 << false;
    QTest::newRow("deleted, save as")
        << del << int(DiskAnswer::SaveAs) << goneChoices << none << mine << 2 << false;
    QTest::newRow("deleted, cancel") << del << int(DiskAnswer::Cancel) << goneChoices << none << none << 2
                                     << true;
}

void TestEditorOnDisk::answersAtSave()
{
    QFETCH(int, how);
    QFETCH(int, answer);
    QFETCH(QStringList, offered);
    QFETCH(QByteArray, onDisk);
    QFETCH(QByteArray, beside);
    QFETCH(int, problems);
    QFETCH(bool, modified);
    OpenEditor t;
    t.edit(1, ProblemTableModel::Xmax, QStringLiteral("10"));
    change(t.path, Change(how));
    t.diskAnswers.push_back(DiskAnswer(answer));
    t.editor->save();
    QCOMPARE(t.diskChoices.size(), std::size_t(1));
    QCOMPARE(labels(t.diskChoices.front()), offered);
    QCOMPARE(QFileInfo::exists(t.path), !onDisk.isEmpty());
    QCOMPARE(t.read(t.path), onDisk);
    QCOMPARE(QFileInfo::exists(t.other), !beside.isEmpty());
    QCOMPARE(t.read(t.other), beside);
    QCOMPARE(t.problemsShown(), problems);
    QCOMPARE(t.editor->document().isModified(), modified);
    QCOMPARE(t.editor->isWindowModified(), modified);
    QCOMPARE(t.editor->filePath(), beside.isEmpty() ? t.path : t.other);
    QVERIFY2(t.told.isEmpty(), qPrintable(t.told.join(u'\n')));
}

// Once overwritten, the file is the editor's again: the next save asks
// nothing, until another program changes the file again.
void TestEditorOnDisk::keepMineAskedOnce()
{
    OpenEditor t;
    t.edit(1, ProblemTableModel::Xmax, QStringLiteral("10"));
    change(t.path, Change::Replace);
    t.diskAnswers.push_back(DiskAnswer::Overwrite);
    QVERIFY(t.editor->save());
    QCOMPARE(t.diskAsked.size(), 1);
    t.edit(0, ProblemTableModel::Xmax, QStringLiteral("5"));
    QVERIFY(t.editor->save());
    QCOMPARE(t.diskAsked.size(), 1);
    QCOMPARE(t.read(t.path), edited(mine, "xmax = 6", "xmax = 5"));
    change(t.path, Change::Append);
    t.edit(0, ProblemTableModel::Xmax, QStringLiteral("4"));
    QVERIFY(!t.editor->save());
    QCOMPARE(t.diskAsked.size(), 2);
}

void TestEditorOnDisk::checkedWhenActivated_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("editFirst");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("offered"); // empty: nothing asked
    QTest::addColumn<QByteArray>("onDisk");
    QTest::addColumn<int>("problems");
    QTest::addColumn<bool>("modified");
    const int replace = int(Change::Replace), del = int(Change::Delete);
    const int cancel = int(DiskAnswer::Cancel);
    QTest::newRow("untouched, edited: nothing asked")
        << int(Change::None) << true << cancel << QStringList() << twoProblems << 2 << true;
    QTest::newRow("replaced, nothing edited: read again quietly")
        << replace << false << cancel << QStringList() << theirs << 3 << false;
    QTest::newRow("appended, nothing edited: read again quietly")
        << int(Change::Append) << false << cancel << QStringList() << theirs << 3 << false;
    QTest::newRow("replaced, edited: reload")
        << replace << true << int(DiskAnswer::Reload) << changedChoices << theirs << 3 << false;
    QTest::newRow("replaced, edited: overwrite")
        << replace << true << int(DiskAnswer::Overwrite) << changedChoices << mine << 2 << false;
    QTest::newRow("replaced, edited: cancel")
        << replace << true << cancel << changedChoices << theirs << 2 << true;
    QTest::newRow("deleted, nothing edited: cancel leaves it unsaved")
        << del << false << cancel << goneChoices << QByteArray() << 2 << true;
    QTest::newRow("deleted, nothing edited: save again here")
        << del << false << int(DiskAnswer::Overwrite) << goneChoices << twoProblems << 2 << false;
}

// Coming back to the window looks at the file: a change with nothing edited
// here is read again without a question (as gedit does), said in the status
// line; with edits, or a file gone, the teacher is asked.
void TestEditorOnDisk::checkedWhenActivated()
{
    QFETCH(int, how);
    QFETCH(bool, editFirst);
    QFETCH(int, answer);
    QFETCH(QStringList, offered);
    QFETCH(QByteArray, onDisk);
    QFETCH(int, problems);
    QFETCH(bool, modified);
    OpenEditor t;
    if (editFirst)
        t.edit(1, ProblemTableModel::Xmax, QStringLiteral("10"));
    change(t.path, Change(how));
    t.diskAnswers.push_back(DiskAnswer(answer));
    comeBack(t);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(t.diskChoices.size(), std::size_t(offered.isEmpty() ? 0 : 1));
    if (!offered.isEmpty())
        QCOMPARE(labels(t.diskChoices.front()), offered);
    QCOMPARE(t.read(t.path), onDisk);
    QCOMPARE(t.problemsShown(), problems);
    QCOMPARE(t.editor->document().isModified(), modified);
    QCOMPARE(t.editor->isWindowModified(), modified);
    if (how != int(Change::None) && offered.isEmpty())
        QCOMPARE(t.said(), QStringLiteral("「two.zuvela」がほかで変更されたので、読み直しました"));
}

// A change left unanswered is not asked again at every return to the
// window; saving still asks, since nothing was decided; a new change asks.
void TestEditorOnDisk::activationAsksOnce()
{
    OpenEditor t;
    t.edit(1, ProblemTableModel::Xmax, QStringLiteral("10"));
    change(t.path, Change::Replace);
    comeBack(t);
    QCOMPARE(t.diskAsked.size(), 1);
    comeBack(t);
    QCOMPARE(t.diskAsked.size(), 1);
    QVERIFY(!t.editor->save());
    QCOMPARE(t.diskAsked.size(), 2);
    change(t.path, Change::Append);
    comeBack(t);
    QCOMPARE(t.diskAsked.size(), 3);
    QCOMPARE(t.read(t.path), theirs + appendix);
}

// "Overwrite" chosen while the form has an error cannot write yet; the
// choice stands for that state of the file: no question on return, and the
// save once the error is mended overwrites without asking again.
void TestEditorOnDisk::keepMineRememberedWhenRefused()
{
    OpenEditor t;
    t.edit(0, ProblemTableModel::A, QStringLiteral("0"));
    change(t.path, Change::Replace);
    t.diskAnswers.push_back(DiskAnswer::Overwrite);
    comeBack(t);
    QCOMPARE(t.diskAsked.size(), 1);
    QCOMPARE(t.told.size(), 1);
    QVERIFY2(t.told.front().contains(QStringLiteral(" の a: 0 にはできません")), qPrintable(t.told.front()));
    QCOMPARE(t.read(t.path), theirs);
    comeBack(t);
    QCOMPARE(t.diskAsked.size(), 1);
    t.edit(0, ProblemTableModel::A, QStringLiteral("2"));
    t.edit(1, ProblemTableModel::Xmax, QStringLiteral("10"));
    QVERIFY(t.editor->save());
    QCOMPARE(t.diskAsked.size(), 1);
    QCOMPARE(t.read(t.path), mine);
}

// A named pipe put in the file's place is a change, told without opening
// it: opening it would wait for a writer that never comes.
void TestEditorOnDisk::pipeInItsPlaceNotOpened()
{
    OpenEditor t;
    t.edit(1, ProblemTableModel::Xmax, QStringLiteral("10"));
    QVERIFY(QFile::remove(t.path));
    const Made pipe = makeNamedPipe(t.path);
    if (!pipe.cannot.isEmpty())
        QSKIP(qPrintable(pipe.cannot));
    QVERIFY(pipe.done);
    comeBack(t);
    QCOMPARE(t.diskChoices.size(), std::size_t(1));
    QCOMPARE(labels(t.diskChoices.front()), changedChoices);
    QVERIFY(!t.editor->save());
    QCOMPARE(t.diskAsked.size(), 2);
    QVERIFY(QFileInfo::exists(t.path) && !QFileInfo(t.path).isFile());
}

void TestEditorOnDisk::questionBox_data()
{
    QTest::addColumn<QString>("pressed"); // a button's text; empty: Escape
    QTest::addColumn<QByteArray>("onDisk");
    QTest::newRow("escape cancels") << QString() << theirs;
    QTest::newRow("overwrite") << QStringLiteral("このまま上書きする") << mine;
    QTest::newRow("reload") << QStringLiteral("読み直す（ここでの変更は消えます）") << theirs;
}

// The window's own question: every choice a button, Return on the one that
// loses nothing (save as), Escape cancels, each button its answer.
void TestEditorOnDisk::questionBox()
{
    QFETCH(QString, pressed);
    QFETCH(QByteArray, onDisk);
    FormFixture student;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.zuvela"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(twoProblems) == twoProblems.size());
    file.close();
    CourseEditor editor([&]() -> TForm1 & { return *student.form; });
    QStringList told;
    editor.setMessage([&](const QString &text) { told << text; });
    QVERIFY(editor.openFile(path));
    QVERIFY(editor.table()->model()->setData(editor.table()->model()->index(1, ProblemTableModel::Xmax),
                                             QStringLiteral("10")));
    change(path, Change::Replace);
    QStringList buttons;
    QString defaultButton;
    QTimer::singleShot(0, &editor, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        if (pressed.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *b : box->buttons())
            if (b->text() == pressed)
                b->click();
    });
    editor.save();
    buttons.sort();
    QStringList offered = changedChoices;
    offered.sort();
    QCOMPARE(buttons, offered);
    QCOMPARE(defaultButton, QStringLiteral("別の名前で保存…"));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), onDisk);
    QCOMPARE(editor.table()->model()->rowCount(), onDisk == theirs && !pressed.isEmpty() ? 3 : 2);
    QVERIFY2(told.isEmpty(), qPrintable(told.join(u'\n')));
}

} // namespace tst_editorondisk

ZUVELA_TEST_MAIN(tst_editorondisk, TestEditorOnDisk)
#include "tst_editorondisk.moc"
