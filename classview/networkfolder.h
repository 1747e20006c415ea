// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a folder lies on another machine: the file system's notification
// does not see what other machines write there. networkfolder_unix.cpp asks
// the file system's type, networkfolder_win.cpp the drive's.

#include <QString>

namespace zuvela {

/// Whether `path` lies on a file system of another machine: on Linux NFS,
/// SMB, a FUSE mount such as sshfs, ...; on Windows a share named by its
/// server (\\server\share\...) or a mapped network drive.
bool isNetworkFolder(const QString &path);

} // namespace zuvela
