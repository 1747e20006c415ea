// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The problems of the course document as a table: the kind as a check
// (反比例: y = a/x), the task as a check (読み取り: the equation read off the
// graph), a, xmin and xmax as typed, and the reader's verdict beside them. A
// screen reader walks it as a table.

#include "courseeditor/coursedocument.h"
#include "courseeditor/courseverdicts.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

namespace zuvela {

class ProblemTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Kind, Task, A, Xmin, Xmax, Verdicts, ColumnCount };

    explicit ProblemTableModel(CourseDocument &document, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    /// A typed field, or the kind's or the task's check (Qt::CheckStateRole),
    /// goes into the document as an edit; `edited` follows.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    /// The verdicts and places of the text as composed now.
    void setVerdicts(const CourseVerdicts &verdicts, const ComposedCourse &composed);
    /// The document's rows changed as a whole (undo, redo, a file opened).
    void reload();
    // The document gained, lost or moved a row; the view keeps its place.
    void rowAdded(int row);
    void rowDeleted(int row);
    void rowMoved(int from, int to);

    /// "誤り: 問題 1 の a: …" for each verdict, in order: the form's words.
    static QStringList verdictLines(const std::vector<Verdict> &verdicts);
    /// Where in the file each verdict that has a place stands, "ファイルの 5 行目 5 列", joined.
    static QString verdictPlaces(const std::vector<Verdict> &verdicts);
    /// The verdicts as rich text: each line in the form's words, its place
    /// under it, smaller and grey.
    static QString verdictsHtml(const std::vector<Verdict> &verdicts);

signals:
    void edited(int row, ProblemField field);

private:
    bool hasErrorAt(int row, ProblemField field) const;
    QVariant checkData(int row, ProblemField field, int role) const;

    CourseDocument &m_document;
    CourseVerdicts m_verdicts;
    ComposedCourse m_composed;
};

/// Puts each character typed into a cell into the model at once, so the
/// verdict beside it follows the typing.
class LiveEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace zuvela
