// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/problemtablemodel.h"

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QStyle>

namespace zuvela {

namespace {

ProblemField fieldOf(int column)
{
    switch (column) {
    case ProblemTableModel::Kind:
        return ProblemField::Kind;
    case ProblemTableModel::Task:
        return ProblemField::Task;
    case ProblemTableModel::A:
        return ProblemField::A;
    case ProblemTableModel::Xmin:
        return ProblemField::Xmin;
    default:
        return ProblemField::Xmax;
    }
}

QString severityWord(Severity severity)
{
    return severity == Severity::Error ? ProblemTableModel::tr("誤り") : ProblemTableModel::tr("注意");
}

} // namespace

ProblemTableModel::ProblemTableModel(CourseDocument &document, QObject *parent)
    : QAbstractTableModel(parent), m_document(document)
{
}

int ProblemTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_document.draft().problems.size());
}

int ProblemTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QStringList ProblemTableModel::verdictLines(const std::vector<Verdict> &verdicts)
{
    QStringList lines;
    for (const Verdict &v : verdicts)
        lines << tr("%1: %2").arg(severityWord(v.severity), v.shownWords());
    return lines;
}

QString ProblemTableModel::verdictPlaces(const std::vector<Verdict> &verdicts)
{
    QStringList places;
    for (const Verdict &v : verdicts)
        if (!v.placeText().isEmpty())
            places << v.placeText();
    return places.join(tr("、"));
}

QString ProblemTableModel::verdictsHtml(const std::vector<Verdict> &verdicts)
{
    const QStringList lines = verdictLines(verdicts);
    QStringList html;
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        QString line = lines[qsizetype(i)].toHtmlEscaped();
        if (const QString place = verdicts[i].placeText(); !place.isEmpty())
            line += QStringLiteral("<br><small><font color=\"#707070\">%1</font></small>").arg(place.toHtmlEscaped());
        html << line;
    }
    return html.isEmpty() ? QString() : QStringLiteral("<qt>") + html.join(QStringLiteral("<br>")) + QStringLiteral("</qt>");
}

bool ProblemTableModel::hasErrorAt(int row, ProblemField field) const
{
    if (row >= int(m_verdicts.problems.size()) || row >= int(m_composed.problems.size()))
        return false;
    const Place at = m_composed.problems[std::size_t(row)].values[std::size_t(field)];
    const auto &verdicts = m_verdicts.problems[std::size_t(row)].verdicts;
    return at.line > 0 && std::any_of(verdicts.begin(), verdicts.end(), [&](const Verdict &v) {
               return v.severity == Severity::Error && v.place.line == at.line;
           });
}

QVariant ProblemTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int row = index.row();
    if (index.column() == Verdicts) {
        const ProblemVerdicts *verdicts =
            row < int(m_verdicts.problems.size()) ? &m_verdicts.problems[std::size_t(row)] : nullptr;
        const QStringList lines = verdicts ? verdictLines(verdicts->verdicts) : QStringList();
        switch (role) {
        case Qt::DisplayRole: // on the row's one line; whole in the tooltip and beside the picture
            return lines.join(QChar(0x3000));
        case Qt::ToolTipRole:
            return lines.isEmpty() ? QVariant() : verdictsHtml(verdicts->verdicts);
        case Qt::AccessibleTextRole:
            return lines.isEmpty() ? tr("問題なし") : lines.join(QLatin1Char(' '));
        case Qt::AccessibleDescriptionRole:
            return verdicts ? verdictPlaces(verdicts->verdicts) : QString();
        case Qt::DecorationRole:
            if (!verdicts || verdicts->verdicts.empty())
                return {};
            return QApplication::style()->standardIcon(verdicts->hasError() ? QStyle::SP_MessageBoxCritical
                                                                            : QStyle::SP_MessageBoxWarning);
        default:
            return {};
        }
    }
    const ProblemField field = fieldOf(index.column());
    if (isCheckedField(field))
        return checkData(row, field, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_document.draft().problems[std::size_t(row)][field];
    case Qt::AccessibleTextRole: {
        const QString text = m_document.draft().problems[std::size_t(row)][field];
        return text.isEmpty() ? tr("空欄") : text;
    }
    case Qt::BackgroundRole:
        return hasErrorAt(row, field) ? QVariant(QColor(255, 220, 220)) : QVariant();
    default:
        return {};
    }
}

// A check: y = a/x checked for the kind, a problem to read for the task. A
// word the reader refuses, written by hand, is shown as written beside an
// unchecked box, marked as a faulty cell.
QVariant ProblemTableModel::checkData(int row, ProblemField field, int role) const
{
    const DraftProblem &p = m_document.draft().problems[std::size_t(row)];
    const bool kind = field == ProblemField::Kind;
    const bool checked = kind ? p.graphKind() == GraphKind::Inverse : p.problemTask() == ProblemTask::Read;
    const bool readable = kind ? p.hasReadableKind() : p.hasReadableTask();
    switch (role) {
    case Qt::CheckStateRole:
        return checked ? Qt::Checked : Qt::Unchecked;
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return readable ? QVariant() : QVariant(p[field]);
    case Qt::AccessibleTextRole:
        if (!readable)
            return p[field];
        if (kind)
            return checked ? tr("反比例 y = a/x") : tr("比例 y = a x");
        return checked ? tr("グラフから式を読む") : tr("点を打つ");
    case Qt::BackgroundRole:
        return hasErrorAt(row, field) ? QVariant(QColor(255, 220, 220)) : QVariant();
    default:
        return {};
    }
}

QVariant ProblemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(tr("問題 %1").arg(section + 1)) : QVariant();
    if (role == Qt::DisplayRole) {
        switch (section) {
        case Kind:
        case Task:
        case A:
        case Xmin:
        case Xmax:
            return problemFieldName(fieldOf(section));
        case Verdicts:
            return tr("判定");
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case Kind:
            return tr("チェックすると y = a/x（反比例）、外すと y = a x（比例）。スペースキーで切り替わります");
        case Task:
            return tr("チェックするとグラフから式を読み取る問題（生徒は a を答えます）、外すと点を打つ問題。"
                      "スペースキーで切り替わります");
        case A:
            return tr("y = a x か y = a/x の a：数か分数（2、-1.5、2/3）");
        case Xmin:
            return tr("x の変域の左端：空欄なら -13");
        case Xmax:
            return tr("x の変域の右端：空欄なら 13");
        case Verdicts:
            return tr("保存したファイルをコースとして読んだときの誤りと注意");
        }
    }
    return {};
}

Qt::ItemFlags ProblemTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (index.column()) {
    case Verdicts:
        return flags;
    case Kind:
    case Task:
        return flags | Qt::ItemIsUserCheckable; // Space and a click toggle it; no key types into it
    default:
        return flags | Qt::ItemIsEditable;
    }
}

bool ProblemTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    if (index.column() == Verdicts)
        return false;
    const ProblemField field = fieldOf(index.column());
    if (isCheckedField(field) && role == Qt::CheckStateRole) {
        const bool checked = value.toInt() == Qt::Checked;
        const DraftProblem before = m_document.draft().problems[std::size_t(index.row())];
        if (field == ProblemField::Kind)
            m_document.setKind(index.row(), checked ? GraphKind::Inverse : GraphKind::Proportion);
        else
            m_document.setTask(index.row(), checked ? ProblemTask::Read : ProblemTask::Plot);
        if (m_document.draft().problems[std::size_t(index.row())] == before)
            return true;
        emit dataChanged(index, index);
        emit edited(index.row(), field);
        return true;
    }
    if (role != Qt::EditRole || isCheckedField(field))
        return false;
    const QString text = value.toString();
    if (m_document.draft().problems[std::size_t(index.row())][field] == text)
        return true;
    m_document.setField(index.row(), field, text);
    emit edited(index.row(), field);
    return true;
}

void ProblemTableModel::setVerdicts(const CourseVerdicts &verdicts, const ComposedCourse &composed)
{
    m_verdicts = verdicts;
    m_composed = composed;
    if (rowCount() == 0)
        return;
    // The typed cells are left alone (an open editor keeps its caret); only
    // their colour and the verdicts change.
    for (int column = Kind; column <= Xmax; ++column)
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::BackgroundRole});
    emit dataChanged(index(0, Verdicts), index(rowCount() - 1, Verdicts));
}

void ProblemTableModel::reload()
{
    beginResetModel();
    endResetModel();
}

void ProblemTableModel::rowAdded(int row)
{
    beginInsertRows({}, row, row);
    endInsertRows();
}

void ProblemTableModel::rowDeleted(int row)
{
    beginRemoveRows({}, row, row);
    endRemoveRows();
}

void ProblemTableModel::rowMoved(int from, int to)
{
    // Qt moves a row in front of the row given: one further down for a move down.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    endMoveRows();
    emit headerDataChanged(Qt::Vertical, std::min(from, to), std::max(from, to));
}

QWidget *LiveEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
        connect(line, &QLineEdit::textEdited, this, [this, line] {
            emit const_cast<LiveEditDelegate *>(this)->commitData(line);
        });
    }
    return editor;
}

// A kind or a task written by hand that the reader refuses stays on one line, cut short
// (its tooltip and its spoken text hold it whole): wrapped beside the check,
// a word of it would stand a letter a line and make its row tall.
void LiveEditDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == ProblemTableModel::Kind || index.column() == ProblemTableModel::Task)
        option->features &= ~QStyleOptionViewItem::WrapText;
}

// The model holds what the editor shows as it is typed; setting it again would
// move the caret to the end.
void LiveEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && line->text() == index.data(Qt::EditRole).toString())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

} // namespace zuvela
