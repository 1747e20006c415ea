// SPDX-License-Identifier: GPL-3.0-or-later
#include "plane/planedescription.h"

#include "numbers/textnumber.h"
#include "plane/colornames.h"
#include "practice/problems.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace zuvela {

namespace {

QString number(double value, QChar separator)
{
    return doubleToText(Extended(value), separator);
}

QString graphText(const GraphList &graphs, int k, QChar separator)
{
    return QStringLiteral("%1, %2 ≦ x ≦ %3, %4")
        .arg(equationText(graphs.coef[k], separator), number(graphs.xmin[k], separator),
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

QString courseText(const PlaneFacts &facts)
{
    if (facts.problem < 1 || facts.equation.isEmpty())
        return QCoreApplication::translate("zuvela::PlaneDescription", "練習問題に取り組み中。得点 %1。")
            .arg(facts.score);
    if (!facts.solved)
        return problemText(facts.problem, facts.equation, facts.pointsNeeded) +
               QCoreApplication::translate("zuvela::PlaneSpeech", "。得点 %1。").arg(facts.score);
    return QCoreApplication::translate("zuvela::PlaneDescription", "練習問題 %1 正解: %2。得点 %3。")
        .arg(facts.problem)
        .arg(facts.equation)
        .arg(facts.score);
}

} // namespace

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
    const QString content =
        facts.practiceMode == 1 ? courseText(facts) : graphsText(graphs, decimalSeparator);
    return ranges + content +
           QCoreApplication::translate("zuvela::PlaneDescription", "数えた点 %1 個。").arg(facts.hitCount);
}

QString graphDrawnText(const GraphList &graphs, int k, QChar decimalSeparator)
{
    return QCoreApplication::translate("zuvela::PlaneSpeech", "グラフ %1 本目: %2")
        .arg(k)
        .arg(graphText(graphs, k, decimalSeparator));
}

QString problemText(int number, const QString &equation, int pointsNeeded)
{
    return QCoreApplication::translate("zuvela::PlaneSpeech", "練習問題 %1: %2、あと %3 点")
        .arg(number)
        .arg(equation)
        .arg(pointsNeeded);
}

QString countedText(int hitCount)
{
    return QCoreApplication::translate("zuvela::PlaneSpeech", "数えた点 %1 個").arg(hitCount);
}

QString solvedText(bool courseOver, int score)
{
    return (courseOver ? QCoreApplication::translate("zuvela::PlaneSpeech", "おしまい 得点 %1")
                       : QCoreApplication::translate("zuvela::PlaneSpeech", "正解！ 得点 %1"))
        .arg(score);
}

} // namespace zuvela
