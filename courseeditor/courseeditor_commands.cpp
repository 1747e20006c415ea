// SPDX-License-Identifier: GPL-3.0-or-later
// The course editor's commands: files, the problems, undo and redo, and the
// try of the course in a student's window.
#include "courseeditor/courseeditor.h"

#include "accessibility/spokennote.h"
#include "courseeditor/problemtablemodel.h"
#include "practice/courseprogress.h"
#include "practice/problems.h"
#include "zuvela1.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStatusBar>
#include <QTableView>

namespace zuvela {

namespace {

constexpr int mostVerdictsTold = 5; // in a message that refuses to save or try

QString listed(const std::vector<Verdict> &verdicts)
{
    QStringList lines;
    for (const Verdict &v : verdicts)
        if (v.severity == Severity::Error && lines.size() < mostVerdictsTold)
            lines << v.wordsWithPlace();
    return lines.join(QLatin1Char('\n'));
}

std::string_view viewOf(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

/// A built-in problem's a as its picture shows it: "2/3" of "y = 2/3 x",
/// exact, where the built-in course counts with 0.67.
QString constantOf(const Problem &p)
{
    QString a = p.equation.mid(QStringLiteral("y = ").size());
    a.chop(a.endsWith(QLatin1String(" x")) ? 2 : 1);
    return a.isEmpty() || a == QLatin1String("-") ? a + u'1' : a;
}

} // namespace

// ---- Files

void CourseEditor::setDocument(CourseDocument document, const QString &path, const FileStamp &onDisk)
{
    m_document = std::move(document);
    m_path = path;
    m_disk = onDisk;
    m_keptOver.reset();
    m_unanswered.reset();
    m_model->reload();
    showDraft();
    refresh();
    selectRow(m_model->rowCount() > 0 ? 0 : -1);
    showTitle();
}

bool CourseEditor::openFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        setDocument(CourseDocument(), info.absoluteFilePath());
        return true;
    }
    try {
        // Looked at before it is read: a change while it is read shows at the next look.
        const FileStamp before = FileStamp::look(path);
        const QByteArray bytes = readCourseFileBytes(path);
        setDocument(CourseDocument(readCourseSource(viewOf(bytes))), info.absoluteFilePath(),
                    before.withContent(bytes));
        if (m_document.source().pointsUnreadable)
            m_tell(tr("points が 1 から 20 までの整数ではないので、%1 にしました").arg(defaultCoursePoints));
        return true;
    } catch (const CourseError &error) {
        m_tell(tr("コースファイル「%1」はエディターで開けません。%2")
                   .arg(QDir::toNativeSeparators(path), error.text()));
    } catch (const AppError &error) {
        m_tell(error.text());
    }
    return false;
}

void CourseEditor::openBuiltInCopy()
{
    CourseDraft draft;
    draft.title = builtInCourseTitle();
    draft.points = pointsPerProblem;
    for (int number = 1; number <= problemCount; ++number) {
        DraftProblem p;
        p.a = constantOf(problem(number));
        p.id = number - 1;
        draft.problems.push_back(p);
    }
    // Written as the editor writes a new course, and read back as a file is:
    // unchanged, so closing it asks nothing, and saving asks for a file.
    const ComposedCourse text = composeCourse(CourseSource(), draft, [](int) { return -1; });
    setDocument(CourseDocument(readCourseSource(viewOf(text.bytes()))), {});
}

bool CourseEditor::mayLoseChanges()
{
    if (!m_document.isModified())
        return true;
    switch (m_askSave(tr("「%1」の変更を保存しますか？").arg(fileName()))) {
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void CourseEditor::newCourse()
{
    if (mayLoseChanges())
        setDocument(newDocument(), {});
}

void CourseEditor::open()
{
    if (!mayLoseChanges())
        return;
    const QString path = m_choosePath(false);
    if (!path.isEmpty())
        openFile(path);
}

// A file that another program changed or removed since it was read or saved
// is not written over without the teacher's word.
bool CourseEditor::save()
{
    if (m_path.isEmpty())
        return saveAs();
    if (!mayWrite())
        return false;
    if (const std::optional<FileStamp> now = changedOnDisk(true))
        return followAnswer(askAboutDisk(*now), *now);
    return writeTo(m_path);
}

bool CourseEditor::saveAs()
{
    const QString path = m_choosePath(true);
    return !path.isEmpty() && writeTo(path);
}

bool CourseEditor::mayWrite()
{
    refresh();
    if (!m_verdicts.hasErrors())
        return true;
    m_tell(tr("誤りがあるので保存できません。直してください。\n%1").arg(listed(m_verdicts.all())));
    return false;
}

// The file is replaced at once or not at all: a temporary file beside it,
// renamed over it once written whole.
bool CourseEditor::writeTo(const QString &path)
{
    if (!mayWrite())
        return false;
    const QByteArray bytes = m_composed.bytes();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_tell(tr("「%1」に保存できません: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    // The file now holds these lines: later saves write into them.
    m_document.markSaved(readCourseSource(viewOf(bytes)));
    m_path = QFileInfo(path).absoluteFilePath();
    m_disk = FileStamp::look(m_path).withContent(bytes);
    m_keptOver.reset();
    m_unanswered.reset();
    refresh();
    showTitle();
    const QString saved = tr("「%1」に保存しました").arg(QFileInfo(path).fileName());
    statusBar()->showMessage(saved);
    m_note->say(saved);
    return true;
}

void CourseEditor::closeEvent(QCloseEvent *event)
{
    if (mayLoseChanges())
        event->accept();
    else
        event->ignore();
}

// ---- Trying the course

void CourseEditor::tryCourse()
{
    refresh();
    if (!m_verdicts.course) {
        m_tell(tr("誤りがあるので試せません。直してください。\n%1").arg(listed(m_verdicts.all())));
        return;
    }
    // Read as the student's window reads the file, its title from the file's
    // name where it has none.
    const QByteArray bytes = m_composed.bytes();
    PracticeCourse course =
        parseCourseFile(viewOf(bytes), m_path.isEmpty() ? tr("新しいコース") + QStringLiteral(".zuvela") : m_path);
    course.resultsFolder.clear(); // a try hands nothing in to the class folder
    TForm1 &form = m_mainWindow();
    if (form.courseInProgress() &&
        !m_ask(tr("生徒の画面で練習中のコースをやめて、このコースを試しますか？")))
        return;
    form.startCourseAt(std::move(course), std::max(currentRow(), 0) + 1);
    form.show();
    form.raise();
    form.activateWindow();
}

// ---- Problems

void CourseEditor::addProblem()
{
    const int after = currentRow() >= 0 ? currentRow() : m_model->rowCount() - 1;
    const int row = m_document.addProblem(after);
    m_model->rowAdded(row);
    refresh();
    m_table->setFocus();
    m_table->setCurrentIndex(m_model->index(row, ProblemTableModel::A));
    m_table->edit(m_model->index(row, ProblemTableModel::A));
    m_note->say(tr("問題 %1 を加えました").arg(row + 1));
}

void CourseEditor::duplicateProblem()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const int copy = m_document.duplicateProblem(row);
    m_model->rowAdded(copy);
    refresh();
    selectRow(copy);
    m_note->say(tr("問題 %1 を複製して、問題 %2 にしました").arg(row + 1).arg(copy + 1));
}

void CourseEditor::deleteProblem()
{
    const int row = currentRow();
    if (row < 0)
        return;
    m_document.deleteProblem(row);
    m_model->rowDeleted(row);
    refresh();
    selectRow(std::min(row, m_model->rowCount() - 1));
    m_note->say(tr("問題 %1 を削除しました").arg(row + 1));
}

void CourseEditor::moveProblem(int by)
{
    const int row = currentRow();
    const int to = m_document.moveProblem(row, by);
    if (to == row)
        return;
    m_model->rowMoved(row, to);
    refresh();
    selectRow(to);
    m_note->say(tr("問題 %1 を %2 番目にしました").arg(row + 1).arg(to + 1));
}

void CourseEditor::undo()
{
    const int column = m_table->currentIndex().column(); // the reload forgets it
    const int row = m_document.undo();
    m_model->reload();
    showDraft();
    refresh();
    selectRow(row >= 0 ? row : std::min(0, m_model->rowCount() - 1), column);
}

void CourseEditor::redo()
{
    const int column = m_table->currentIndex().column(); // the reload forgets it
    const int row = m_document.redo();
    m_model->reload();
    showDraft();
    refresh();
    selectRow(row >= 0 ? row : std::min(0, m_model->rowCount() - 1), column);
}

} // namespace zuvela
