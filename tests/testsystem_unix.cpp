// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsystem.h"

#include <QFile>

#include <csignal>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvela::test {

bool onWindows()
{
    return false;
}

Made makeLink(const QString &target, const QString &link)
{
    return {QFile::link(target, link), {}};
}

Made makeNamedPipe(const QString &path)
{
    return {::mkfifo(QFile::encodeName(path).constData(), 0600) == 0, {}};
}

QString privacyFault(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("no status");
    const unsigned expected = S_ISDIR(status.st_mode) ? 0700 : 0600;
    if ((status.st_mode & 0777) == expected)
        return {};
    return QStringLiteral("mode %1, not %2")
        .arg(status.st_mode & 0777, 4, 8, QChar(u'0'))
        .arg(expected, 4, 8, QChar(u'0'));
}

QString passOnUserAlone(const QString &)
{
    return {};
}

QString othersMayRead(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("no status");
    if ((status.st_mode & 0007) == 0)
        return {};
    return QStringLiteral("mode %1").arg(status.st_mode & 0777, 4, 8, QChar(u'0'));
}

bool makeUnreadable(const QString &path)
{
    return QFile::setPermissions(path, {});
}

bool makeFolderReadOnly(const QString &folder)
{
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
}

void killThisProcess()
{
    ::kill(::getpid(), SIGKILL);
    for (;;)
        ::pause();
}

void useBinaryStandardOutput() {}

std::pair<quint64, quint64> fileIdentity(const QString &path)
{
    struct stat status
    {
    };
    ::stat(QFile::encodeName(path).constData(), &status);
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

long peakMemoryMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

std::size_t heapInUseBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd; // the small blocks and the mapped ones
}

} // namespace zuvela::test
