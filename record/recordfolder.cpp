// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/recordfolder.h"

#include "record/repair.h"
#include "record/statements.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

namespace zuvela {

namespace {

/// How much of a file's beginning and end the repair reads: many statements.
constexpr qint64 repairWindow = 64 * 1024;

QByteArray readFrom(const FileHandle &file, qint64 offset, qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const qint64 n = readAt(file, offset + done, bytes.data() + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

/// The endings that a mark of unwritten statements gives: the disk full, another failure.
constexpr QLatin1StringView unwrittenEndings[] = {QLatin1StringView("disk-full"),
                                                  QLatin1StringView("write-failed")};

/// The ending that a mark beside the record gives, or none.
QString markedEnding(const FileHandle &folder, const QString &name)
{
    for (const QLatin1StringView ending : unwrittenEndings) {
        FileStatus status;
        if (statusOf(folder, unwrittenMarkName(name, ending), status) &&
            status.kind == FileStatus::Kind::Regular)
            return ending;
    }
    return {};
}

void removeMarks(const FileHandle &folder, const QString &name)
{
    for (const QLatin1StringView ending : unwrittenEndings)
        removeName(folder, unwrittenMarkName(name, ending));
}

/// The record a mark of unwritten statements is beside, or none.
QString markedRecord(const QString &name)
{
    for (const QLatin1StringView ending : unwrittenEndings) {
        const QString suffix = QLatin1Char('.') + QString(ending);
        if (name.endsWith(suffix))
            return name.chopped(suffix.size());
    }
    return {};
}

void repairFile(const FileHandle &folder, const QString &name)
{
    const FileHandle file = openFile(folder, name, Access::ReadAndAppend);
    FileStatus status;
    if (!file.isOpen() || !statusOf(file, status) || status.kind != FileStatus::Kind::Regular ||
        !isUsersOwn(file))
        return;
    if (!tryLockFile(file, Lock::Exclusive)) // an attempt still running
        return;
    const qint64 size = status.size;
    const QByteArray head = readFrom(file, 0, std::min(size, repairWindow));
    const QByteArray tail = size <= repairWindow ? head : readFrom(file, size - repairWindow, repairWindow);
    const RepairPlan plan = planRepair(head, tail, size, markedEnding(folder, name));
    switch (plan.action) {
    case RepairPlan::Action::Keep:
        removeMarks(folder, name);
        return;
    case RepairPlan::Action::Remove:
        removeName(folder, name);
        removeMarks(folder, name);
        return;
    case RepairPlan::Action::Close:
        break;
    }
    if (!truncateFile(file, plan.keepBytes))
        return;
    // Timed when the program last wrote: as near to its end as the record can tell.
    if (!plan.ending.isEmpty() &&
        appendWholeLine(file,
                        recordLine(closingStatement(plan.first, plan.last, plan.ending, status.modified,
                                                    QUuid::createUuid())),
                        systemWrite, plan.keepBytes) != 0)
        return; // the disk still full: the mark stays for the next start
    if (syncFile(file) == 0)
        removeMarks(folder, name);
}

} // namespace

FileHandle openRecordFolder(const QString &dataHome)
{
    if (!makeFolders(dataHome))
        return {};
    const FileHandle home = openFolder(dataHome);
    if (!home.isOpen())
        return {};
    const FileHandle program = openPrivateSubfolder(home, QStringLiteral("zuvela"));
    if (!program.isOpen())
        return {};
    FileHandle records = openPrivateSubfolder(program, QStringLiteral("records"));
    if (!records.isOpen() || !makeOwnFolderPrivate(records))
        return {};
    return records;
}

// A link in the place of records/ counts as there: openRecordFolder refuses it.
FileHandle openExistingRecordFolder(const QString &dataHome)
{
    const QFileInfo records(dataHome + QStringLiteral("/zuvela/records"));
    if (!records.exists() && !records.isSymLink())
        return {};
    return openRecordFolder(dataHome);
}

int appendWholeLine(const FileHandle &file, const QByteArray &line, WriteCall write, qint64 sizeBefore)
{
    if (!file.isOpen())
        return EBADF;
    qint64 written;
    do {
        written = write(file, line.constData(), line.size());
    } while (written < 0 && errno == EINTR);
    if (written == line.size())
        return 0;
    const int error = written < 0 ? errno : ENOSPC;
    if (written > 0) // never half a line: what was written of it goes
        (void)truncateFile(file, sizeBefore);
    return error;
}

QString unwrittenEnding(int error)
{
    return meansDiskFull(error) ? unwrittenEndings[0] : unwrittenEndings[1];
}

QString unwrittenMarkName(const QString &recordName, const QString &ending)
{
    return recordName + u'.' + ending;
}

int RecordFile::append(const QByteArray &line)
{
    const int error = appendWholeLine(m_file, line, m_write, m_size);
    if (error == 0) {
        m_size += line.size();
        return 0;
    }
    FileStatus status;
    if (m_file.isOpen() && (!statusOf(m_file, status) || status.size != m_size))
        close();
    return error;
}

int RecordFile::sync()
{
    return isOpen() ? syncFile(m_file) : EBADF;
}

RecordFile createRecordFile(const FileHandle &folder, const QDateTime &start, WriteCall write)
{
    const QString time = start.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name = QStringLiteral("%1-%2.jsonl")
                                 .arg(time)
                                 .arg(QRandomGenerator::system()->generate(), 8, 16, QChar(u'0'));
        FileHandle file = createFile(folder, name, Readers::UserAlone, Writes::Append);
        if (!file.isOpen()) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        // Another program's repair may hold the new, empty file for a moment,
        // and remove it: then the name is made again.
        FileStatus status;
        if (!lockFile(file) || !statusOf(file, status))
            return {};
        if (status.links == 0)
            continue;
        syncFolder(folder); // the new name lasts as long as what is written in it
        return RecordFile(std::move(file), write, name);
    }
    errno = EEXIST;
    return {};
}

void repairRecords(const FileHandle &folder)
{
    int error = 0;
    for (const QString &name : listNames(folder, error)) {
        if (name.startsWith(u'.'))
            continue;
        if (name.endsWith(QLatin1String(".jsonl"))) {
            repairFile(folder, name);
            continue;
        }
        // A mark whose record is gone (removed by hand) has nothing to tell.
        FileStatus status;
        if (const QString record = markedRecord(name);
            !record.isEmpty() && !statusOf(folder, record, status) && errno == ENOENT)
            removeName(folder, name);
    }
}

} // namespace zuvela
