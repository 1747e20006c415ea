// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/courseprogress.h"

#include <QCoreApplication>

#include <algorithm>

namespace zuvela {

CourseProgress courseProgress(const CourseStanding &standing)
{
    CourseProgress progress;
    // At least 1, because std::clamp below needs its upper bound no lower than its lower one.
    const int length = std::max(1, standing.length);
    // With 2 solved the third is on show; once it scores, score is 3 and the number stays 3.
    const int problem = std::clamp(standing.solved ? standing.score : standing.score + 1, 1, length);
    progress.position = QStringLiteral("%1 / %2").arg(problem).arg(length);
    progress.spokenPosition =
        QCoreApplication::translate("Course", "%2 問中 %1 問目").arg(problem).arg(length);
    // Points counted beyond those needed leave 0, not a negative number.
    const int pointsNeeded = std::max(0, standing.points - standing.hitCount);
    if (!standing.solved)
        progress.pointsNeeded = QCoreApplication::translate("Course", "あと %n 点", nullptr, pointsNeeded);
    return progress;
}

QString builtInCourseTitle()
{
    return QCoreApplication::translate("Course", "基本問題");
}

} // namespace zuvela
