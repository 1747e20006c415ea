// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's warnings of a problem's graph that leaves the student's
// plane inside its interval: "x が 4.67 より大きいところは見えません".

#include "practice/coursefile.h"

#include <QStringList>

namespace zuvela {

/// One warning for each part of the interval where the graph is not seen,
/// left to right; none where all of it is seen.
QStringList hiddenPartWarnings(const CourseProblem &problem);

/// An end of a hidden part as the warning gives it: to two decimals, the
/// trailing zeros dropped ("4.67", "0.5", "7", "-4.33").
QString hiddenEndText(double x);

} // namespace zuvela
