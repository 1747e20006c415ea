// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classtablemodel.h"

#include "classview/classtexts.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>

namespace zuvela {

namespace {

// Light fills under black text; the marks ○ △ × say the same without colour.
QColor stateColour(ProblemState state)
{
    switch (state) {
    case ProblemState::NotReached:
        return {};
    case ProblemState::Left:
        return QColor(255, 214, 214);
    case ProblemState::InProgress:
        return QColor(255, 243, 191);
    case ProblemState::Solved:
        return QColor(205, 240, 205);
    }
    return {};
}

// A tooltip takes a text that looks like HTML for HTML; names and problems
// come from files that students write, so they are always shown as written.
QString tipText(const QString &plain)
{
    return plain.isEmpty() ? plain : QStringLiteral("<qt>") + plain.toHtmlEscaped() + QStringLiteral("</qt>");
}

bool sameShape(const CourseResults &a, const CourseResults &b)
{
    if (a.key != b.key || a.problemCount() != b.problemCount() || a.students.size() != b.students.size())
        return false;
    for (std::size_t i = 0; i < a.students.size(); ++i)
        if (a.students[i].login != b.students[i].login || a.students[i].name != b.students[i].name)
            return false;
    return true;
}

} // namespace

void ClassTableModel::setCourse(CourseResults course)
{
    std::stable_sort(course.students.begin(), course.students.end(), [](const StudentRow &a, const StudentRow &b) {
        return studentBefore(a, b, StudentOrder::Name);
    });
    if (sameShape(m_course, course)) {
        m_course = std::move(course);
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        return;
    }
    beginResetModel();
    m_course = std::move(course);
    endResetModel();
}

int ClassTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_course.students.size());
}

int ClassTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FirstProblemColumn + m_course.problemCount();
}

QVariant ClassTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    if (role == Qt::ToolTipRole)
        return tipText(data(index, Qt::AccessibleTextRole).toString());
    const StudentRow &student = m_course.students[std::size_t(index.row())];
    const int column = index.column();
    if (column >= FirstProblemColumn) {
        const int number = column - FirstProblemColumn + 1;
        const ProblemResult &cell = student.problems[std::size_t(number - 1)];
        switch (role) {
        case Qt::DisplayRole:
            return cellText(cell);
        case Qt::AccessibleTextRole:
            return student.name + tr("、") +
                   cellDescription(number, m_course.problemNames[std::size_t(number - 1)], cell);
        case Qt::BackgroundRole:
            return cell.state == ProblemState::NotReached ? QVariant() : QVariant(QBrush(stateColour(cell.state)));
        case Qt::ForegroundRole:
            return cell.state == ProblemState::NotReached ? QVariant() : QVariant(QBrush(Qt::black));
        }
        return {};
    }
    if (role == Qt::AccessibleTextRole) {
        switch (column) {
        case NameColumn:
            return studentDescription(student, m_course.problemCount());
        case ProgressColumn:
            return tr("%1、%2 問中 %3 問 解けた")
                .arg(student.name, QString::number(m_course.problemCount()), QString::number(student.solved));
        case MissesColumn: {
            const QString mistakes = mistakesText(student.misses);
            return tr("%1、ミス %2 回").arg(student.name, QString::number(student.misses.total)) +
                   (mistakes.isEmpty() ? QString() : tr("（%1）").arg(mistakes));
        }
        case MistakeColumn: {
            const QString mistake = commonMistakeText(student);
            return student.name + tr("、") + (mistake.isEmpty() ? tr("多いつまずきなし") : tr("多いつまずき %1").arg(mistake));
        }
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case NameColumn:
        return student.name;
    case ProgressColumn:
        return progressText(student, m_course.problemCount());
    case MissesColumn:
        return QString::number(student.misses.total);
    case MistakeColumn:
        return commonMistakeText(student);
    }
    return {};
}

QVariant ClassTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section >= FirstProblemColumn) {
        const int number = section - FirstProblemColumn + 1;
        const QString &name = m_course.problemNames[std::size_t(number - 1)];
        if (role == Qt::DisplayRole)
            return tr("問%1").arg(number);
        if (role == Qt::ToolTipRole)
            return tipText(name.isEmpty() ? tr("問題 %1").arg(number)
                                          : tr("問題 %1、%2").arg(QString::number(number), name));
        return {};
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (section) {
    case NameColumn:
        return tr("名前");
    case ProgressColumn:
        return tr("解けた問題");
    case MissesColumn:
        return tr("ミス");
    case MistakeColumn:
        return tr("多いつまずき");
    }
    return {};
}

bool ClassTableModel::rowBefore(int row, int otherRow, int column) const
{
    const StudentRow &a = m_course.students[std::size_t(row)];
    const StudentRow &b = m_course.students[std::size_t(otherRow)];
    switch (column) {
    case NameColumn:
        return studentBefore(a, b, StudentOrder::Name);
    case ProgressColumn:
        return studentBefore(a, b, StudentOrder::Progress);
    case MissesColumn:
        return studentBefore(a, b, StudentOrder::Misses);
    case MistakeColumn:
        if (const int c = QString::localeAwareCompare(commonMistakeText(a), commonMistakeText(b)))
            return c < 0;
        return studentBefore(a, b, StudentOrder::Name);
    }
    const std::size_t i = std::size_t(column - FirstProblemColumn);
    if (a.problems[i].state != b.problems[i].state)
        return a.problems[i].state < b.problems[i].state;
    if (a.problems[i].milliseconds != b.problems[i].milliseconds)
        return a.problems[i].milliseconds < b.problems[i].milliseconds;
    return studentBefore(a, b, StudentOrder::Name);
}

bool ClassSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (const auto *table = qobject_cast<const ClassTableModel *>(sourceModel()))
        return table->rowBefore(left.row(), right.row(), left.column());
    return QSortFilterProxyModel::lessThan(left, right);
}

} // namespace zuvela
