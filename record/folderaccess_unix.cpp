// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder on Linux: its status, a link told as a link, and the
// kernel's own check of the account's rights to add a name (write and
// search), as a drop box of mode 3733 grants them to its group.
#include "record/folderaccess.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvela {

FolderAccess folderAccess(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    int error = 0;
    if (::lstat(name.constData(), &status) != 0)
        error = errno;
    else if (S_ISLNK(status.st_mode))
        error = ELOOP;
    else if (!S_ISDIR(status.st_mode))
        error = ENOTDIR;
    else if (::faccessat(AT_FDCWD, name.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        error = errno;
    return {folderStateFor(error), error};
}

} // namespace zuvela
