// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the class table says of a cell, a student and a miss count, in the
// chosen language: short for the eye, whole sentences for a screen reader.

#include "classview/classresults.h"

namespace zuvela {

/// "○ 1分5秒 ミス 2"; "" for a problem not reached.
QString cellText(const ProblemResult &cell);
/// "問題 3、y = 2 x：解けた、1分5秒、ミス 2 回（符号の取り違え 1）".
QString cellDescription(int number, const QString &problemName, const ProblemResult &cell);
/// "解けた", "とちゅう", "解けなかった", "まだ".
QString stateText(ProblemState state);
/// "符号の取り違え 2、変域の外 1"; "" when no miss fits a mistake.
QString mistakesText(const MissCounts &misses);
/// Every miss told: "逆数との取り違え 2、ほかのミス 1", the counts adding up
/// to the misses; "" when none missed.
QString missBreakdownText(const MissCounts &misses);
/// The name as the table shows it: marked "（名簿にない）" for an account
/// that the class's roster does not list.
QString shownName(const StudentRow &student);
/// "12 / 15", "△ 3 / 7" while the latest attempt runs; "まだ" for a student of the roster who has not started.
QString progressText(const StudentRow &student, int problemCount);
/// The common mistake's name, or "" when none.
QString commonMistakeText(const StudentRow &student);
/// "山田 花子：15 問中 12 問 解けた、ミス 7 回、多いつまずき 符号の取り違え".
QString studentDescription(const StudentRow &student, int problemCount);

} // namespace zuvela
