// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/repair.h"

#include "record/statements.h"

#include <QJsonDocument>

namespace zuvela {

namespace {

QJsonObject parsedLine(const QByteArray &line)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    return error.error == QJsonParseError::NoError ? document.object() : QJsonObject();
}

} // namespace

RepairPlan planRepair(const QByteArray &head, const QByteArray &tail, qint64 size, const QString &unwritten)
{
    RepairPlan plan;
    const qint64 tailOffset = size - tail.size();
    const qsizetype lastEnd = tail.lastIndexOf('\n'); // the newline of the last whole line
    if (size == 0 || (lastEnd < 0 && tailOffset == 0)) {
        plan.action = RepairPlan::Action::Remove;
        return plan;
    }
    if (lastEnd < 0) // a last line longer than what was read: not one of ours
        return plan;
    const qsizetype lastStart = tail.lastIndexOf('\n', lastEnd - 1) + 1;
    if (lastStart == 0 && tailOffset > 0)
        return plan;
    plan.last = parsedLine(tail.mid(lastStart, lastEnd - lastStart));
    const qsizetype firstEnd = head.indexOf('\n');
    plan.first = parsedLine(head.left(firstEnd));
    if (plan.last.isEmpty() || plan.first.isEmpty())
        return plan;
    const bool cut = !tail.endsWith('\n');
    if (closesAttempt(plan.last) && !cut)
        return plan;
    plan.action = RepairPlan::Action::Close;
    plan.keepBytes = tailOffset + lastEnd + 1;
    // What was lost to a full disk says more than how the program ended after it.
    if (!closesAttempt(plan.last))
        plan.ending = !unwritten.isEmpty() ? unwritten
                      : cut                ? QStringLiteral("killed")
                                           : QStringLiteral("interrupted");
    return plan;
}

} // namespace zuvela
