#pragma once
// Reading y = a x over [xmin, xmax] from the three input fields, the rule the
// drawing command and the point check share.

#include <QChar>
#include <QString>

namespace zuvela {

struct FunctionFields
{
    double a;
    double xmin;
    double xmax;
};

/// Reads a from `constant` (empty is 1, exactly "-" is -1), xmin from `from`
/// (empty is -13) and xmax from `to` (empty is 13), in that order; the first
/// text that is not a number ends the reading with its conversion error.
FunctionFields readFunctionFields(const QString &constant, const QString &from, const QString &to,
                                  QChar decimalSeparator);

} // namespace zuvela
