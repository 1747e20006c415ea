// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What to do with a record file that a program left: whole and closed, it
// stays as it is; cut in its last line (the program was killed while writing)
// or lacking its closing statement, it loses the cut part and is closed.

#include <QByteArray>
#include <QJsonObject>

namespace zuvela {

struct RepairPlan
{
    enum class Action {
        Keep,   // closed, or not a record this program understands
        Close,  // keep keepBytes and, when an ending is given, add a closing statement
        Remove, // no whole statement in it
    };
    Action action = Action::Keep;
    qint64 keepBytes = 0;
    /// The ending a mark of unwritten statements gave ("disk-full"), else
    /// "killed" when the last line was cut, else "interrupted"; empty when
    /// the whole lines are closed already.
    QString ending;
    QJsonObject first; // the attempt's first and last whole statements
    QJsonObject last;
};

/// `head` is the file's beginning and `tail` its end, each up to some kilobytes
/// (the same bytes for a small file), `size` the file's size in bytes;
/// `unwritten` the ending a mark beside the file gives when the program could
/// not write all of the attempt's statements there (the disk was full).
RepairPlan planRepair(const QByteArray &head, const QByteArray &tail, qint64 size,
                      const QString &unwritten = {});

} // namespace zuvela
