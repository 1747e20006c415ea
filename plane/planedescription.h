// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is on the coordinate plane, in one short Japanese text for a screen
// reader: the ranges, the graphs or the practice problem, the counted points.

#include "numbers/extended.h"
#include "plane/graphlist.h"
#include "plane/pointcheck.h"
#include "practice/readanswer.h"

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
    bool reading = false; // the problem asks for its constant, read off its graph
};

/// y = a x as it is read aloud: "y = 2 x", "y = -0.5 x", "y = x", "y = -x",
/// "y = 0"; the constant as the read-out writes numbers (15 significant digits).
QString equationText(double a, QChar decimalSeparator);
/// Either kind: for y = a/x "y = 6/x", "y = -6/x", "y = 0.5/x".
QString equationText(const Graph &graph, QChar decimalSeparator);

/// For example "x は -13 から 13、y は -13 から 14。グラフ 1 本:
/// y = 2 x, -13 ≦ x ≦ 13, 黒。数えた点 0 個。" In a course the graphs are not
/// listed; the problem is named with its equation and the points still needed,
/// or, once it is solved, with its equation as the plane then shows its line.
QString describePlane(const GraphList &graphs, const PlaneFacts &facts, QChar decimalSeparator);

// Short notes spoken as something happens, written for the ear (see
// accessibility/speechtext.h): numbers and formulas in words, kana, parts
// apart by spaces, no punctuation the Japanese voice drops or names aloud.

/// Graph `k` of the list just drawn: "グラフ 1 ほんめ y = 2 x x は 0 いじょう 5 いか くろ".
QString graphDrawnText(const GraphList &graphs, int k);
/// Graph `k` of the list taken back (its entry still holds it): "グラフ 3 ほんめ
/// y = マイナス 0 てん 5 x を けしました"; for k = 0, that there was none.
QString graphErasedText(const GraphList &graphs, int k);
/// The colour chosen for graph `k`, or for the next graph drawn when `k` is 0:
/// "グラフ 2 ほんめの いろは あか", "つぎの グラフの いろは あか".
QString colorChosenText(int k, ColorValue color);
/// The student's own points wiped: "じぶんで かいた てんを けしました 0 こ".
QString pointsErasedText();
/// A problem to solve, its equation as written for the eye: "もんだい 1 y = x あと 5 こ".
QString problemText(int number, const QString &equation, int pointsNeeded);
/// A problem to read: "もんだい 2 y = しかく x の しかくに はいる かずを グラフから よみとる".
QString readProblemText(int number, const QString &question);
/// A wrong answer to a problem to read, `answer` as fractionText writes it,
/// and the hint for its mistake: "こたえ 2 ぶんの 3 ちがいます ぶんしと ぶんぼが ぎゃくかも".
QString wrongAnswerNote(const QString &answer, ReadMistake mistake);
/// An answer that is no number: "a の かずを こたえよう たとえば 3 ぶんの 2".
QString noAnswerNote();
/// "3 こ": the points counted.
QString countedText(int hitCount);
/// A problem solved: "せいかい とくてん 2", or after the last one "おしまい とくてん 15".
QString solvedText(bool courseOver, int score);
/// The keyboard cursor's place in plane units: "x 1 てん 5 y マイナス 2".
QString positionText(Extended x, Extended y);

/// Why a click beeped.
enum class Miss {
    OffTheLine,      // the point lies off the line
    OutsideInterval, // on the graph's way, beyond the ends of the interval
    AtAsymptote,     // in the column of x = 0, where y = a/x has no point
};
/// How a click that was not accepted missed.
Miss missOf(PointVerdict verdict);
/// "せんの うえでは ありません", "はんいの そとです", "x が 0 の ところに グラフは ありません".
QString missText(Miss miss);
/// A graph refused: "グラフは 100 ほんまでです".
QString graphsFullText(int capacity);

} // namespace zuvela
