// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/folderwatch.h"

#include <QDir>

#include <set>

namespace zuvela {

FolderWatch::FolderWatch(QObject *parent, int coalesceMs) : QObject(parent)
{
    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(coalesceMs);
    connect(&m_coalesce, &QTimer::timeout, this, &FolderWatch::changed);
    connect(&m_safety, &QTimer::timeout, this, &FolderWatch::changed);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::notice);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FolderWatch::notice);
}

// The first notice starts the timer and later ones join it, so that a file
// appended to without a pause is still read every so often.
void FolderWatch::notice()
{
    if (!m_coalesce.isActive())
        m_coalesce.start();
}

void FolderWatch::watch(const QString &folder, const QStringList &names)
{
    if (folder != m_folder) {
        if (!m_watcher.directories().isEmpty())
            m_watcher.removePaths(m_watcher.directories());
        if (!m_watcher.files().isEmpty())
            m_watcher.removePaths(m_watcher.files());
        m_folder = folder;
        if (!folder.isEmpty())
            m_watcher.addPath(folder);
        if (!folder.isEmpty() && isNetworkFolder(folder))
            m_safety.start(m_safetyMs);
        else
            m_safety.stop();
    }
    if (m_folder.isEmpty())
        return;
    // A folder given up (removed, then made again) is taken up again.
    if (m_watcher.directories().isEmpty())
        m_watcher.addPath(m_folder);
    const QDir dir(m_folder);
    std::set<QString> wanted;
    for (const QString &name : names)
        wanted.insert(dir.filePath(name));
    QStringList gone, added;
    for (const QString &path : m_watcher.files())
        if (!wanted.erase(path))
            gone << path;
    for (const QString &path : wanted)
        added << path;
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    if (!added.isEmpty())
        m_watcher.addPaths(added);
}

} // namespace zuvela
