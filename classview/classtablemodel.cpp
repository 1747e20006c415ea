// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classtablemodel.h"

#include "classview/classtexts.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>

#include <algorithm>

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
        if (a.students[i].login != b.students[i].login || a.students[i].name != b.students[i].name ||
            a.students[i].place != b.students[i].place)
            return false;
    return true;
}

} // namespace

void ClassTableModel::setCourse(CourseResults course)
{
    std::stable_sort(course.students.begin(), course.students.end(), [](const StudentRow &a, const StudentRow &b) {
        if (!sameRosterGroup(a, b))
            return rosterGroupBefore(a, b);
        return studentBefore(a, b, a.place == RosterPlace::NoRoster ? StudentOrder::Name : StudentOrder::Number);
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
        case NumberColumn:
            return student.number.isEmpty() ? student.name + tr("、出席番号なし")
                                            : tr("%1、出席番号 %2").arg(student.name, student.number);
        case NameColumn:
            return studentDescription(student, m_course.problemTotal());
        case ProgressColumn:
            if (student.attempts == 0)
                return student.name + tr("、まだ始めていない");
            return tr("%1、%2 問中 %3 問 解けた")
                       .arg(student.name, QString::number(m_course.problemTotal()), QString::number(student.solved)) +
                   (student.working ? tr("、") + stateText(ProblemState::InProgress) : QString());
        case MissesColumn: {
            const QString mistakes = missBreakdownText(student.misses);
            return tr("%1、ミス %2 回").arg(student.name, QString::number(student.misses.total)) +
                   (mistakes.isEmpty() ? QString() : tr("（%1）").arg(mistakes));
        }
        case UnnamedColumn:
            return tr("%1、ほかのミス %2 回").arg(student.name, QString::number(student.misses.unnamed()));
        case TooNearColumn:
            return tr("%1、前の点に近すぎるクリック %2 回").arg(student.name, QString::number(student.misses.tooNear));
        case MistakeColumn: {
            const QString mistake = commonMistakeText(student);
            return student.name + tr("、") + (mistake.isEmpty() ? tr("多いつまずきなし") : tr("多いつまずき %1").arg(mistake));
        }
        }
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case NumberColumn:
        return student.number;
    case NameColumn:
        return shownName(student);
    case ProgressColumn:
        return progressText(student, m_course.problemTotal());
    case MissesColumn:
        return QString::number(student.misses.total);
    case MistakeColumn:
        return commonMistakeText(student);
    case UnnamedColumn:
        return QString::number(student.misses.unnamed());
    case TooNearColumn:
        return QString::number(student.misses.tooNear);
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
        // Versions of a course shown as one name their columns ("問3（旧）").
        const bool labelled = std::size_t(number - 1) < m_course.problemLabels.size();
        const QString label = labelled ? m_course.problemLabels[std::size_t(number - 1)] : tr("問%1").arg(number);
        if (role == Qt::DisplayRole)
            return label;
        if (role == Qt::ToolTipRole && labelled)
            return tipText(name.isEmpty() ? label : tr("%1、%2").arg(label, name));
        if (role == Qt::ToolTipRole)
            return tipText(name.isEmpty() ? tr("問題 %1").arg(number)
                                          : tr("問題 %1、%2").arg(QString::number(number), name));
        return {};
    }
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case NumberColumn:
            return tr("出席番号（名簿.csv から）");
        case MissesColumn:
            return tr("ミス ＝ つまずきの名前がついたミス ＋ ほかのミス。"
                      "前の点に近すぎるクリックはミスに数えず、「近すぎ」の列に数えます");
        case MistakeColumn:
            return tr("ミスがいちばん多く当てはまるつまずき");
        case UnnamedColumn:
            return tr("どのつまずきにも当てはまらないミス：どの線にも合わないクリック、"
                      "二つ以上の線に合って決められないクリック、わけのわからない答え");
        case TooNearColumn:
            return tr("前の点に近すぎて、点に数えなかったクリック（ミスではありません）");
        }
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (section) {
    case NumberColumn:
        return tr("番号");
    case NameColumn:
        return tr("名前");
    case ProgressColumn:
        return tr("解けた問題");
    case MissesColumn:
        return tr("ミス");
    case MistakeColumn:
        return tr("多いつまずき");
    case UnnamedColumn:
        return tr("ほかのミス");
    case TooNearColumn:
        return tr("近すぎ");
    }
    return {};
}

bool ClassTableModel::hasRoster() const
{
    return std::any_of(m_course.students.begin(), m_course.students.end(),
                       [](const StudentRow &s) { return s.place != RosterPlace::NoRoster; });
}

bool ClassTableModel::groupBefore(int row, int otherRow) const
{
    return rosterGroupBefore(m_course.students[std::size_t(row)], m_course.students[std::size_t(otherRow)]);
}

bool ClassTableModel::rowBefore(int row, int otherRow, int column) const
{
    const StudentRow &a = m_course.students[std::size_t(row)];
    const StudentRow &b = m_course.students[std::size_t(otherRow)];
    const auto byCount = [&](int x, int y) { return x != y ? x < y : studentBefore(a, b, StudentOrder::Number); };
    switch (column) {
    case NumberColumn:
        return studentBefore(a, b, StudentOrder::Number);
    case NameColumn:
        return studentBefore(a, b, StudentOrder::Name);
    case UnnamedColumn:
        return byCount(a.misses.unnamed(), b.misses.unnamed());
    case TooNearColumn:
        return byCount(a.misses.tooNear, b.misses.tooNear);
    case ProgressColumn:
        return studentBefore(a, b, StudentOrder::Progress);
    case MissesColumn:
        return studentBefore(a, b, StudentOrder::Misses);
    case MistakeColumn:
        if (const int c = QString::localeAwareCompare(commonMistakeText(a), commonMistakeText(b)))
            return c < 0;
        return studentBefore(a, b, StudentOrder::Number);
    }
    const std::size_t i = std::size_t(column - FirstProblemColumn);
    if (a.problems[i].state != b.problems[i].state)
        return a.problems[i].state < b.problems[i].state;
    if (a.problems[i].milliseconds != b.problems[i].milliseconds)
        return a.problems[i].milliseconds < b.problems[i].milliseconds;
    return studentBefore(a, b, StudentOrder::Number);
}

bool ClassSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (const auto *table = qobject_cast<const ClassTableModel *>(sourceModel())) {
        // A descending sort reverses what this answers: the group is turned back.
        if (table->groupBefore(left.row(), right.row()) || table->groupBefore(right.row(), left.row()))
            return sortOrder() == Qt::AscendingOrder ? table->groupBefore(left.row(), right.row())
                                                     : table->groupBefore(right.row(), left.row());
        return table->rowBefore(left.row(), right.row(), left.column());
    }
    return QSortFilterProxyModel::lessThan(left, right);
}

} // namespace zuvela
