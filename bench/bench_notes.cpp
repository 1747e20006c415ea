// SPDX-License-Identifier: GPL-3.0-or-later
// Prints one spoken note of each kind, a kind and its text a line, tab
// separated, for bench/speech.sh to say and time.

#include "plane/planedescription.h"
#include "practice/problems.h"
#include "record/attemptsummary.h"

#include <QCoreApplication>

#include <cstdio>

using namespace zuvela;

// Fills a one-graph plane, one solved problem and one finished course with fixed samples, passes
// them through the program's own text functions, and prints each text beside its label. All the
// texts are made before the first line is printed, and the samples stay the same from run to run.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    GraphList graphs;
    graphs.graphCount = 1;
    graphs.coef[1] = -0.5;
    graphs.xmin[1] = -10.5;
    graphs.xmax[1] = 2.25;
    graphs.color[1] = rgb(255, 0, 0);
    ProblemSummary solvedProblem;
    solvedProblem.number = 3;
    solvedProblem.problem = {-0.75, -6.5, 6.5, QStringLiteral("y = -0.75 x"), QStringLiteral("-6.5 ≦ x ≦ 6.5")};
    // 75.4 seconds: over a minute and with a fraction, so the spoken time has both to deal with.
    solvedProblem.milliseconds = 75'400;
    solvedProblem.misses = {ClickMiss::OffLine, ClickMiss::OffLine};
    // In step with the misses above: the first is of kind Sign, the second of none.
    solvedProblem.missKinds = {{Misconception::Sign}, {}};
    solvedProblem.solved = true;
    CourseSummary course;
    course.length = 15;
    course.solved = 15;
    course.milliseconds = 201'000;
    course.problems = {solvedProblem};
    const std::pair<const char *, QString> notes[] = {
        {"position", positionText(Extended(10.5), Extended(-2))},
        {"counted", countedText(3)},
        {"problem", problemText(2, problem(2).equation, 5)},
        {"solved", solvedText(false, 2)},
        {"course over", solvedText(true, 15)},
        {"miss off the line", missText(Miss::OffTheLine)},
        {"miss outside the interval", missText(Miss::OutsideInterval)},
        {"graph drawn", graphDrawnText(graphs, 1)},
        {"graph taken back", graphErasedText(graphs, 1)},
        {"points wiped", pointsErasedText()},
        {"colour chosen", colorChosenText(0, rgb(255, 0, 0))},
        {"summary", spokenSummaryHeadline(course)},
        {"summary of a problem", spokenProblemSummary(solvedProblem)},
    };
    // The pointer from qPrintable is good only until its printf call ends, so it is not kept.
    for (const auto &[kind, text] : notes)
        std::printf("%s\t%s\n", kind, qPrintable(text));
    return 0;
}
