// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files of the learning record: DATA_HOME/zuvela/records/, the student's
// own (mode 0700), one file an attempt (mode 0600), each line one statement.
// Nothing here follows a symbolic link inside the data folder or replaces a
// file; a line is written whole with one append or not at all.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <sys/types.h>

namespace zuvela {

/// The system call that writes; tests give one that fails.
using WriteCall = ssize_t (*)(int fd, const void *data, size_t size);

/// A descriptor that closes itself.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(Descriptor &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept;
    ~Descriptor();
    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

/// Opens `dataHome`/zuvela/records, making what is missing with mode 0700;
/// zuvela/ and records/ must be real folders, records/ the user's own (it is
/// made 0700). Returns a closed descriptor and sets errno when it cannot.
Descriptor openRecordFolder(const QString &dataHome);

/// One attempt's file, open for appending and locked while the attempt runs,
/// so that no other program's repair touches it.
class RecordFile
{
public:
    RecordFile() = default;
    RecordFile(Descriptor fd, WriteCall write, QByteArray name = {})
        : m_fd(std::move(fd)), m_write(write), m_name(std::move(name))
    {
    }
    bool isOpen() const { return m_fd.isOpen(); }
    /// The file's name in its folder.
    const QByteArray &name() const { return m_name; }
    /// Appends one whole line with one write; a write that stops short is
    /// taken back. Returns 0, or the errno of the failure.
    int append(const QByteArray &line);
    /// Flushes the file to the disk; 0 or the errno.
    int sync();
    void close() { m_fd = Descriptor(); }

private:
    Descriptor m_fd;
    WriteCall m_write = nullptr;
    QByteArray m_name;
    off_t m_size = 0;
};

/// Creates a new file in `folder`, named by `start` (UTC) and a random part,
/// with O_CREAT | O_EXCL | O_NOFOLLOW and mode 0600, and locks it. Returns a
/// closed file and sets errno when it cannot.
RecordFile createRecordFile(int folder, const QDateTime &start, WriteCall write);

/// Opens `dataHome`/zuvela/records as openRecordFolder does when it exists;
/// makes nothing.
Descriptor openExistingRecordFolder(const QString &dataHome);

/// Closes the attempts that programs left open in `folder`: a cut last line is
/// dropped and a terminated statement added; a file with no whole statement
/// is removed. Files another running program holds are left alone.
void repairRecords(int folder);

} // namespace zuvela
