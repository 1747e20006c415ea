// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A course editor shown beside a fresh main window, its seams replaced: what
// it tells and asks is recorded, and answered from queues the test fills.

#include "courseeditor/courseeditor.h"
#include "courseeditor/problemtablemodel.h"
#include "coursetext.h"
#include "formfixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <deque>
#include <memory>

namespace zuvela::test {

/// Keys typed into `widget`, full-width characters too (as an input method
/// commits them, one a key).
inline void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClicks(widget, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

/// Curves and a line, as a teacher writes them by hand.
inline const QByteArray curvesCourse = R"(# 反比例
title = "反比例"
points = 2

[[problem]]
kind = "inverse"   # 双曲線
a = 6
xmin = 1
xmax = 6

[[problem]]
a = -2       # 直線
xmin = -6
xmax = 6

[[problem]]
kind = "inverse"
a = "-2/3"
)";

/// Problems to read and to plot, as a teacher writes them by hand.
inline const QByteArray readingCourse = R"(# 読み取り
title = "読み取り"
points = 2

[[problem]]
task = "read"   # グラフから
a = "2/3"
xmin = 0
xmax = 12

[[problem]]
a = -2       # 点を打つ
xmin = -6
xmax = 6

[[problem]]
kind = "inverse"
task = "read"
a = 6
)";

/// The editor's picture is the student's: the same image at the same resolution.
inline void comparePictures(const QLabel &shown, const QLabel &student)
{
    QVERIFY(!shown.pixmap().isNull());
    QCOMPARE(shown.pixmap().devicePixelRatio(), student.pixmap().devicePixelRatio());
    const QImage a = shown.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage b = student.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(a.size(), b.size());
    QVERIFY(a == b);
}

struct Editor
{
    using DiskAnswer = CourseEditor::DiskAnswer;

    FormFixture student;
    QTemporaryDir dir;
    std::unique_ptr<CourseEditor> editor;
    QStringList told;
    QStringList asked;
    std::deque<QMessageBox::StandardButton> saveAnswers;
    std::deque<bool> answers;
    QString chosenPath;
    // The questions about the file on disk, each with its buttons' texts;
    // answered in turn, Cancel when none is left.
    QStringList diskAsked;
    std::vector<std::vector<CourseEditor::DiskChoice>> diskChoices;
    std::deque<DiskAnswer> diskAnswers;

    Editor()
    {
        editor = std::make_unique<CourseEditor>([this]() -> TForm1 & { return *student.form; });
        editor->setMessage([this](const QString &text) { told << text; });
        editor->setSaveQuestion([this](const QString &question) {
            asked << question;
            const QMessageBox::StandardButton answer =
                saveAnswers.empty() ? QMessageBox::Cancel : saveAnswers.front();
            if (!saveAnswers.empty())
                saveAnswers.pop_front();
            return answer;
        });
        editor->setQuestion([this](const QString &question) {
            asked << question;
            const bool answer = !answers.empty() && answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        });
        editor->setDiskQuestion(
            [this](const QString &question, const std::vector<CourseEditor::DiskChoice> &choices) {
                diskAsked << question;
                diskChoices.push_back(choices);
                const DiskAnswer answer = diskAnswers.empty() ? DiskAnswer::Cancel : diskAnswers.front();
                if (!diskAnswers.empty())
                    diskAnswers.pop_front();
                return answer;
            });
        editor->setPathChooser([this](bool) { return chosenPath; });
        editor->show();
        if (!QTest::qWaitForWindowExposed(editor.get()))
            qWarning("the editor was not exposed");
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(file.fileName()));
        return file.fileName();
    }
    QByteArray read(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTableView &table() const { return *editor->table(); }
    QModelIndex cell(int row, int column) const { return table().model()->index(row, column); }
    /// Types into a cell as the keyboard does: the first key opens its editor.
    void type(int row, int column, const QString &text)
    {
        table().setFocus();
        table().setCurrentIndex(cell(row, column));
        typeInto(&table(), text.left(1));
        typeInto(table().viewport()->findChild<QLineEdit *>(), text.mid(1));
    }
    QString said() const
    {
        const QWidget *note = editor->findChild<QWidget *>(QStringLiteral("spokenNote"));
        return note ? note->accessibleName() : QString();
    }
};

/// The editor's column with this header; -1 for none.
inline int columnHeaded(const Editor &t, const QString &header)
{
    const QAbstractItemModel &model = *t.table().model();
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.headerData(column, Qt::Horizontal).toString() == header)
            return column;
    return -1;
}

/// What the editor tells of the problem in `row`, in its verdicts' column.
inline QString verdictOf(const Editor &t, int row)
{
    return t.cell(row, ProblemTableModel::Verdicts).data().toString();
}

/// A check column of the problems' table switched by the keyboard, on a
/// course whose second problem is y = -2 x over -6 ≦ x ≦ 6, unchecked: Space
/// on it checks it as an edit the window marks, its picture becomes
/// `switchedName` and its cell reads `switchedText`; Ctrl+Z takes it back to
/// the very picture, Ctrl+Shift+Z does it again; saved, the file at `path`
/// is `saved`; and 試す plays that problem.
inline void spaceSwitchesSecondProblem(Editor &t, int column, const QString &switchedName,
                                       const QString &switchedText, const QString &path,
                                       const QByteArray &saved)
{
    const auto checked = [&](int row) {
        return t.cell(row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    t.editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(t.editor.get()));
    t.table().setFocus();
    t.table().setCurrentIndex(t.cell(1, column));
    QCOMPARE(t.editor->currentRow(), 1);
    const QImage before = t.editor->picture()->pixmap().toImage();
    QCOMPARE(t.editor->picture()->accessibleName(), u"y = -2 x, -6 ≦ x ≦ 6"_qs);
    QTest::keyClick(&t.table(), Qt::Key_Space);
    QVERIFY(checked(1));
    QCOMPARE(t.editor->picture()->accessibleName(), switchedName);
    QVERIFY(t.editor->picture()->pixmap().toImage() != before);
    QCOMPARE(t.cell(1, column).data(Qt::AccessibleTextRole).toString(), switchedText);
    QVERIFY(t.editor->isWindowModified());

    QTest::keyClick(&t.table(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t.table().currentIndex(), t.cell(1, column)); // Space switches it again
    QVERIFY(!checked(1));
    QVERIFY(checked(0));
    QCOMPARE(t.editor->picture()->accessibleName(), u"y = -2 x, -6 ≦ x ≦ 6"_qs);
    QCOMPARE(t.editor->picture()->pixmap().toImage(), before);
    QVERIFY(!t.editor->isWindowModified());
    QTest::keyClick(&t.table(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(checked(1));

    QVERIFY(t.editor->save());
    QCOMPARE(t.read(path), saved);

    t.editor->selectRow(1);
    t.editor->tryCourse();
    QVERIFY2(t.told.isEmpty(), qPrintable(t.told.join(u'\n')));
    QCOMPARE(t.student.form->shownCourseProblem(), 2);
}

} // namespace zuvela::test
