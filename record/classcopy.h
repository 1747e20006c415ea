// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class folder: a folder that a course file names, often on the school's
// file server, where every student's attempts are handed in. Many students
// write there at once, so nothing is ever replaced: each copy is written under
// a temporary name of its own, flushed, and then given a new name in a way
// that refuses a name that exists (nameWithoutReplacing). No link is
// followed, the folder itself included. A copy cut off (killed, or a folder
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

/// Hands `copy.content` in to `copy.folder` under a new name (classCopyName):
/// written whole under a temporary name, flushed to the disk, named, and the
/// folder flushed. Returns 0, or the errno of the failure; a copy that could
/// not be written whole leaves nothing behind unless it is cut off.
int copyToClassFolder(const ClassCopy &copy, const CopyCalls &calls, const RandomCall &random,
                      const PartNamed &partNamed = {});

} // namespace zuvela
