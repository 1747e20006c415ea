#pragma once
// What is on the coordinate plane, in one short Japanese text for a screen
// reader: the ranges, the graphs or the practice problem, the counted points.

#include "plane/graphlist.h"

#include <QChar>
#include <QString>

namespace zuvela {

/// The exercise as the plane shows it.
struct PlaneFacts
{
    int practiceMode = 0; // 1 while a practice course runs
    int hitCount = 0;     // counted points since the last reset
    int score = 0;        // problems solved in this course
    int problem = 0;      // the practice problem whose picture is shown, 0 for none
    bool solved = false;  // whether that problem is solved
    /// A loaded course's problem as read aloud, "y = 2/3 x, -6 ≦ x ≦ 6"; empty
    /// for the built-in course, whose pictures carry their own names.
    QString courseProblem = {};
    int pointsNeeded = 0; // counted points still needed to solve it
};

/// y = a x as it is read aloud: "y = 2 x", "y = -0.5 x", "y = x", "y = -x",
/// "y = 0"; the constant as the read-out writes numbers (15 significant digits).
QString equationText(double a, QChar decimalSeparator);

/// For example "x は -13 から 13、y は -13 から 14。グラフ 1 本:
/// y = 2 x, -13 ≦ x ≦ 13, 黒。数えた点 0 個。" In a course the graphs are not
/// listed; the problem is named, and its equation once it is solved, as the
/// plane then shows its line.
QString describePlane(const GraphList &graphs, const PlaneFacts &facts, QChar decimalSeparator);

} // namespace zuvela
