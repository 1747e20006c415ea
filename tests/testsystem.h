// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the tests ask of the system they run on, to set up a case or to see
// a promise kept: testsystem_unix.cpp with modes, symbolic links and
// signals, testsystem_win.cpp with DACLs, junctions and process exits.

#include <QString>

#include <cstddef>
#include <utility>

namespace zuvela::test {

bool onWindows();

/// What a test could make: done, or why this system cannot make it (a row to
/// skip), or neither (making it failed: a fault of the test's machine).
struct Made
{
    bool done = false;
    QString cannot;
};

/// Makes `link` a link to `target`. Linux: a symbolic link. Windows: a
/// symbolic link to a file where the account may make one (developer mode),
/// else a junction to the file's folder; a junction to a folder. Either way
/// a reparse point that must be refused, and what is written through it
/// lands beside `target`.
Made makeLink(const QString &target, const QString &link);

/// A named pipe at `path`; Windows keeps its pipes out of the file system.
Made makeNamedPipe(const QString &path);

/// Empty when `path` is the user's alone; else what lets another in. Linux:
/// mode 0600, or 0700 for a folder. Windows: a DACL that grants the user and
/// no one else (the system itself aside).
QString privacyFault(const QString &path);

/// Makes `folder` pass on to what is made in it access for the user alone,
/// as a drop box passes on nothing to other students. Returns why this
/// system cannot show what a new file takes from its folder (empty where it
/// can). Linux: nothing to do, a copy's mode is its own.
QString passOnUserAlone(const QString &folder);

/// Empty when no one but the user and the owner's group may read `path`;
/// else who else may. Linux: mode bits for others. Windows: an entry of the
/// DACL for another than the user or the system.
QString othersMayRead(const QString &path);

/// Takes away everyone's right to read `path`: mode 0000; an empty DACL.
bool makeUnreadable(const QString &path);

/// While it lives, the calling thread meets file modes as an account
/// without privileges does, so that makeUnreadable holds for root too.
/// Linux: CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH out of the thread's
/// effective set, taken back at the end. Windows: nothing to set aside, an
/// empty DACL stops an administrator as well.
class FileModesObeyed
{
public:
    FileModesObeyed();
    ~FileModesObeyed();
    FileModesObeyed(const FileModesObeyed &) = delete;
    FileModesObeyed &operator=(const FileModesObeyed &) = delete;

private:
    bool m_setAside = false;
    unsigned m_effective = 0; // the capabilities to take back
};

/// Takes away the user's right to write into `folder`.
bool makeFolderReadOnly(const QString &folder);

/// Ends this process at once, as SIGKILL does: to QProcess a crash.
[[noreturn]] void killThisProcess();

/// Writes stdout's bytes as they are given: Windows would write a line's end
/// as CR LF.
void useBinaryStandardOutput();

/// The device and the number of the file `path`: another file, another pair.
std::pair<quint64, quint64> fileIdentity(const QString &path);

/// The most memory the process has held, in MB.
long peakMemoryMegabytes();

/// Bytes that malloc has handed out and not had back. Linux: glibc's small
/// and mapped blocks; Windows: the used blocks of the C runtime's heap.
std::size_t heapInUseBytes();

} // namespace zuvela::test
