// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small loaded course for the tests of what a course leaves behind.

#include "practice/coursefile.h"

namespace zuvela::test {

/// One problem, y = -x over the whole plane, solved by two points; its
/// record is handed in to `resultsFolder` when one is given.
inline PracticeCourse oneProblemCourse(const QString &title, const QString &resultsFolder = {})
{
    PracticeCourse course;
    course.title = title;
    course.points = 2;
    CourseProblem p;
    p.constant = -1;
    p.constantText = QStringLiteral("-1");
    p.xminText = QStringLiteral("-13");
    p.xmaxText = QStringLiteral("13");
    course.problems = {p};
    course.resultsFolder = resultsFolder;
    return course;
}

} // namespace zuvela::test
