// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class folder a course names in `results`: a path that means the same
// folder on every machine of the class, whatever folder the program starts
// in. Linux names it from / or from the home (~/); Windows from a drive
// (Z:\2年1組, mapped to the school's share), from a share itself
// (\\server\share\2年1組) or from the home, with \ or / between the names.

#include <QString>

namespace zuvela {

enum class PathStyle { Posix, Windows };

/// The style of the system the program runs on, as Qt's separator tells it.
PathStyle nativePathStyle();

enum class ResultsFolderCheck {
    Accepted,
    NotAFolderPath, // relative, another account's home (~teacher), a drive's own current folder (Z:x), ...
    Trick, // control characters, or "." or ".." for a folder, which would let a folder stand for another
};

ResultsFolderCheck checkResultsFolder(const QString &path, PathStyle style);

} // namespace zuvela
