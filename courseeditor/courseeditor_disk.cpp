// SPDX-License-Identifier: GPL-3.0-or-later
// The course editor and its file on disk, which another program (a text
// editor, a sync client, a colleague on the shared folder) may change or
// remove while the form is open: noticed at a save and when the teacher
// comes back to the window, and asked about before anything is lost.
#include "courseeditor/courseeditor.h"

#include "accessibility/spokennote.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QStatusBar>

namespace zuvela {

std::optional<FileStamp> CourseEditor::changedOnDisk(bool atSave)
{
    const auto chosen = [](const std::optional<FileStamp> &state, const FileStamp &now, bool byLook) {
        return state && (now.holdsSameAs(*state) || (byLook && now.looksLike(*state)));
    };
    FileStamp now = FileStamp::look(m_path);
    // Coming back, the look alone spares reading a file that did not change;
    // a save, which would lose a change, always compares the content.
    if (!atSave &&
        (now.looksLike(m_disk) || chosen(m_keptOver, now, true) || chosen(m_unanswered, now, true)))
        return std::nullopt;
    now = FileStamp::read(m_path);
    if (now.holdsSameAs(m_disk)) {
        m_disk = now; // touched, or written again with the same bytes
        return std::nullopt;
    }
    if (chosen(m_keptOver, now, false) || (!atSave && chosen(m_unanswered, now, false)))
        return std::nullopt;
    return now;
}

CourseEditor::DiskAnswer CourseEditor::askAboutDisk(const FileStamp &now)
{
    const bool unsaved = m_document.isModified();
    QString question;
    std::vector<DiskChoice> choices;
    if (now.exists) {
        question = tr("「%1」はこの編集画面で開いたあとにほかで変更されました。").arg(fileName()) +
                   QLatin1Char('\n') + tr("上書きすると、ほかでの変更は消えます。");
        if (unsaved)
            question += tr("読み直すと、ここでの変更が消えます。");
        choices.push_back(
            {DiskAnswer::Reload, unsaved ? tr("読み直す（ここでの変更は消えます）") : tr("読み直す")});
        choices.push_back({DiskAnswer::Overwrite, tr("このまま上書きする")});
    } else {
        question =
            tr("「%1」はこの編集画面で開いたあとに削除されたか、ほかの場所へ移されました。").arg(fileName()) +
            QLatin1Char('\n') + tr("この画面の内容は、保存しないとファイルに残りません。");
        choices.push_back({DiskAnswer::Overwrite, tr("ここにもう一度保存する")});
    }
    choices.push_back({DiskAnswer::SaveAs, tr("別の名前で保存…")});
    choices.push_back({DiskAnswer::Cancel, tr("キャンセル")});
    const QScopedValueRollback asking(m_askingDisk, true);
    return m_askDisk(question, choices);
}

bool CourseEditor::followAnswer(DiskAnswer answer, const FileStamp &now)
{
    // A dialog of the answer (Save As) is no return to the window.
    const QScopedValueRollback asking(m_askingDisk, true);
    switch (answer) {
    case DiskAnswer::Reload:
        reloadFromDisk(now);
        return false;
    case DiskAnswer::Overwrite:
        // The choice stands for this state of the file, even where an error
        // in the form refuses the write until it is mended.
        m_keptOver = now;
        if (writeTo(m_path))
            return true;
        m_document.markUnsaved();
        refresh();
        return false;
    case DiskAnswer::SaveAs:
        if (saveAs())
            return true;
        break;
    case DiskAnswer::Cancel:
        break;
    }
    leftAsItIs(now);
    return false;
}

// The file no longer holds the form: closing asks to save it. Not asked
// again on coming back; asked again at a save.
void CourseEditor::leftAsItIs(const FileStamp &now)
{
    m_unanswered = now;
    m_document.markUnsaved();
    refresh();
}

bool CourseEditor::reloadFromDisk(const FileStamp &now)
{
    if (openFile(m_path))
        return true;
    leftAsItIs(now); // openFile told why; the form keeps what it had
    return false;
}

// Without unsaved changes here, the file's new content is read at once, as
// gedit and GNOME's text editor do: nothing is lost, and the teacher sees
// what the file now holds. With changes, or with the file gone, the teacher
// is asked.
void CourseEditor::checkDiskOnReturn()
{
    if (m_path.isEmpty() || m_askingDisk || !isActiveWindow() || QApplication::activeModalWidget())
        return;
    const QScopedValueRollback asking(m_askingDisk, true);
    const std::optional<FileStamp> now = changedOnDisk(false);
    if (!now)
        return;
    if (now->exists && !m_document.isModified()) {
        if (!reloadFromDisk(*now))
            return;
        const QString read = tr("「%1」がほかで変更されたので、読み直しました").arg(fileName());
        statusBar()->showMessage(read);
        m_note->say(read);
        return;
    }
    followAnswer(askAboutDisk(*now), *now);
}

} // namespace zuvela
