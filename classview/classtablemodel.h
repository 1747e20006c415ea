// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class table of one course as a Qt model: one row a student; the
// columns 出席番号, name, progress, misses, the common mistake, the misses
// no mistake names, the clicks too near, then one a problem.
// Each cell has a short text, a colour and a sentence for a screen reader.

#include "classview/classresults.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

namespace zuvela {

class ClassTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        NumberColumn, // 出席番号, shown only with a roster
        NameColumn,
        ProgressColumn,
        MissesColumn,
        MistakeColumn,
        UnnamedColumn, // misses that fit no mistake
        TooNearColumn, // clicks too near the point before: no misses
        FirstProblemColumn
    };

    using QAbstractTableModel::QAbstractTableModel;

    /// Shows `course`. The same course with the same students and problems
    /// is changed in place, so that the current cell stays where it is.
    void setCourse(CourseResults course);
    const CourseResults &course() const { return m_course; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    /// The order of the rows by `column`: by 出席番号, name, progress, misses,
    /// the mistake's name, a count, or a problem's state and time; ties by
    /// 出席番号, then name.
    bool rowBefore(int row, int otherRow, int column) const;
    /// Whether `row` is in the roster's group and `otherRow` after it.
    bool groupBefore(int row, int otherRow) const;
    /// Whether the course is shown against a roster.
    bool hasRoster() const;

private:
    CourseResults m_course;
};

/// Sorts the class table by its own order (ClassTableModel::rowBefore).
class ClassSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    /// The accounts not on the roster stay after its students either way round.
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

} // namespace zuvela
