// SPDX-License-Identifier: GPL-3.0-or-later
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
    /// That problem's equation as read aloud: as its picture shows it, and for
    /// a loaded course's problem with its interval, "y = 2/3 x, -6 ≦ x ≦ 6".
    QString equation = {};
    int pointsNeeded = 0; // counted points still needed to solve it
};

/// y = a x as it is read aloud: "y = 2 x", "y = -0.5 x", "y = x", "y = -x",
/// "y = 0"; the constant as the read-out writes numbers (15 significant digits).
QString equationText(double a, QChar decimalSeparator);

/// For example "x は -13 から 13、y は -13 から 14。グラフ 1 本:
/// y = 2 x, -13 ≦ x ≦ 13, 黒。数えた点 0 個。" In a course the graphs are not
/// listed; the problem is named with its equation and the points still needed,
/// or, once it is solved, with its equation as the plane then shows its line.
QString describePlane(const GraphList &graphs, const PlaneFacts &facts, QChar decimalSeparator);

// Short texts spoken as something happens on the plane.

/// Graph `k` of the list just drawn: "グラフ 1 本目: y = 2 x, -13 ≦ x ≦ 13, 黒".
QString graphDrawnText(const GraphList &graphs, int k, QChar decimalSeparator);
/// A problem to solve: "練習問題 1: y = x、あと 5 点".
QString problemText(int number, const QString &equation, int pointsNeeded);
/// "数えた点 3 個".
QString countedText(int hitCount);
/// A problem solved: "正解！ 得点 2", or after the last one "おしまい 得点 15".
QString solvedText(bool courseOver, int score);

} // namespace zuvela
