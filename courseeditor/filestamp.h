// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the editor knows of its file on disk, to tell whether another program
// changed it since it was read or saved: the content's digest, and the size
// and times as a cheap first look that spares reading the file.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zuvela {

struct FileStamp
{
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    QDateTime statusChanged; // a rename over the file, or a new mode, changes it
    QByteArray digest;       // SHA-256 of the content; empty where it was not read

    /// The file's size and times, without reading it.
    static FileStamp look(const QString &path);
    /// The look, then the content's digest. A file that cannot be read (or
    /// is not a regular file, or is larger than a course file may be) has
    /// no digest: it matches no other stamp but by its look.
    static FileStamp read(const QString &path);
    /// The look taken before `bytes` were read from the file, with their digest.
    FileStamp withContent(const QByteArray &bytes) const;

    /// The same file as far as the look tells: both absent, or the same
    /// size and times. A same-size rewrite within the times' resolution
    /// passes the look; only the digest tells it.
    bool looksLike(const FileStamp &other) const;
    /// The same content: both absent, or both read with the same digest.
    bool holdsSameAs(const FileStamp &other) const;
};

} // namespace zuvela
