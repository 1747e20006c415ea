// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells when a class folder changes, by the file system's notification: the
// folder for files that come and go (a copy handed in again replaces its
// file by a rename, which the folder's notice tells), and each record file
// for lines appended to it. Notices that come close together are told once.
// On a local folder a change is told within the coalescing time (0.2 s). On
// a file server the notification sees only this machine's writes, so the
// folder is looked at every safety interval besides (the class view: 3 s),
// and the server's own caching adds its delay: an SMB mount keeps names
// and sizes 1 s by default (actimeo), NFS a folder's up to 30 s (acdirmin)
// unless the school mounts it with less.

#include "classview/networkfolder.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace zuvela {

class FolderWatch : public QObject
{
    Q_OBJECT

public:
    /// Notices within `coalesceMs` of the first are told with it.
    explicit FolderWatch(QObject *parent = nullptr, int coalesceMs = 200);

    /// Watches `folder` and, in it, the files `names`; an empty folder watches nothing.
    void watch(const QString &folder, const QStringList &names);
    QStringList watchedFiles() const { return m_watcher.files(); }

    /// A folder on a file server (NFS, SMB, a Windows share) tells nothing of
    /// what other machines write: such a folder (isNetworkFolder) is also
    /// looked at every `ms`.
    void setSafetyInterval(int ms) { m_safetyMs = ms; }
    /// Whether the folder watched is looked at so, besides its notices.
    bool looksAtIntervals() const { return m_safety.isActive(); }

signals:
    void changed();

private:
    void notice();

    QFileSystemWatcher m_watcher;
    QTimer m_coalesce;
    QTimer m_safety;
    QString m_folder;
    int m_safetyMs = 3'000;
};

} // namespace zuvela
