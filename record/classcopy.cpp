// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/classcopy.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvela {

namespace {

/// The teacher reads the copies through the folder's group (a drop box made
/// setgid to the teachers' group); other students cannot.
constexpr int handedInFile = 0640;
/// Names to try before giving up: each differs in 32 random bits, so a second
/// try is already rare.
constexpr int namesToTry = 16;

// The folder is named by the teacher and shared with the class: a symbolic
// link put in its place is refused, not followed. A drop box that students may
// write to but not list cannot be opened for reading; it is held by its path.
Descriptor openClassFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    Descriptor folder(::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen() && errno == EACCES)
        folder = Descriptor(::open(name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return folder;
}

int writeAll(int fd, const QByteArray &bytes, WriteCall write)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        done += n;
    }
    return 0;
}

struct Temporary
{
    Descriptor fd;
    QByteArray name;
    QString stem; // the copy's own name, tried first
};

// Hidden while it is written, so that a teacher's tools see whole copies only.
Temporary createTemporary(int folder, const ClassCopy &copy, const RandomCall &random)
{
    for (int attempt = 0; attempt < namesToTry; ++attempt) {
        Temporary temporary;
        temporary.stem = classCopyName(copy.login, copy.start, random());
        temporary.name = QFile::encodeName(u'.' + temporary.stem + QStringLiteral(".part"));
        temporary.fd =
            Descriptor(::openat(folder, temporary.name.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, handedInFile));
        if (temporary.fd.isOpen()) {
            (void)::fchmod(temporary.fd.fd(), handedInFile); // whatever the student's umask
            return temporary;
        }
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}

bool sameFile(int fd, int folder, const QByteArray &name)
{
    struct stat mine, there;
    return ::fstat(fd, &mine) == 0 && ::fstatat(folder, name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
           mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

// Gives the temporary file `name` unless that name exists: 0, EEXIST, or the
// errno of another failure. linkat() never replaces a name, also over NFS; a
// file server without hard links (SMB without its Unix extensions) gets
// renameat2() with RENAME_NOREPLACE.
int giveName(int folder, const Temporary &temporary, const QByteArray &name)
{
    if (::linkat(folder, temporary.name.constData(), folder, name.constData(), 0) == 0) {
        ::unlinkat(folder, temporary.name.constData(), 0);
        return 0;
    }
    const int error = errno;
    // NFS may answer a link request that it repeated with EEXIST, although
    // the first one made the link.
    if (error == EEXIST && sameFile(temporary.fd.fd(), folder, name)) {
        ::unlinkat(folder, temporary.name.constData(), 0);
        return 0;
    }
    if (error != EPERM && error != EOPNOTSUPP && error != ENOSYS && error != EMLINK)
        return error;
    if (::renameat2(folder, temporary.name.constData(), folder, name.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    return errno;
}

// The new name lasts as long as the copy; a drop box held by its path cannot
// be flushed, and its file server keeps its names at once.
int syncFolder(int folder)
{
    if (::fsync(folder) == 0 || errno == EBADF || errno == EINVAL)
        return 0;
    return errno;
}

} // namespace

QString classFolderPath(const QString &written, const QString &home)
{
    if (written.startsWith(QLatin1String("~/")))
        return home + written.mid(1);
    return written;
}

QString classCopyName(const QString &login, const QDateTime &start, quint32 random)
{
    QString plain = login.isEmpty() ? QStringLiteral("student") : login;
    for (QChar &c : plain) {
        const bool keep = c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'.' || c == u'_' || c == u'-');
        if (!keep)
            c = u'_';
    }
    return QStringLiteral("%1-%2-%3.jsonl")
        .arg(plain, start.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")))
        .arg(random, 8, 16, QChar(u'0'));
}

int copyToClassFolder(const ClassCopy &copy, WriteCall write, const RandomCall &random)
{
    const Descriptor folder = openClassFolder(copy.folder);
    if (!folder.isOpen())
        return errno;
    const Temporary temporary = createTemporary(folder.fd(), copy, random);
    if (!temporary.fd.isOpen())
        return errno;
    int error = writeAll(temporary.fd.fd(), copy.content, write);
    if (error == 0 && ::fsync(temporary.fd.fd()) != 0)
        error = errno;
    for (int attempt = 0; error == 0 && attempt < namesToTry; ++attempt) {
        const QString name = attempt == 0 ? temporary.stem : classCopyName(copy.login, copy.start, random());
        const int named = giveName(folder.fd(), temporary, QFile::encodeName(name));
        if (named == 0)
            return syncFolder(folder.fd());
        if (named != EEXIST)
            error = named;
    }
    ::unlinkat(folder.fd(), temporary.name.constData(), 0);
    return error != 0 ? error : EEXIST;
}

} // namespace zuvela
