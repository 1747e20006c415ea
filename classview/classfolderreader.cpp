// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classfolderreader.h"

#include "record/recordfolder.h"

#include "classview/classviewtext.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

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

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool isRecordName(const QString &name)
{
    return name.endsWith(QLatin1String(".jsonl")) && !name.startsWith(u'.');
}

Descriptor openFolder(const QString &folder)
{
    return Descriptor(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The record names in the folder with what lstat says of each.
std::map<QString, struct stat> listRecords(int folder, int &error)
{
    std::map<QString, struct stat> names;
    const int listing = ::dup(folder);
    DIR *dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        error = errno;
        if (listing >= 0)
            ::close(listing);
        return names;
    }
    error = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        struct stat status {};
        if (isRecordName(name) && ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
            names.emplace(name, status);
    }
    ::closedir(dir);
    return names;
}

} // namespace

std::optional<QByteArray> readRecordFile(int folder, const QString &name, struct stat &status, QString &fault)
{
    // O_NONBLOCK: a named pipe planted under a record's name must not hold the window.
    const Descriptor file(
        ::openat(folder, QFile::encodeName(name).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen()) {
        fault = errorReason(errno);
        return std::nullopt;
    }
    if (::fstat(file.fd(), &status) != 0) {
        fault = errorReason(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        fault = ClassViewText::tr("ふつうのファイルではありません");
        return std::nullopt;
    }
    if (status.st_size > ClassFolderReader::sizeLimit) {
        fault = ClassViewText::tr("大きすぎます（%1 MB まで）").arg(ClassFolderReader::sizeLimit / (1024 * 1024));
        return std::nullopt;
    }
    QByteArray content(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < content.size()) {
        const ssize_t n = ::read(file.fd(), content.data() + got, std::size_t(content.size() - got));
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
    const Descriptor folder = openFolder(m_folder);
    int error = folder.isOpen() ? 0 : errno;
    const std::map<QString, struct stat> listed =
        folder.isOpen() ? listRecords(folder.fd(), error) : std::map<QString, struct stat>();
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
        if (S_ISLNK(status.st_mode)) {
            file.reading.fault = errorReason(ELOOP);
        } else {
            QString reason;
            if (const std::optional<QByteArray> content = readRecordFile(folder.fd(), name, file.status, reason))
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

QStringList ClassFolderReader::regularFiles() const
{
    QStringList names;
    for (const auto &[name, file] : m_files)
        if (S_ISREG(file.status.st_mode))
            names << name;
    return names;
}

std::vector<QByteArray> ClassFolderReader::statementsOf(const CourseResults &course) const
{
    std::vector<QByteArray> statements;
    const Descriptor folder = openFolder(m_folder);
    if (!folder.isOpen())
        return statements;
    for (const QString &name : course.files) {
        struct stat status {};
        QString fault;
        const std::optional<QByteArray> content = readRecordFile(folder.fd(), name, status, fault);
        const AttemptReading reading = content ? readAttempt(*content) : AttemptReading();
        if (!reading.record || reading.record->courseKey != course.key)
            continue;
        for (QByteArray &line : statementLines(*content))
            statements.push_back(std::move(line));
    }
    return statements;
}

} // namespace zuvela
