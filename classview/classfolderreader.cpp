// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classfolderreader.h"

#include "classview/classviewtext.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>

namespace zuvela {

namespace {

QString errorReason(int error)
{
    if (error == EACCES || error == EPERM)
        return ClassViewText::tr("読む権限がありません");
    if (error == ELOOP)
        return ClassViewText::tr("シンボリックリンクなので読みません");
    return ClassViewText::tr("読めません（%1）").arg(QString::fromLocal8Bit(std::strerror(error)));
}

bool sameFile(const FileStatus &a, const FileStatus &b)
{
    return a.version == b.version && a.size == b.size;
}

bool isRecordName(const QString &name)
{
    return name.endsWith(QLatin1String(".jsonl")) && !name.startsWith(u'.');
}

// The record names in the folder with the status of each, a link told as one.
std::map<QString, FileStatus> listRecords(const FileHandle &folder, int &error)
{
    std::map<QString, FileStatus> names;
    for (const QString &name : listNames(folder, error)) {
        FileStatus status;
        if (isRecordName(name) && statusOf(folder, name, status))
            names.emplace(name, status);
    }
    return names;
}

} // namespace

std::optional<QByteArray> readRecordFile(const FileHandle &folder, const QString &name, FileStatus &status,
                                         QString &fault, bool *opened)
{
    // Opened for reading only, which never waits: a named pipe planted under a
    // record's name must not hold the window.
    const FileHandle file = openFile(folder, name, Access::Read);
    if (opened)
        *opened = file.isOpen();
    if (!file.isOpen()) {
        fault = errorReason(errno);
        return std::nullopt;
    }
    if (!statusOf(file, status)) {
        fault = errorReason(errno);
        return std::nullopt;
    }
    if (status.kind != FileStatus::Kind::Regular) {
        fault = ClassViewText::tr("ふつうのファイルではありません");
        return std::nullopt;
    }
    if (status.size > ClassFolderReader::sizeLimit) {
        fault = ClassViewText::tr("大きすぎます（%1 MB まで）").arg(ClassFolderReader::sizeLimit / (1024 * 1024));
        return std::nullopt;
    }
    QByteArray content(qsizetype(status.size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < content.size()) {
        const qint64 n = readSome(file, content.data() + got, content.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fault = errorReason(errno);
            return std::nullopt;
        }
        if (n == 0)
            break; // cut shorter meanwhile: what was read is what there is
        got += n;
    }
    content.truncate(got);
    return content;
}

ClassFolderReader::ClassFolderReader(QString folder) : m_folder(std::move(folder)) {}

bool ClassFolderReader::refresh()
{
    const FileHandle folder = openFolder(m_folder);
    int error = folder.isOpen() ? 0 : errno;
    const std::map<QString, FileStatus> listed =
        folder.isOpen() ? listRecords(folder, error) : std::map<QString, FileStatus>();
    const QString fault = error ? errorReason(error) : QString();
    bool changed = fault != m_folderFault;
    m_folderFault = fault;

    std::map<QString, Kept> kept;
    for (const auto &[name, status] : listed) {
        if (const auto old = m_files.find(name); old != m_files.end() && sameFile(old->second.status, status)) {
            kept.emplace(name, std::move(old->second));
            continue;
        }
        changed = true;
        Kept file{status, {}};
        if (status.kind == FileStatus::Kind::Link) {
            file.reading.fault = errorReason(ELOOP);
        } else {
            QString reason;
            if (const std::optional<QByteArray> content =
                    readRecordFile(folder, name, file.status, reason, &file.opened))
                file.reading = readAttempt(*content);
            else
                file.reading.fault = reason;
        }
        kept.emplace(name, std::move(file));
    }
    changed = changed || kept.size() != m_files.size();
    m_files = std::move(kept);
    return changed;
}

std::vector<RecordFileReading> ClassFolderReader::files() const
{
    std::vector<RecordFileReading> files;
    files.reserve(m_files.size());
    for (const auto &[name, file] : m_files)
        files.push_back({name, file.reading});
    return files;
}

QStringList ClassFolderReader::openedFiles() const
{
    QStringList names;
    for (const auto &[name, file] : m_files)
        if (file.opened && file.status.kind == FileStatus::Kind::Regular)
            names << name;
    return names;
}

std::vector<QByteArray> ClassFolderReader::statementsOf(const CourseResults &course) const
{
    std::vector<QByteArray> statements;
    const FileHandle folder = openFolder(m_folder);
    if (!folder.isOpen())
        return statements;
    for (const QString &name : course.files) {
        FileStatus status;
        QString fault;
        const std::optional<QByteArray> content = readRecordFile(folder, name, status, fault);
        const AttemptReading reading = content ? readAttempt(*content) : AttemptReading();
        if (!reading.record || reading.record->courseKey != course.key)
            continue;
        for (QByteArray &line : statementLines(*content))
            statements.push_back(std::move(line));
    }
    return statements;
}

} // namespace zuvela
