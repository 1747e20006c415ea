// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/networkfolder.h"

#include <QFile>

#include <sys/vfs.h>

namespace zuvela {

bool isNetworkFolder(const QString &path)
{
    struct statfs fs
    {
    };
    if (::statfs(QFile::encodeName(path).constData(), &fs) != 0)
        return false;
    // NFS, SMB, CIFS, SMB2, FUSE (sshfs, GlusterFS), Coda, AFS, 9P, Ceph, Lustre.
    constexpr unsigned long remote[] = {0x6969,     0x517B,     0xFF534D42, 0xFE534D42, 0x65735546,
                                        0x73757245, 0x5346414F, 0x01021997, 0x00C36400, 0x0BD00BD0};
    for (unsigned long type : remote)
        if ((unsigned long)(fs.f_type) == type)
            return true;
    return false;
}

} // namespace zuvela
