// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/networkfolder.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace zuvela {

// \\server\share\... names a share itself; a drive letter is a share when
// it is mapped to one (Z:\ for \\server\share).
bool isNetworkFolder(const QString &path)
{
    const QString native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (native.startsWith(QLatin1String("\\\\?\\UNC\\")))
        return true;
    const QString local = native.startsWith(QLatin1String("\\\\?\\")) ? native.mid(4) : native;
    if (local.startsWith(QLatin1String("\\\\")))
        return true;
    if (local.size() < 2 || local.at(1) != u':')
        return false;
    const QString root = local.left(2) + u'\\';
    return GetDriveTypeW(reinterpret_cast<const wchar_t *>(root.utf16())) == DRIVE_REMOTE;
}

} // namespace zuvela
