// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The course editor: a teacher writes a course in a form (title, points, the
// class folder, the problems as a table), sees the selected problem's
// picture as the student will and the reader's verdict beside each problem
// as it is typed, saves a course file that any text editor still opens, and
// tries the course in the main window as a student would.

#include "courseeditor/coursedocument.h"
#include "courseeditor/courseverdicts.h"
#include "courseeditor/filestamp.h"

#include <QMainWindow>
#include <QMessageBox>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QTimer;

namespace zuvela {

class ProblemPlane;
class ClassFolderLine;
class ProblemTableModel;
class SpokenNote;
class TForm1;

class CourseEditor : public QMainWindow
{
    Q_OBJECT

public:
    /// The main window that "試す" starts the course in; made on demand.
    using MainWindow = std::function<TForm1 &()>;
    explicit CourseEditor(MainWindow mainWindow, QWidget *parent = nullptr);
    ~CourseEditor() override;

    /// Opens the course file at `path`; a path where no file is yet is a new
    /// course to be saved there. False, after telling why, for a file that
    /// cannot be opened.
    bool openFile(const QString &path);
    /// Opens a new course, not yet saved, that holds the built-in problems:
    /// the teacher's start for a course of her own.
    void openBuiltInCopy();
    /// Saves to the file's path, or asks for one. False when nothing was saved.
    bool save();
    bool saveAs();
    /// Starts the course as the form holds it, unsaved, in the main window at
    /// the selected problem.
    void tryCourse();

    const CourseDocument &document() const { return m_document; }
    const CourseVerdicts &verdicts() const { return m_verdicts; }
    const QString &filePath() const { return m_path; }
    /// The selected problem's row, -1 for none.
    int currentRow() const;
    /// Makes `row` the current problem, in the cell of `column` (-1: the
    /// current cell's column, or a's where there is none, as typing goes there).
    void selectRow(int row, int column = -1);
    /// The picture of the selected problem, as shown.
    QLabel *picture() const { return m_picture; }
    QTableView *table() const { return m_table; }

    // Seams that tests replace.
    /// Asks whether to save changes before they would be lost.
    using SaveQuestion = std::function<QMessageBox::StandardButton(const QString &question)>;
    /// A yes-or-no question; true for yes.
    using Question = std::function<bool(const QString &question)>;
    /// A path chosen for opening (`save` false) or saving; empty when cancelled.
    using PathChooser = std::function<QString(bool save)>;
    /// Tells the teacher something that went wrong.
    using Message = std::function<void(const QString &text)>;
    void setSaveQuestion(SaveQuestion ask) { m_askSave = std::move(ask); }
    void setQuestion(Question ask) { m_ask = std::move(ask); }
    void setPathChooser(PathChooser choose) { m_choosePath = std::move(choose); }
    void setMessage(Message tell) { m_tell = std::move(tell); }

    /// What the teacher does with a file that changed (or went) on disk since
    /// the editor read or saved it.
    enum class DiskAnswer { Reload, Overwrite, SaveAs, Cancel };
    struct DiskChoice
    {
        DiskAnswer answer;
        QString label; // the button's text
    };
    /// Asks the question with these choices; Cancel for a question closed
    /// without a choice.
    using DiskQuestion =
        std::function<DiskAnswer(const QString &question, const std::vector<DiskChoice> &choices)>;
    void setDiskQuestion(DiskQuestion ask) { m_askDisk = std::move(ask); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Rows of verdictsOf beside the problems': the title, points and folder
    // with the file as a whole, and every verdict.
    static constexpr int courseRow = -1;
    static constexpr int allRows = -2;

    /// The menus; returns the problems' commands, for the buttons.
    QList<QAction *> createMenus();
    QWidget *createForm(const QList<QAction *> &commands);
    void connectForm();
    /// "誤り: 問題 3 の a: …", as shown and spoken.
    static QString verdictLine(const Verdict &verdict);
    /// A new course: one problem to start from, not an empty table.
    static CourseDocument newDocument();
    /// The verdicts in the form's words, each with its place in the file
    /// under it (and as the label's accessible description).
    static void showVerdicts(QLabel *label, const std::vector<Verdict> &verdicts);
    QString fileName() const;
    /// Whether unsaved changes may go: saved, or given up, when asked.
    bool mayLoseChanges();
    void newCourse();
    void open();
    /// `onDisk`: the file as the document was read from it.
    void setDocument(CourseDocument document, const QString &path, const FileStamp &onDisk = {});
    /// Whether the form may be saved; tells the errors that refuse it.
    bool mayWrite();
    bool writeTo(const QString &path);

    // The file on disk, changed by another program (courseeditor_disk.cpp).
    /// The file as it is now where it changed since it was read or saved
    /// and the teacher has not yet chosen for that state: at a save, not
    /// overwritten by choice; on coming back, not asked about either.
    std::optional<FileStamp> changedOnDisk(bool atSave);
    DiskAnswer askAboutDisk(const FileStamp &now);
    /// Does what the teacher chose; true where the file now holds the form.
    bool followAnswer(DiskAnswer answer, const FileStamp &now);
    /// Reads the file again into the form; false, after telling why, where
    /// it cannot be read.
    bool reloadFromDisk(const FileStamp &now);
    /// The teacher left the file as another program made it (`now`).
    void leftAsItIs(const FileStamp &now);
    /// Looks at the file when the teacher comes back to the window.
    void checkDiskOnReturn();
    /// Composes and judges the text again and shows what follows from it.
    void refresh();
    /// The form's fields after an edit that did not come from them.
    void showDraft();
    void showPicture();
    /// The selected problem (none: the bare plane) on the student's plane, beside its picture.
    void showPlane(const std::optional<CourseProblem> &problem);
    void showTitle();
    /// Says a verdict that came with an edit the teacher typed into problem
    /// `row` (or courseRow, allRows), once the typing pauses and if it still
    /// stands: "2/" on the way to "2/3" is not spoken.
    void announceNew(int row, const std::vector<Verdict> &before);
    void sayPendingVerdict();
    std::vector<Verdict> verdictsOf(int row) const;

    void addProblem();
    void duplicateProblem();
    void deleteProblem();
    void moveProblem(int by);
    void undo();
    void redo();

    MainWindow m_mainWindow;
    CourseDocument m_document;
    CourseJudge m_judge;
    ComposedCourse m_composed;
    CourseVerdicts m_verdicts;
    QString m_path;
    FileStamp m_disk;                      // the file as last read or saved here
    std::optional<FileStamp> m_keptOver;   // a state on disk the teacher chose to overwrite
    std::optional<FileStamp> m_unanswered; // a state on disk asked about and left as it was
    bool m_askingDisk = false;

    ProblemTableModel *m_model = nullptr;
    QLineEdit *m_title = nullptr;
    QSpinBox *m_points = nullptr;
    QLineEdit *m_results = nullptr;
    ClassFolderLine *m_folderLine = nullptr; // whether the class folder takes the attempts
    QLabel *m_headerVerdicts = nullptr;
    QTableView *m_table = nullptr;
    QLabel *m_picture = nullptr;
    QLabel *m_problemVerdicts = nullptr;
    ProblemPlane *m_plane = nullptr; // the problem's graph as the student's plane shows it
    QLabel *m_planeNote = nullptr;
    SpokenNote *m_note = nullptr;
    QTimer *m_pause = nullptr; // the typing's pause before a verdict is spoken
    int m_pendingRow = -1;
    std::vector<Verdict> m_pendingVerdicts;
    QString m_shownPicture; // what the picture shows: not drawn again for the same
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;

    SaveQuestion m_askSave;
    Question m_ask;
    PathChooser m_choosePath;
    Message m_tell;
    DiskQuestion m_askDisk;
};

} // namespace zuvela
