// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of the learning record: DATA_HOME/zuvela/records/, the student's
// own and readable by the student alone, one file an attempt, each line one
// statement. Nothing here follows a link inside the data folder or replaces a
// file; a line is written whole with one append or not at all.

#include "record/systemfiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace zuvela {

/// Opens `dataHome`/zuvela/records, making what is missing readable by the
/// user alone; zuvela/ and records/ must be real folders, records/ the
/// user's own (it is made the user's alone). Returns a closed handle and
/// sets errno when it cannot.
FileHandle openRecordFolder(const QString &dataHome);

/// Appends `line` to `file`, which holds `sizeBefore` bytes, with one write; a
/// write that stops short is taken back. Returns 0, or the errno of the failure.
int appendWholeLine(const FileHandle &file, const QByteArray &line, WriteCall write, qint64 sizeBefore);

/// How an attempt ends whose statements its file could not all take:
/// "disk-full" when the disk (or the quota) was full, else "write-failed".
QString unwrittenEnding(int error);
/// The mark beside the record `recordName` that says so until its statements
/// are all in: an empty file, NAME.jsonl.ENDING, that needs no room for
/// content on a full disk.
QString unwrittenMarkName(const QString &recordName, const QString &ending);

/// One attempt's file, open for appending and locked while the attempt runs,
/// so that no other program's repair touches it.
class RecordFile
{
public:
    RecordFile() = default;
    RecordFile(FileHandle file, WriteCall write, QString name = {})
        : m_file(std::move(file)), m_write(write), m_name(std::move(name))
    {
    }
    bool isOpen() const { return m_file.isOpen(); }
    /// The file's name in its folder.
    const QString &name() const { return m_name; }
    /// Appends one whole line with one write (appendWholeLine). Returns 0, or
    /// the errno of the failure; a file left with part of the line, which
    /// could not be taken back, is closed, as it would take no whole line
    /// more.
    int append(const QByteArray &line);
    /// Flushes the file to the disk; 0 or the errno.
    int sync();
    void close() { m_file = FileHandle(); }

private:
    FileHandle m_file;
    WriteCall m_write = nullptr;
    QString m_name;
    qint64 m_size = 0;
};

/// Creates a new file in `folder`, named by `start` (UTC) and a random part,
/// never replacing a name, readable by the user alone, and locks it. Returns a
/// closed file and sets errno when it cannot.
RecordFile createRecordFile(const FileHandle &folder, const QDateTime &start, WriteCall write);

/// Opens `dataHome`/zuvela/records as openRecordFolder does when it exists;
/// makes nothing.
FileHandle openExistingRecordFolder(const QString &dataHome);

/// Closes the attempts that programs left open in `folder`: a cut last line is
/// dropped and a terminated statement added, its ending the one a mark of
/// unwritten statements gives, if any; a file with no whole statement is
/// removed. Files another running program holds are left alone; a mark goes
/// with its record's repair.
void repairRecords(const FileHandle &folder);

} // namespace zuvela
