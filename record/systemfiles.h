// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files and folders of the learning record and of the class folders, as
// each system gives them safely: systemfiles_unix.cpp with descriptors and
// names opened relative to a folder's descriptor, systemfiles_win.cpp with
// handles and names opened under a folder that its handle keeps in place.
// What every function promises holds on both:
// - a folder held open stays the folder its names are opened in;
// - a function that refuses links refuses a symbolic link on Linux and any
//   reparse point (a symbolic link, a junction) on Windows, with ELOOP;
// - a new file never replaces a name that exists, a link included;
// - a failure sets errno (a Windows error becomes the errno nearest to it),
//   or an int result is 0 or the errno.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace zuvela {

/// A file or folder held open, closed when it goes: a descriptor on Linux, a
/// HANDLE on Windows.
class FileHandle
{
public:
    using Native = std::intptr_t;
    /// -1 on both systems: no descriptor, INVALID_HANDLE_VALUE.
    static constexpr Native closed = -1;

    FileHandle() = default;
    /// `path` is where a folder lies; Windows opens the names in it under it.
    explicit FileHandle(Native native, QString path = {}) : m_native(native), m_path(std::move(path)) {}
    FileHandle(FileHandle &&other) noexcept
        : m_native(std::exchange(other.m_native, closed)), m_path(std::move(other.m_path))
    {
    }
    FileHandle &operator=(FileHandle &&other) noexcept;
    ~FileHandle();

    bool isOpen() const { return m_native != closed; }
    Native native() const { return m_native; }
    const QString &path() const { return m_path; }

private:
    Native m_native = closed;
    QString m_path;
};

/// The call that writes; tests give one that fails or waits. Returns the bytes
/// written, or -1 with errno set.
using WriteCall = qint64 (*)(const FileHandle &file, const void *data, qint64 size);

/// The call that flushes a file or a folder to the disk (syncFile,
/// syncFolder); tests give one that watches when it comes.
using SyncCall = int (*)(const FileHandle &file);

/// The system's write, at the file's end: every file written here is either
/// opened for appending or written once from its start.
qint64 systemWrite(const FileHandle &file, const void *data, qint64 size);

/// Reads what comes next (0 at the end), or from `offset`; -1 with errno set.
qint64 readSome(const FileHandle &file, char *data, qint64 size);
qint64 readAt(const FileHandle &file, qint64 offset, char *data, qint64 size);

/// The process's standard input, to read with readSome (0 at its end).
FileHandle standardInput();

/// Cuts the file to `size` bytes; false with errno set.
bool truncateFile(const FileHandle &file, qint64 size);
/// Flushes what was written to the disk: 0 or the errno.
int syncFile(const FileHandle &file);
/// Flushes the folder's names to the disk: 0 or the errno. A folder that is
/// held only for its names (a drop box) has nothing to flush.
int syncFolder(const FileHandle &folder);

/// Whether a write's errno means that the disk (or the user's quota) is full.
bool meansDiskFull(int error);

/// Locks between programs: a lock on an attempt's file tells that the
/// attempt still runs. On Windows, where locks are enforced, the lock does
/// not keep others from reading the file.
enum class Lock { Shared, Exclusive };
/// Takes the lock if no other program holds one that conflicts.
bool tryLockFile(const FileHandle &file, Lock lock);
/// Takes an exclusive lock, waiting for it.
bool lockFile(const FileHandle &file);

struct FileStatus
{
    enum class Kind { Regular, Folder, Link, Other };
    Kind kind = Kind::Other;
    qint64 size = 0;
    QDateTime modified; // UTC
    /// Names the file has; 0 once it is removed while still open.
    qint64 links = 0;
    /// The device and the file's number, its modification and change times
    /// as finely as the system keeps them: what tells a file that changed, or
    /// another one in its place.
    std::array<quint64, 4> version{};
};
/// The status of an open file; false with errno set.
bool statusOf(const FileHandle &file, FileStatus &status);
/// The status of the name `name` in `folder`, a link told as a link.
bool statusOf(const FileHandle &folder, const QString &name, FileStatus &status);
/// Whether the file belongs to the account the program runs as.
bool isUsersOwn(const FileHandle &file);

/// Makes `path` and its missing parents, each readable by the user alone;
/// true when it is there. Links on the way are followed: the data home is
/// the user's to place where they like.
bool makeFolders(const QString &path);
/// The folder `path`, through links: a place the user chose.
FileHandle openFolder(const QString &path);
/// The folder `path` when it is no link itself, held for its names even
/// where it cannot be listed (a drop box).
FileHandle openFolderRefusingLink(const QString &path);
/// The folder `name` in `parent`, made readable by the user alone when it is
/// missing; refused when it is a link.
FileHandle openPrivateSubfolder(const FileHandle &parent, const QString &name);
/// Checks that `folder` is the user's own (else EPERM) and makes it readable
/// by the user alone: mode 0700 on Linux, a protected DACL of the user alone
/// on Windows. False with errno set.
bool makeOwnFolderPrivate(const FileHandle &folder);

/// Who may read a new file. UserAlone: mode 0600; on Windows a DACL of the
/// user alone. FolderGroup, for a copy handed in: mode 0640 whatever the
/// umask, for the group a setgid drop box gives it; on Windows what the
/// folder's permissions pass on.
enum class Readers { UserAlone, FolderGroup };
enum class Writes { Append, FromStart };
/// A new file `name` in `folder`, never one that exists (EEXIST), a link included.
FileHandle createFile(const FileHandle &folder, const QString &name, Readers readers, Writes writes);

enum class Access {
    Read,          // never waits: a named pipe under the name does not hold the program
    ReadAndAppend, // and cut: the repair of an attempt a program left
};
/// The file `name` in `folder`; a link is refused (ELOOP).
FileHandle openFile(const FileHandle &folder, const QString &name, Access access);

/// The names in `folder` but "." and ".."; `error` is 0 or the errno.
std::vector<QString> listNames(const FileHandle &folder, int &error);
/// Removes the name `name` from `folder`: 0 or the errno.
int removeName(const FileHandle &folder, const QString &name);
/// Gives `file`, written under the name `from` in `folder`, the name `to`
/// unless that name exists, and takes `from` away: 0, EEXIST or the errno of
/// another failure.
int nameWithoutReplacing(const FileHandle &folder, const QString &from, const FileHandle &file,
                         const QString &to);
/// Gives the file named `from` in `folder` the name `to` in one step, in
/// place of what `to` named: a reader sees the old file or the new one,
/// never neither. Only for a name the caller has found to hold its own
/// file. 0 or the errno.
int nameReplacing(const FileHandle &folder, const QString &from, const QString &to);

} // namespace zuvela
