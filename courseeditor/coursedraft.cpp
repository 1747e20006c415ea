// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/coursedraft.h"

#include <QCoreApplication>

namespace zuvela {

QString problemFieldKey(ProblemField field)
{
    switch (field) {
    case ProblemField::A:
        return QStringLiteral("a");
    case ProblemField::Xmin:
        return QStringLiteral("xmin");
    case ProblemField::Xmax:
        return QStringLiteral("xmax");
    case ProblemField::Kind:
        return QStringLiteral("kind");
    case ProblemField::Task:
        return QStringLiteral("task");
    }
    return {};
}

// The table's own headers, in the context the table's texts are translated in.
QString problemFieldName(ProblemField field)
{
    switch (field) {
    case ProblemField::A:
        return QStringLiteral("a");
    case ProblemField::Xmin:
        return QCoreApplication::translate("zuvela::ProblemTableModel", "変域の左端");
    case ProblemField::Xmax:
        return QCoreApplication::translate("zuvela::ProblemTableModel", "変域の右端");
    case ProblemField::Kind:
        return QCoreApplication::translate("zuvela::ProblemTableModel", "反比例");
    case ProblemField::Task:
        break;
    }
    return QCoreApplication::translate("zuvela::ProblemTableModel", "読み取り");
}

CourseDraft newCourseDraft()
{
    CourseDraft draft;
    DraftProblem problem;
    problem.a = QStringLiteral("2");
    problem.xmin = QStringLiteral("-5");
    problem.xmax = QStringLiteral("5");
    problem.id = 0;
    draft.problems.push_back(problem);
    return draft;
}

QString &DraftProblem::operator[](ProblemField field)
{
    switch (field) {
    case ProblemField::A:
        return a;
    case ProblemField::Xmin:
        return xmin;
    case ProblemField::Xmax:
        return xmax;
    case ProblemField::Kind:
        return kind;
    case ProblemField::Task:
        break;
    }
    return task;
}

const QString &DraftProblem::operator[](ProblemField field) const
{
    return const_cast<DraftProblem &>(*this)[field];
}

bool DraftProblem::sameValues(const DraftProblem &other) const
{
    return a == other.a && xmin == other.xmin && xmax == other.xmax && kind == other.kind &&
           task == other.task;
}

} // namespace zuvela
