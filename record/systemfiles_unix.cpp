// SPDX-License-Identifier: GPL-3.0-or-later
// The record's files on Linux: descriptors, and every name opened relative
// to its folder's descriptor with O_NOFOLLOW where links are refused.
#include "record/systemfiles.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvela {

namespace {

constexpr int privateFolder = 0700;
constexpr int privateFile = 0600;
/// The teacher reads the copies through the folder's group (a drop box made
/// setgid to the teachers' group); other students cannot.
constexpr int handedInFile = 0640;

int fdOf(const FileHandle &file)
{
    return int(file.native());
}

QByteArray nameOf(const QString &name)
{
    return QFile::encodeName(name);
}

quint64 nanoseconds(const timespec &time)
{
    return quint64(time.tv_sec) * 1'000'000'000u + quint64(time.tv_nsec);
}

FileStatus statusFrom(const struct stat &s)
{
    FileStatus status;
    status.kind = S_ISREG(s.st_mode)   ? FileStatus::Kind::Regular
                  : S_ISDIR(s.st_mode) ? FileStatus::Kind::Folder
                  : S_ISLNK(s.st_mode) ? FileStatus::Kind::Link
                                       : FileStatus::Kind::Other;
    status.size = s.st_size;
    status.modified = QDateTime::fromMSecsSinceEpoch(
        qint64(s.st_mtim.tv_sec) * 1000 + s.st_mtim.tv_nsec / 1000000, Qt::UTC);
    status.links = qint64(s.st_nlink);
    status.version = {quint64(s.st_dev), quint64(s.st_ino), nanoseconds(s.st_mtim), nanoseconds(s.st_ctim)};
    return status;
}

bool makeFoldersAt(const QByteArray &path)
{
    if (path.isEmpty() || ::mkdir(path.constData(), privateFolder) == 0 || errno == EEXIST)
        return true;
    if (errno != ENOENT)
        return false;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0 || !makeFoldersAt(path.left(slash)))
        return false;
    return ::mkdir(path.constData(), privateFolder) == 0 || errno == EEXIST;
}

// Linux opens a link with O_DIRECTORY | O_NOFOLLOW as no folder (ENOTDIR):
// told, as Windows tells a reparse point, as a link refused.
void tellLinkAsLink(int folder, const QByteArray &name)
{
    const int error = errno;
    struct stat s;
    errno = error == ENOTDIR && ::fstatat(folder, name.constData(), &s, AT_SYMLINK_NOFOLLOW) == 0 &&
                    S_ISLNK(s.st_mode)
                ? ELOOP
                : error;
}

bool sameFile(int fd, int folder, const QByteArray &name)
{
    struct stat mine, there;
    return ::fstat(fd, &mine) == 0 && ::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
           mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

} // namespace

FileHandle &FileHandle::operator=(FileHandle &&other) noexcept
{
    if (this != &other) {
        if (m_native != closed)
            ::close(int(m_native));
        m_native = std::exchange(other.m_native, closed);
        m_path = std::move(other.m_path);
    }
    return *this;
}

FileHandle::~FileHandle()
{
    if (m_native != closed)
        ::close(int(m_native));
}

qint64 systemWrite(const FileHandle &file, const void *data, qint64 size)
{
    return ::write(fdOf(file), data, std::size_t(size));
}

qint64 readSome(const FileHandle &file, char *data, qint64 size)
{
    return ::read(fdOf(file), data, std::size_t(size));
}

qint64 readAt(const FileHandle &file, qint64 offset, char *data, qint64 size)
{
    return ::pread(fdOf(file), data, std::size_t(size), off_t(offset));
}

FileHandle standardInput()
{
    return FileHandle(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
}

bool truncateFile(const FileHandle &file, qint64 size)
{
    return ::ftruncate(fdOf(file), off_t(size)) == 0;
}

bool meansDiskFull(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

int syncFile(const FileHandle &file)
{
    return ::fsync(fdOf(file)) == 0 ? 0 : errno;
}

// A drop box held by its path (O_PATH) cannot be flushed, and its file
// server keeps its names at once.
int syncFolder(const FileHandle &folder)
{
    if (::fsync(fdOf(folder)) == 0 || errno == EBADF || errno == EINVAL)
        return 0;
    return errno;
}

bool tryLockFile(const FileHandle &file, Lock lock)
{
    return ::flock(fdOf(file), (lock == Lock::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0;
}

bool lockFile(const FileHandle &file)
{
    return ::flock(fdOf(file), LOCK_EX) == 0;
}

bool statusOf(const FileHandle &file, FileStatus &status)
{
    struct stat s;
    if (::fstat(fdOf(file), &s) != 0)
        return false;
    status = statusFrom(s);
    return true;
}

bool statusOf(const FileHandle &folder, const QString &name, FileStatus &status)
{
    struct stat s;
    if (::fstatat(fdOf(folder), nameOf(name).constData(), &s, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    status = statusFrom(s);
    return true;
}

bool isUsersOwn(const FileHandle &file)
{
    struct stat s;
    return ::fstat(fdOf(file), &s) == 0 && s.st_uid == ::geteuid();
}

bool makeFolders(const QString &path)
{
    return makeFoldersAt(QFile::encodeName(path));
}

FileHandle openFolder(const QString &path)
{
    return FileHandle(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), path);
}

// A drop box that students may write to but not list cannot be opened for
// reading; it is held by its path.
FileHandle openFolderRefusingLink(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open(name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        tellLinkAsLink(AT_FDCWD, name);
    return FileHandle(fd, path);
}

FileHandle openPrivateSubfolder(const FileHandle &parent, const QString &name)
{
    const QByteArray plain = nameOf(name);
    if (::mkdirat(fdOf(parent), plain.constData(), privateFolder) != 0 && errno != EEXIST)
        return {};
    const int fd = ::openat(fdOf(parent), plain.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        tellLinkAsLink(fdOf(parent), plain);
    return FileHandle(fd, parent.path() + u'/' + name);
}

bool makeOwnFolderPrivate(const FileHandle &folder)
{
    struct stat status;
    if (::fstat(fdOf(folder), &status) != 0)
        return false;
    if (status.st_uid != ::geteuid()) {
        errno = EPERM;
        return false;
    }
    return (status.st_mode & 07777) == privateFolder || ::fchmod(fdOf(folder), privateFolder) == 0;
}

FileHandle createFile(const FileHandle &folder, const QString &name, Readers readers, Writes writes)
{
    const int mode = readers == Readers::UserAlone ? privateFile : handedInFile;
    const int flags =
        O_WRONLY | (writes == Writes::Append ? O_APPEND : 0) | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    FileHandle file(::openat(fdOf(folder), nameOf(name).constData(), flags, mode));
    if (file.isOpen() && readers == Readers::FolderGroup)
        (void)::fchmod(fdOf(file), handedInFile); // whatever the student's umask
    return file;
}

FileHandle openFile(const FileHandle &folder, const QString &name, Access access)
{
    const int flags = access == Access::Read ? O_RDONLY : O_RDWR | O_APPEND;
    return FileHandle(
        ::openat(fdOf(folder), nameOf(name).constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
}

std::vector<QString> listNames(const FileHandle &folder, int &error)
{
    std::vector<QString> names;
    const int listing = ::dup(fdOf(folder));
    DIR *dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        error = errno;
        if (listing >= 0)
            ::close(listing);
        return names;
    }
    ::rewinddir(dir); // the copy of the descriptor shares its place with any earlier listing
    error = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(QFile::decodeName(name));
    }
    ::closedir(dir);
    return names;
}

int removeName(const FileHandle &folder, const QString &name)
{
    return ::unlinkat(fdOf(folder), nameOf(name).constData(), 0) == 0 ? 0 : errno;
}

// linkat() never replaces a name, also over NFS; a file server without hard
// links (SMB without its Unix extensions) gets renameat2() with
// RENAME_NOREPLACE.
int nameWithoutReplacing(const FileHandle &folder, const QString &from, const FileHandle &file,
                         const QString &to)
{
    const int dir = fdOf(folder);
    const QByteArray source = nameOf(from), target = nameOf(to);
    if (::linkat(dir, source.constData(), dir, target.constData(), 0) == 0) {
        ::unlinkat(dir, source.constData(), 0);
        return 0;
    }
    const int error = errno;
    // NFS may answer a link request that it repeated with EEXIST, although
    // the first one made the link.
    if (error == EEXIST && sameFile(fdOf(file), dir, target)) {
        ::unlinkat(dir, source.constData(), 0);
        return 0;
    }
    if (error != EPERM && error != EOPNOTSUPP && error != ENOSYS && error != EMLINK)
        return error;
    if (::renameat2(dir, source.constData(), dir, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

int nameReplacing(const FileHandle &folder, const QString &from, const QString &to)
{
    const int dir = fdOf(folder);
    return ::renameat(dir, nameOf(from).constData(), dir, nameOf(to).constData()) == 0 ? 0 : errno;
}

} // namespace zuvela
