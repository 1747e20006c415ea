// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class folder: a folder that a course file names, often on the school's
// file server, where every student's attempts are handed in. Many students
// write there at once, so nothing is ever replaced: each copy is written under
// a temporary name of its own, flushed, and then given a new name in a way
// that refuses a name that exists (nameWithoutReplacing). No link is
// followed, the folder itself included.

#include "record/recordfolder.h"

#include <functional>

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

struct ClassCopy
{
    QString folder; // absolute
    QString login;
    QDateTime start;
    QByteArray content;
};

/// Hands `copy.content` in to `copy.folder` under a new name (classCopyName),
/// flushed to the disk with the folder. Returns 0, or the errno of the
/// failure; a copy that could not be written whole leaves nothing behind.
int copyToClassFolder(const ClassCopy &copy, WriteCall write, const RandomCall &random);

} // namespace zuvela
