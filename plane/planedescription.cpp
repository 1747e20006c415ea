// SPDX-License-Identifier: GPL-3.0-or-later
#include "plane/planedescription.h"

#include "accessibility/speechtext.h"
#include "numbers/textnumber.h"
#include "plane/colornames.h"
#include "practice/problems.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace zuvela {

namespace {

// Turns the state of the plane, its graphs and a practice course into Japanese sentences, in two
// forms. The written description starts at describePlane, which joins the fixed ranges, either the
// course or the list of graphs, and the count of points, using the caller's decimal separator. The
// spoken notes are separate short texts: those that format coordinates or constants themselves use
// "." and then pass the result through the spoken-form helpers. Nothing is stored between calls,
// so each text reflects only its arguments.
QString number(double value, QChar separator)
{
    return doubleToText(Extended(value), separator);
}

// Gives one list entry: a line with a = 2 over -13 to 13 in exact red reads "y = 2 x, -13 ≦ x ≦
// 13, 赤". There is no index check, so k must be a valid slot from 1.
QString graphText(const GraphList &graphs, int k, QChar separator)
{
    return QStringLiteral("%1, %2 ≦ x ≦ %3, %4")
        .arg(equationText(graphs.graph(k), separator), number(graphs.xmin[k], separator),
             number(graphs.xmax[k], separator), colorName(graphs.color[k]));
}

QString graphsText(const GraphList &graphs, QChar separator)
{
    if (graphs.graphCount <= 0)
        return QCoreApplication::translate("zuvela::PlaneDescription", "グラフはありません。");
    QStringList entries;
    for (int k = 1; k <= graphs.graphCount; ++k)
        entries << graphText(graphs, k, separator);
    return QCoreApplication::translate("zuvela::PlaneDescription", "グラフ %1 本: %2。")
        .arg(graphs.graphCount)
        .arg(entries.join(QStringLiteral("; ")));
}

// The problem as the description writes it: "練習問題 1: y = x、あと 5 点".
QString writtenProblemText(const PlaneFacts &facts)
{
    // When the answer is a number read off the graph, no count of remaining points applies, so
    // pointsNeeded is left out.
    if (facts.reading)
        return QCoreApplication::translate("zuvela::PlaneSpeech", "練習問題 %1: %2、グラフから □ の数を読み取る")
            .arg(facts.problem)
            .arg(facts.equation);
    return QCoreApplication::translate("zuvela::PlaneSpeech", "練習問題 %1: %2、あと %3 点")
        .arg(facts.problem)
        .arg(facts.equation)
        .arg(facts.pointsNeeded);
}

QString courseText(const PlaneFacts &facts)
{
    // Without a problem number of at least 1 and an equation there is nothing to name, so only the
    // score is told.
    if (facts.problem < 1 || facts.equation.isEmpty())
        return QCoreApplication::translate("zuvela::PlaneDescription", "練習問題に取り組み中。得点 %1。")
            .arg(facts.score);
    // writtenProblemText ends without a full stop, so the score text appended here begins with
    // one.
    if (!facts.solved)
        return writtenProblemText(facts) +
               QCoreApplication::translate("zuvela::PlaneSpeech", "。得点 %1。").arg(facts.score);
    return QCoreApplication::translate("zuvela::PlaneDescription", "練習問題 %1 正解: %2。得点 %3。")
        .arg(facts.problem)
        .arg(facts.equation)
        .arg(facts.score);
}

} // namespace

// The curve keeps its constant even where the line drops it: a = 1 gives "y = 1/x" and a = -1
// gives "y = -1/x".
QString equationText(const Graph &graph, QChar decimalSeparator)
{
    if (graph.kind == GraphKind::Proportion)
        return equationText(graph.a, decimalSeparator);
    return QStringLiteral("y = %1/x").arg(number(graph.a, decimalSeparator));
}

// The special forms need exact equality, and -0.0 also gives "y = 0". A value one bit above 1
// misses the second test, yet doubleToText rounds it to 15 digits, so it reads "y = 1 x".
QString equationText(double a, QChar decimalSeparator)
{
    if (a == 0)
        return QStringLiteral("y = 0");
    if (a == 1)
        return QStringLiteral("y = x");
    if (a == -1)
        return QStringLiteral("y = -x");
    return QStringLiteral("y = %1 x").arg(number(a, decimalSeparator));
}

QString describePlane(const GraphList &graphs, const PlaneFacts &facts, QChar decimalSeparator)
{
    const QString ranges =
        QCoreApplication::translate("zuvela::PlaneDescription", "x は -13 から 13、y は -13 から 14。");
    // Only the value 1 selects the course text, and the stored graphs are then not listed. The
    // count of points follows in both cases.
    const QString content =
        facts.practiceMode == 1 ? courseText(facts) : graphsText(graphs, decimalSeparator);
    return ranges + content +
           QCoreApplication::translate("zuvela::PlaneDescription", "数えた点 %1 個。").arg(facts.hitCount);
}

QString graphDrawnText(const GraphList &graphs, int k)
{
    const QString graph =
        QCoreApplication::translate("zuvela::PlaneSpeech", "%1 %2 %3")
            .arg(spokenFormula(equationText(graphs.graph(k), QChar('.'))),
                 spokenInterval(number(graphs.xmin[k], QChar('.')), number(graphs.xmax[k], QChar('.'))),
                 spokenColorName(graphs.color[k]));
    // The number goes in first and the finished graph text last, so no later substitution can
    // alter that text.
    return QCoreApplication::translate("zuvela::PlaneSpeech", "グラフ %1 ほんめ %2").arg(k).arg(graph);
}

// The equation is still read from slot k, which works after the count has dropped too, because
// entries above graphCount keep their values.
QString graphErasedText(const GraphList &graphs, int k)
{
    if (k <= 0)
        return QCoreApplication::translate("zuvela::PlaneSpeech", "けす グラフは ありません");
    return QCoreApplication::translate("zuvela::PlaneSpeech", "グラフ %1 ほんめ %2 を けしました")
        .arg(k)
        .arg(spokenFormula(equationText(graphs.graph(k), QChar('.'))));
}

// A k of 0 or less means no stored graph is meant: the colour is announced as that of the next
// graph.
QString colorChosenText(int k, ColorValue color)
{
    if (k <= 0)
        return QCoreApplication::translate("zuvela::PlaneSpeech", "つぎの グラフの いろは %1")
            .arg(spokenColorName(color));
    return QCoreApplication::translate("zuvela::PlaneSpeech", "グラフ %1 ほんめの いろは %2")
        .arg(k)
        .arg(spokenColorName(color));
}

QString pointsErasedText()
{
    return QCoreApplication::translate("zuvela::PlaneSpeech", "じぶんで かいた てんを けしました %1")
        .arg(countedText(0));
}

QString problemText(int number, const QString &equation, int pointsNeeded)
{
    return QCoreApplication::translate("zuvela::PlaneSpeech", "もんだい %1 %2 あと %3 こ")
        .arg(number)
        .arg(spokenFormula(equation))
        .arg(pointsNeeded);
}

QString readProblemText(int number, const QString &question)
{
    return QCoreApplication::translate("zuvela::PlaneSpeech", "もんだい %1 %2 の しかくに はいる かずを グラフから よみとる")
        .arg(number)
        .arg(spokenFormula(question));
}

// The hint depends only on the kind of mistake; the answer is merely quoted back in spoken form.
QString wrongAnswerNote(const QString &answer, ReadMistake mistake)
{
    QString hint;
    switch (mistake) {
    case ReadMistake::Reciprocal:
        hint = QCoreApplication::translate("zuvela::PlaneSpeech", "ぶんしと ぶんぼが ぎゃくかも");
        break;
    case ReadMistake::Sign:
        hint = QCoreApplication::translate("zuvela::PlaneSpeech", "ふごうを たしかめよう");
        break;
    case ReadMistake::LineForCurve:
        // The hint states the rule x times y = a: the point (2, 3) on a curve gives 6.
        hint = QCoreApplication::translate("zuvela::PlaneSpeech", "はんぴれいでは x かける y が a");
        break;
    case ReadMistake::CurveForLine:
        // For a line the rule is y divided by x: the point (2, 6) gives 3.
        hint = QCoreApplication::translate("zuvela::PlaneSpeech", "ひれいでは y わる x が a");
        break;
    case ReadMistake::Rounded:
        hint = QCoreApplication::translate("zuvela::PlaneSpeech", "ぶんすうなら ぴったり");
        break;
    case ReadMistake::None:
        hint = QCoreApplication::translate("zuvela::PlaneSpeech", "もういちど グラフを よもう");
        break;
    }
    // Both texts are filled in by one call, so a "%2" inside the quoted answer is not replaced by
    // the hint.
    return QCoreApplication::translate("zuvela::PlaneSpeech", "こたえ %1 ちがいます %2")
        .arg(spokenFormula(answer), hint);
}

QString noAnswerNote()
{
    return QCoreApplication::translate("zuvela::PlaneSpeech", "a の かずを こたえよう たとえば 3 ぶんの 2");
}

QString countedText(int hitCount)
{
    return QCoreApplication::translate("zuvela::PlaneSpeech", "%1 こ").arg(hitCount);
}

QString solvedText(bool courseOver, int score)
{
    return (courseOver ? QCoreApplication::translate("zuvela::PlaneSpeech", "おしまい とくてん %1")
                       : QCoreApplication::translate("zuvela::PlaneSpeech", "せいかい とくてん %1"))
        .arg(score);
}

QString positionText(Extended x, Extended y)
{
    return QCoreApplication::translate("zuvela::PlaneSpeech", "x %1 y %2")
        .arg(spokenNumber(doubleToText(x, QChar('.'))), spokenNumber(doubleToText(y, QChar('.'))));
}

// Verdicts other than the two named become OffTheLine, so one added to the enum is reported that
// way until it gets its own case.
Miss missOf(PointVerdict verdict)
{
    switch (verdict) {
    case PointVerdict::OutsideInterval:
        return Miss::OutsideInterval;
    case PointVerdict::AtAsymptote:
        return Miss::AtAsymptote;
    default:
        return Miss::OffTheLine;
    }
}

QString missText(Miss miss)
{
    switch (miss) {
    case Miss::OutsideInterval:
        return QCoreApplication::translate("zuvela::PlaneSpeech", "はんいの そとです");
    case Miss::AtAsymptote:
        return QCoreApplication::translate("zuvela::PlaneSpeech", "x が 0 の ところに グラフは ありません");
    // Leaves the switch for the return below, which also gives a value outside the named cases a
    // text.
    case Miss::OffTheLine:
        break;
    }
    return QCoreApplication::translate("zuvela::PlaneSpeech", "せんの うえでは ありません");
}

QString graphsFullText(int capacity)
{
    return QCoreApplication::translate("zuvela::PlaneSpeech", "グラフは %1 ほんまでです").arg(capacity);
}

} // namespace zuvela
