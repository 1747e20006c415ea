// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small loaded courses for the tests of what a course leaves behind.

#include "practice/coursefile.h"

namespace zuvela::test {

/// y = a x over the whole plane, as a course file without an interval gives
/// it; `aText` is the constant as the picture shows it.
inline CourseProblem wholePlaneProblem(double a, const QString &aText)
{
    CourseProblem p;
    p.constant = a;
    p.constantText = aText;
    p.xminText = QStringLiteral("-13");
    p.xmaxText = QStringLiteral("13");
    return p;
}

/// y = a x over xmin ≦ x ≦ xmax, as the file's interval gives it.
inline CourseProblem intervalProblem(double a, const QString &aText, int xmin, int xmax)
{
    CourseProblem p;
    p.constant = a;
    p.constantText = aText;
    p.xmin = xmin;
    p.xmax = xmax;
    p.xminText = QString::number(xmin);
    p.xmaxText = QString::number(xmax);
    p.hasInterval = true;
    return p;
}

/// One problem, y = -x over the whole plane, solved by two points; its
/// record is handed in to `resultsFolder` when one is given.
inline PracticeCourse oneProblemCourse(const QString &title, const QString &resultsFolder = {})
{
    PracticeCourse course;
    course.title = title;
    course.points = 2;
    course.problems = {wholePlaneProblem(-1, QStringLiteral("-1"))};
    course.resultsFolder = resultsFolder;
    return course;
}

} // namespace zuvela::test
