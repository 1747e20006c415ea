// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The record files of a class folder, read and kept: each refresh lists the
// folder again and reads only the files that are new or have changed (size,
// time or inode), so that a folder that students write into is cheap to
// follow. Students can write into the folder, so nothing here follows a
// link, opens what is not a regular file or reads more than a limit.

#include "classview/classresults.h"
#include "record/systemfiles.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace zuvela {

class ClassFolderReader
{
public:
    explicit ClassFolderReader(QString folder);

    const QString &folder() const { return m_folder; }
    /// Lists the folder and reads what changed; whether anything did.
    bool refresh();
    /// Every record file (*.jsonl, not hidden) as read, by name.
    std::vector<RecordFileReading> files() const;
    /// The names of the files among them that could be opened: those worth
    /// watching. The notification cannot watch a file the user may not read
    /// (asking only makes a warning, at every refresh); the folder's own
    /// notice tells when such a file's permissions change.
    QStringList openedFiles() const;
    /// Why the folder itself cannot be listed; empty when it can.
    const QString &folderFault() const { return m_folderFault; }
    /// The statements of `course`'s files, as written, read again now.
    std::vector<QByteArray> statementsOf(const CourseResults &course) const;

    /// The largest record file read; no attempt comes near it.
    static constexpr qint64 sizeLimit = 64 * 1024 * 1024;

private:
    struct Kept
    {
        FileStatus status;
        AttemptReading reading;
        bool opened = false;
    };
    QString m_folder;
    QString m_folderFault;
    std::map<QString, Kept> m_files;
};

/// A file's content read through the folder held as `folder`: never a link,
/// a named pipe or a device, at most sizeLimit bytes. Sets `status` from the
/// opened file; on failure returns nothing with the reason in `fault`.
/// `opened`, where given, tells whether the file could be opened at all.
std::optional<QByteArray> readRecordFile(const FileHandle &folder, const QString &name, FileStatus &status,
                                         QString &fault, bool *opened = nullptr);

} // namespace zuvela
