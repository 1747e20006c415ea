// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordfolder.h"

#include "record/repair.h"
#include "record/statements.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvela {

namespace {

constexpr int privateFolder = 0700;
constexpr int privateFile = 0600;
/// How much of a file's beginning and end the repair reads: many statements.
constexpr qint64 repairWindow = 64 * 1024;

// The data home is the user's to place where they like, even behind a link;
// only its parents that are missing are made, private.
bool makeFolders(const QByteArray &path)
{
    if (path.isEmpty() || ::mkdir(path.constData(), privateFolder) == 0 || errno == EEXIST)
        return true;
    if (errno != ENOENT)
        return false;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash <= 0 || !makeFolders(path.left(slash)))
        return false;
    return ::mkdir(path.constData(), privateFolder) == 0 || errno == EEXIST;
}

Descriptor openSubfolder(int parent, const char *name)
{
    if (::mkdirat(parent, name, privateFolder) != 0 && errno != EEXIST)
        return {};
    return Descriptor(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

QByteArray readAt(int fd, qint64 offset, qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, std::size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

void repairFile(int folder, const char *name)
{
    const Descriptor file(::openat(folder, name, O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status;
    if (!file.isOpen() || ::fstat(file.fd(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::geteuid())
        return;
    if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0) // an attempt still running
        return;
    const qint64 size = status.st_size;
    const QByteArray head = readAt(file.fd(), 0, std::min(size, repairWindow));
    const QByteArray tail =
        size <= repairWindow ? head : readAt(file.fd(), size - repairWindow, repairWindow);
    const RepairPlan plan = planRepair(head, tail, size);
    switch (plan.action) {
    case RepairPlan::Action::Keep:
        return;
    case RepairPlan::Action::Remove:
        ::unlinkat(folder, name, 0);
        return;
    case RepairPlan::Action::Close:
        break;
    }
    if (::ftruncate(file.fd(), off_t(plan.keepBytes)) != 0)
        return;
    if (!plan.ending.isEmpty()) {
        // When the program last wrote: as near to its end as the record can tell.
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(
            qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000, Qt::UTC);
        RecordFile record(Descriptor(::dup(file.fd())), ::write);
        record.append(
            recordLine(closingStatement(plan.first, plan.last, plan.ending, at, QUuid::createUuid())));
    }
    ::fsync(file.fd());
}

} // namespace

Descriptor &Descriptor::operator=(Descriptor &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Descriptor openRecordFolder(const QString &dataHome)
{
    const QByteArray home = QFile::encodeName(dataHome);
    if (!makeFolders(home))
        return {};
    const Descriptor homeFolder(::open(home.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!homeFolder.isOpen())
        return {};
    const Descriptor program = openSubfolder(homeFolder.fd(), "zuvela");
    if (!program.isOpen())
        return {};
    Descriptor records = openSubfolder(program.fd(), "records");
    struct stat status;
    if (!records.isOpen() || ::fstat(records.fd(), &status) != 0)
        return {};
    if (status.st_uid != ::geteuid()) {
        errno = EPERM;
        return {};
    }
    if ((status.st_mode & 07777) != privateFolder && ::fchmod(records.fd(), privateFolder) != 0)
        return {};
    return records;
}

Descriptor openExistingRecordFolder(const QString &dataHome)
{
    struct stat status;
    const QByteArray records = QFile::encodeName(dataHome + QStringLiteral("/zuvela/records"));
    if (::lstat(records.constData(), &status) != 0)
        return {};
    return openRecordFolder(dataHome);
}

int RecordFile::append(const QByteArray &line)
{
    if (!isOpen())
        return EBADF;
    ssize_t written;
    do {
        written = m_write(m_fd.fd(), line.constData(), std::size_t(line.size()));
    } while (written < 0 && errno == EINTR);
    if (written == line.size()) {
        m_size += written;
        return 0;
    }
    const int error = written < 0 ? errno : ENOSPC;
    if (written > 0) // never half a line: what was written of it goes
        (void)::ftruncate(m_fd.fd(), m_size);
    return error;
}

int RecordFile::sync()
{
    if (!isOpen())
        return EBADF;
    return ::fsync(m_fd.fd()) == 0 ? 0 : errno;
}

RecordFile createRecordFile(int folder, const QDateTime &start, WriteCall write)
{
    const QString time = start.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name = QStringLiteral("%1-%2.jsonl")
                                 .arg(time)
                                 .arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0'));
        Descriptor fd(::openat(folder, QFile::encodeName(name).constData(),
                               O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, privateFile));
        if (!fd.isOpen()) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        // Another program's repair may hold the new, empty file for a moment,
        // and remove it: then the name is made again.
        struct stat status;
        if (::flock(fd.fd(), LOCK_EX) != 0 || ::fstat(fd.fd(), &status) != 0)
            return {};
        if (status.st_nlink == 0)
            continue;
        ::fsync(folder); // the new name lasts as long as what is written in it
        return RecordFile(std::move(fd), write, QFile::encodeName(name));
    }
    errno = EEXIST;
    return {};
}

void repairRecords(int folder)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!entries) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name.endsWith(".jsonl") && !name.startsWith('.'))
            repairFile(folder, entry->d_name);
    }
    ::closedir(entries);
}

} // namespace zuvela
