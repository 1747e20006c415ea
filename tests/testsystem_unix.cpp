// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/testsystem.h"

#include <QFile>

#include <csignal>
#include <linux/capability.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zuvela::test {

bool onWindows()
{
    return false;
}

Made makeLink(const QString &target, const QString &link)
{
    // The reason stays empty even when the link fails, so a name already in use counts as a failed
    // attempt and not as a row to skip.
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
    // Only the nine permission bits are compared, and they must match exactly: a file of mode 0400
    // is reported too, as "mode 0400, not 0600".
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
    // Any one bit for others is enough: 0604 is reported, while 0640 passes.
    if ((status.st_mode & 0007) == 0)
        return {};
    return QStringLiteral("mode %1").arg(status.st_mode & 0777, 4, 8, QChar(u'0'));
}

bool makeUnreadable(const QString &path)
{
    return QFile::setPermissions(path, {});
}

// capset acts on the calling thread alone; lowering the effective set is
// always allowed, and raising it again within the permitted set.
FileModesObeyed::FileModesObeyed()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 spreads the capabilities over two 32-bit words; both of those used here have
    // numbers below 32, so they sit in data[0].
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return;
    constexpr unsigned overrides = 1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH;
    // Remembers only what the thread really held, so the destructor raises nothing new. For an
    // ordinary account this is 0 and the set is left alone.
    m_effective = data[0].effective & overrides;
    if (m_effective == 0)
        return;
    data[0].effective &= ~overrides;
    m_setAside = ::syscall(SYS_capset, &header, data) == 0;
}

FileModesObeyed::~FileModesObeyed()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (!m_setAside || ::syscall(SYS_capget, &header, data) != 0)
        return;
    // Added to a set read afresh, so other changes made to it in the meantime survive.
    data[0].effective |= m_effective;
    ::syscall(SYS_capset, &header, data);
}

bool makeFolderReadOnly(const QString &folder)
{
    // Comes to mode 0500: without the execute bit the folder could not even be entered.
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
    // Zeroed first, so a path without a status yields the pair 0, 0.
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
    // Linux counts ru_maxrss in kilobytes; the division rounds down.
    return usage.ru_maxrss / 1024;
}

std::size_t heapInUseBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd; // the small blocks and the mapped ones
}

} // namespace zuvela::test
