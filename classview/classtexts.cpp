// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classtexts.h"

#include "record/attemptsummary.h"

#include "classview/classviewtext.h"

#include <QCoreApplication>

namespace zuvela {

namespace {

} // namespace

QString stateText(ProblemState state)
{
    switch (state) {
    case ProblemState::NotReached:
        return ClassViewText::tr("まだ");
    case ProblemState::Left:
        return ClassViewText::tr("解けなかった");
    case ProblemState::InProgress:
        return ClassViewText::tr("とちゅう");
    case ProblemState::Solved:
        return ClassViewText::tr("解けた");
    }
    return {};
}

QString cellText(const ProblemResult &cell)
{
    QString mark;
    switch (cell.state) {
    case ProblemState::NotReached:
        return {};
    case ProblemState::Left:
        mark = QStringLiteral("×");
        break;
    case ProblemState::InProgress:
        mark = QStringLiteral("△");
        break;
    case ProblemState::Solved:
        mark = QStringLiteral("○");
        break;
    }
    QString text = mark + u' ' + durationText(cell.milliseconds);
    if (cell.misses.total > 0)
        text += u' ' + ClassViewText::tr("ミス %1").arg(cell.misses.total);
    return text;
}

QString mistakesText(const MissCounts &misses)
{
    QStringList parts;
    for (const auto &[kind, count] : misses.ranked())
        parts << misconceptionName(kind) + u' ' + QString::number(count);
    return parts.join(ClassViewText::tr("、"));
}

QString missBreakdownText(const MissCounts &misses)
{
    QString text = mistakesText(misses);
    if (const int unnamed = misses.unnamed(); unnamed > 0)
        text += (text.isEmpty() ? QString() : ClassViewText::tr("、")) +
                ClassViewText::tr("ほかのミス %1").arg(unnamed);
    return text;
}

QString shownName(const StudentRow &student)
{
    return student.place == RosterPlace::NotListed ? ClassViewText::tr("%1（名簿にない）").arg(student.name)
                                                   : student.name;
}

QString cellDescription(int number, const QString &problemName, const ProblemResult &cell)
{
    QString text = problemName.isEmpty() ? ClassViewText::tr("問題 %1").arg(number) : ClassViewText::tr("問題 %1、%2").arg(QString::number(number), problemName);
    text += ClassViewText::tr("：") + stateText(cell.state);
    if (cell.state == ProblemState::NotReached)
        return text;
    text += ClassViewText::tr("、") + durationText(cell.milliseconds);
    if (cell.misses.total == 0)
        text += ClassViewText::tr("、ミスなし");
    else
        text += ClassViewText::tr("、ミス %1 回（%2）")
                    .arg(QString::number(cell.misses.total), missBreakdownText(cell.misses));
    if (cell.misses.tooNear > 0)
        text += ClassViewText::tr("、前の点に近すぎる %1 回").arg(cell.misses.tooNear);
    return text;
}

QString progressText(const StudentRow &student, int problemCount)
{
    if (student.attempts == 0)
        return ClassViewText::tr("まだ");
    const QString progress = QStringLiteral("%1 / %2").arg(student.solved).arg(problemCount);
    return student.working ? QStringLiteral("△ ") + progress : progress;
}

QString commonMistakeText(const StudentRow &student)
{
    const std::optional<Misconception> kind = student.commonMistake();
    return kind ? misconceptionName(*kind) : QString();
}

QString studentDescription(const StudentRow &student, int problemCount)
{
    // One pass, so that a name holding "%2" stays as it is.
    const QString who = student.reading.isEmpty() ? shownName(student)
                                                  : ClassViewText::tr("%1（%2）").arg(shownName(student), student.reading);
    if (student.attempts == 0)
        return ClassViewText::tr("%1：まだ始めていない").arg(who);
    QString text = ClassViewText::tr("%1：%2 問中 %3 問 解けた、ミス %4 回")
                       .arg(who, QString::number(problemCount), QString::number(student.solved),
                            QString::number(student.misses.total));
    if (const QString mistake = commonMistakeText(student); !mistake.isEmpty())
        text += ClassViewText::tr("、多いつまずき %1").arg(mistake);
    return text;
}

} // namespace zuvela
