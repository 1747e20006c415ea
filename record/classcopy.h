// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class folder: a folder that a course file names, often on the school's
// file server, where every student's attempts are handed in, again and again
// while each runs. Many students write there at once, so each copy is
// written under a temporary name of its own, flushed, and then named: its
// attempt's first copy under a name that refuses one that exists
// (nameWithoutReplacing), each later one in one step in place of the
// attempt's own earlier copy (nameReplacing), once that file is seen to hold
// the same attempt; a reader sees whole copies only. No link is followed,
// the folder itself included. A copy cut off (killed, or a folder
// that never answered) leaves its temporary file, which only the student may
// remove and which a drop box does not let her find: each temporary name is
// told before it is made, so that a later hand-in of the same attempt
// removes it by its name.

#include "record/recordfolder.h"

#include <functional>
#include <vector>

namespace zuvela {

/// The random part of a copy's name; tests give a known sequence.
using RandomCall = std::function<quint32()>;

/// The folder a course's `results` names: "~/x" is x under `home` (on
/// Windows "~\x" too).
QString classFolderPath(const QString &written, const QString &home);

/// "LOGIN-20261216T090000Z-3fa9c1d2.jsonl": who, when the attempt started
/// (UTC) and a random part. Characters of the login other than ASCII letters,
/// digits, ".", "_" and "-" become "_", so that the name is one plain name on
/// any file server.
QString classCopyName(const QString &login, const QDateTime &start, quint32 random);

/// The hidden name a copy named `name` (classCopyName) is written under.
QString classCopyPartName(const QString &name);

struct ClassCopy
{
    QString folder; // absolute
    QString login;
    QDateTime start;
    QByteArray content;
    /// Temporary names that earlier copies of the same attempt were written
    /// under: removed before this copy is written. Names of other attempts
    /// (another login or start) are passed by.
    std::vector<QString> earlierParts;
    /// The attempt's name in the folder (classCopyName of its login and
    /// start); empty, or not such a name: a new one. The copy replaces the
    /// file of that name when it starts with this copy's first line (the
    /// same attempt), or, where the folder does not let it be read (a drop
    /// box), when `nameGiven` tells that an earlier copy was given the name.
    QString name{};
    bool nameGiven = false;
};

/// What became of a copy that is in: the name it has, and the earlier
/// temporary names that could not be removed (they stay to be removed later).
struct CopyOutcome
{
    QString name;
    std::vector<QString> partsLeft;
};

/// The calls a copy is written and flushed with; tests give ones that fail,
/// wait or watch the order.
struct CopyCalls
{
    WriteCall write = systemWrite;
    SyncCall flushFile = syncFile;
    SyncCall flushFolder = syncFolder;
};

/// Told each temporary name before the file is made under it.
using PartNamed = std::function<void(const QString &part)>;

/// Hands `copy.content` in to `copy.folder` under `copy.name` (see there),
/// or else a new name (classCopyName): written whole under a temporary name,
/// flushed to the disk, named, and the folder flushed. Returns 0, with
/// `outcome` set where given, or the errno of the failure; a copy that could
/// not be written whole leaves nothing behind unless it is cut off.
int copyToClassFolder(const ClassCopy &copy, const CopyCalls &calls, const RandomCall &random,
                      const PartNamed &partNamed = {}, CopyOutcome *outcome = nullptr);

/// Whether `name` is a name classCopyName gives for `login` and `start`.
bool isCopyNameOf(const QString &name, const QString &login, const QDateTime &start);

} // namespace zuvela
