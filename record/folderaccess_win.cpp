// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder on Windows: its attributes, a reparse point told as a
// link, and the folder opened for adding a file, which checks the folder's
// permissions for this account as a new file in it would (a share's
// permissions too), without writing anything.
#include "record/folderaccess.h"

#include <QDir>

#include <cerrno>

#include <windows.h>

namespace zuvela {

namespace {

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

int errnoFor(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
        return ENOENT;
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_SEM_TIMEOUT:
        return EHOSTUNREACH;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EAGAIN;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    default:
        return EIO;
    }
}

} // namespace

FolderAccess folderAccess(const QString &path)
{
    const QString native = QDir::toNativeSeparators(path);
    int error = 0;
    const DWORD attributes = GetFileAttributesW(wide(native));
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = errnoFor(GetLastError());
    } else if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        error = ELOOP;
    } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = ENOTDIR;
    } else {
        const HANDLE folder = CreateFileW(
            wide(native), FILE_ADD_FILE | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (folder == INVALID_HANDLE_VALUE)
            error = errnoFor(GetLastError());
        else
            CloseHandle(folder);
    }
    return {folderStateFor(error), error};
}

} // namespace zuvela
