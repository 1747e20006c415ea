// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/filestamp.h"

#include "practice/coursefile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace zuvela {

// Asks the file system only and never opens the file. An absent file keeps the defaults: size -1,
// no times and no digest.
FileStamp FileStamp::look(const QString &path)
{
    const QFileInfo info(path);
    FileStamp stamp;
    stamp.exists = info.exists();
    if (!stamp.exists)
        return stamp;
    stamp.size = info.size();
    stamp.modified = info.lastModified();
    stamp.statusChanged = info.metadataChangeTime();
    return stamp;
}

FileStamp FileStamp::read(const QString &path)
{
    // Taken before the file is opened: if another program writes during the reading, the stamp
    // keeps the older times and a later look can tell the difference.
    const FileStamp stamp = look(path);
    // A named pipe or a device is not opened: it could wait for ever.
    if (!stamp.exists || !QFileInfo(path).isFile())
        return stamp;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return stamp;
    // One byte beyond the limit is enough to tell a file that is too large from one that just
    // fits, without reading the rest.
    const QByteArray bytes = file.read(maxCourseFileBytes + 1);
    if (bytes.size() > maxCourseFileBytes || file.error() != QFileDevice::NoError)
        return stamp;
    return stamp.withContent(bytes);
}

FileStamp FileStamp::withContent(const QByteArray &bytes) const
{
    FileStamp stamp = *this;
    stamp.digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return stamp;
}

bool FileStamp::looksLike(const FileStamp &other) const
{
    if (!exists || !other.exists)
        return exists == other.exists;
    return size == other.size && modified == other.modified && statusChanged == other.statusChanged;
}

bool FileStamp::holdsSameAs(const FileStamp &other) const
{
    if (!exists || !other.exists)
        return exists == other.exists;
    // An empty digest means unread, so two unread files must not count as equal.
    return !digest.isEmpty() && digest == other.digest;
}

} // namespace zuvela
