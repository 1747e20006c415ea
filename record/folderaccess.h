// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a class folder takes the attempts handed in to it: whether it is
// there, a folder of its own (no link, as the hand-in refuses one) and open
// to this account for new files, a drop box included, which the account may
// write into but not list. folderaccess_unix.cpp asks the kernel with the
// account's own rights; folderaccess_win.cpp opens the folder for adding a
// file, which checks its permissions as a new file would. Neither writes a
// thing. A failure is an errno on both systems (a Windows error becomes the
// errno nearest to it), told to the student in her own words by errorWords:
// never the C library's English.

#include <QString>

#include <functional>

class QObject;

namespace zuvela {

struct FolderAccess
{
    enum class State {
        Writable,
        Missing,     // nothing under the name, or a part of the path missing
        NotAFolder,  // a file, or a link (ELOOP)
        NotWritable, // there, but this account may not add a file
        Unreachable, // any other failure: the server, the disk
    };
    State state = State::Unreachable;
    int error = 0; // the errno behind a state other than Writable

    bool operator==(const FolderAccess &) const = default;
};

/// Looks at the folder `path` (absolute); may wait as long as its file server does.
FolderAccess folderAccess(const QString &path);

/// The state an errno stands for, on the system it came from.
FolderAccess::State folderStateFor(int error);

/// Why a folder or file could not be used, in the student's words, for an
/// errno of the system the program runs on.
QString errorWords(int error);

/// Looks at `path` on a thread of its own, so that a file server that does
/// not answer never holds the window, and hands the result to `done` on
/// `receiver`'s thread, from its event loop; never once `receiver` is gone.
void lookAtFolderLater(QObject *receiver, const QString &path, std::function<void(FolderAccess)> done);

} // namespace zuvela
