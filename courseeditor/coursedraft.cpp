// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/coursedraft.h"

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
