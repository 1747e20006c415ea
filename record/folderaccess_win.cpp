// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder on Windows: its attributes, a reparse point told as a
// link, and the folder opened for adding a file, which checks the folder's
// permissions for this account as a new file in it would (a share's
// permissions too), without writing anything.
#include "record/folderaccess.h"
#include "record/windowserror_win.h"

#include <QDir>

#include <cerrno>

#include <windows.h>

namespace zuvela {

namespace {

// As the record's files tell them, except what a look at a folder tells
// apart: a server that does not answer, and a folder another program holds.
int folderErrnoFor(DWORD error)
{
    switch (error) {
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_SEM_TIMEOUT:
        return EHOSTUNREACH;
    case ERROR_SHARING_VIOLATION:
        return EAGAIN;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return windows::errnoFor(error);
    }
}

} // namespace

FolderAccess folderAccess(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    int error = 0;
    const DWORD attributes = GetFileAttributesW(windows::wide(native));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = folderErrnoFor(GetLastError());
    } else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        error = ELOOP;
    } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = ENOTDIR;
    } else {
        const HANDLE folder = CreateFileW(
            windows::wide(native), FILE_ADD_FILE | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (folder == INVALID_HANDLE_VALUE)
            error = folderErrnoFor(GetLastError());
        else
            CloseHandle(folder);
    }
    return {folderStateFor(error), error};
}

} // namespace zuvela
