// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's window on a class folder: the table of one course (a
// chooser when the folder holds several), the records that could not be
// read, and the exports. It follows the folder as students write into it.

#include "classview/classfolderreader.h"
#include "classview/classprint.h"
#include "classview/classtablemodel.h"
#include "classview/courseversions.h"
#include "classview/folderwatch.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPagedPaintDevice;
class QPrinter;
class QPushButton;
class QTableView;

namespace zuvela {

class ProblemPanel;

class ClassWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ClassWindow(const QString &folder, QWidget *parent = nullptr);
    ~ClassWindow() override;

    /// Asks where to save: (caption, suggested path, filter) -> path, or
    /// empty to cancel. The standard dialog by default; tests give their own.
    using SaveChooser = std::function<QString(const QString &, const QString &, const QString &)>;
    void setSaveChooser(SaveChooser chooser) { m_chooseSave = std::move(chooser); }
    /// Asks for a folder: (caption, start) -> path, or empty to cancel.
    using FolderChooser = std::function<QString(const QString &, const QString &)>;
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    /// Reads what changed in the folder and shows it.
    void refresh();
    /// Shows another folder.
    void setFolder(const QString &folder);

    const ClassResults &results() const { return m_results; }
    ClassTableModel &model() { return m_model; }
    QTableView *table() const { return m_table; }
    QComboBox *courseChooser() const { return m_courses; }
    QComboBox *orderChooser() const { return m_order; }
    QListWidget *unreadableList() const { return m_unreadable; }
    FolderWatch &watch() { return m_watch; }
    /// The switch that shows students as "生徒 1", ... (for the projector).
    QCheckBox *hideNamesBox() const { return m_hideNames; }
    /// The chooser of the problem whose plane is shown, and the panel that shows it.
    QComboBox *problemChooser() const { return m_problems; }
    ProblemPanel *problemPanel() const { return m_problemPanel; }
    /// Shows problem `column` (0-based) of the shown course with the class's
    /// clicks on its plane; -1 shows the table alone.
    void showProblem(int column);
    /// The versions of the folder's courses, as the chooser shows them.
    const std::vector<CourseGroup> &courseGroups() const { return m_groups; }

    /// Asks how to print: the print dialog on `printer`; false to cancel.
    using PrintChooser = std::function<bool(QPrinter &printer)>;
    void setPrintChooser(PrintChooser chooser) { m_choosePrint = std::move(chooser); }
    /// Prints the shown course's table, or writes it as PDF to a path the
    /// save chooser gives (classwindow_print.cpp); whether it was.
    bool printTable();
    bool exportPdf();
    /// Prints what `draw` draws on the printer the print chooser sets up (A4
    /// first), e.g. printWidget() of a problem's plane; whether it was.
    bool printPages(const std::function<int(QPagedPaintDevice &device)> &draw);
    /// Prints the chosen problem's panel (its figures, plane and legend) as
    /// the window shows it; false with no problem chosen or when cancelled.
    bool printProblem();
    /// What heads the printed pages of the shown course, dated today.
    PrintHeading printHeading() const;
    /// What exportCsv() writes and printTable() prints, for the command line.
    QByteArray tableCsv() const;
    PrintedTable tablePrinted() const;
    /// Why the folder cannot be read, or "".
    QString folderFault() const;

    /// Writes the shown course's table as CSV, or its statements as one xAPI
    /// file, to a path the chooser gives; whether a file was written.
    bool exportCsv();
    bool exportStatements();

private:
    void buildLayout();
    void showCourse(int index);
    void applyOrder(int index);
    void fitColumns(bool widenOnly);
    void fillCourseChooser();
    void showUnreadable();
    /// The records with each attempt in its course's group, kept for the problem panel.
    const std::vector<RecordFileReading> &groupedFiles();
    /// The course at `index` as the table shows it: names hidden when the switch says so.
    CourseResults shownCourse(int index) const;
    /// The chosen course as read, for the exports: always with the names.
    CourseResults chosenCourse() const;
    void fillProblemChooser();
    bool writeFile(const QString &path, const QByteArray &content);
    void addPrintButtons(QHBoxLayout *controls); // classwindow_print.cpp
    QString suggestedPath(const QString &suffix) const;

    std::unique_ptr<ClassFolderReader> m_reader;
    ClassResults m_results;
    QByteArray m_rosterBytes; // 名簿.csv as last read; empty when there is none
    bool m_rosterOrdered = false; // sorted by 出席番号 since the roster came
    ClassTableModel m_model;
    ClassSortModel m_sorted;
    FolderWatch m_watch;
    SaveChooser m_chooseSave;
    FolderChooser m_chooseFolder;

    QLabel *m_folderLabel = nullptr;
    QLabel *m_courseLabel = nullptr;
    QComboBox *m_courses = nullptr;
    QComboBox *m_order = nullptr;
    QTableView *m_table = nullptr;
    int m_sortedColumn = ClassTableModel::NameColumn; // the column the table was last sorted by
    QLabel *m_unreadableLabel = nullptr;
    QListWidget *m_unreadable = nullptr;
    QLabel *m_status = nullptr;
    QPushButton *m_csvButton = nullptr;
    QPushButton *m_statementsButton = nullptr;
    PrintChooser m_choosePrint;
    QPushButton *m_printButton = nullptr;
    QPushButton *m_pdfButton = nullptr;
    QPushButton *m_planePrintButton = nullptr; // shown with a problem's plane
    std::vector<CourseGroup> m_groups;
    std::vector<RecordFileReading> m_grouped;
    QCheckBox *m_hideNames = nullptr;
    QComboBox *m_problems = nullptr;
    ProblemPanel *m_problemPanel = nullptr;
    QWidget *m_problemArea = nullptr; // the panel's scroll area, shown with a problem
    int m_problemShown = -1;
};

} // namespace zuvela
