// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A course editor shown beside a fresh main window, its seams replaced: what
// it tells and asks is recorded, and answered from queues the test fills.

#include "courseeditor/courseeditor.h"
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

} // namespace zuvela::test
