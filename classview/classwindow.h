// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's window on a class folder: the table of one course (a
// chooser when the folder holds several), the records that could not be
// read, and the exports. It follows the folder as students write into it.

#include "classview/classfolderreader.h"
#include "classview/classtablemodel.h"
#include "classview/folderwatch.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;

namespace zuvela {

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
    bool writeFile(const QString &path, const QByteArray &content);
    QString suggestedPath(const QString &suffix) const;

    std::unique_ptr<ClassFolderReader> m_reader;
    ClassResults m_results;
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
};

} // namespace zuvela
