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
    }
    return {};
}

QString &DraftProblem::operator[](ProblemField field)
{
    return field == ProblemField::A ? a : field == ProblemField::Xmin ? xmin : xmax;
}

const QString &DraftProblem::operator[](ProblemField field) const
{
    return field == ProblemField::A ? a : field == ProblemField::Xmin ? xmin : xmax;
}

bool DraftProblem::sameValues(const DraftProblem &other) const
{
    return a == other.a && xmin == other.xmin && xmax == other.xmax;
}

} // namespace zuvela
