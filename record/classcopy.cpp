// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/classcopy.h"

#include <QDir>

#include <cerrno>
#include <chrono>
#include <thread>

namespace zuvela {

namespace {

/// Names to try before giving up: each differs in 32 random bits, so a second
/// try is already rare.
constexpr int namesToTry = 16;
/// A name that a reader holds open (on Windows, on some file servers) may
/// refuse to be replaced for a moment: tried again this often, this far apart.
constexpr int replaceTries = 5;
constexpr std::chrono::milliseconds replacePause(100);
/// The random part of a copy's name, and what follows it.
constexpr qsizetype randomDigits = 8;
constexpr QLatin1StringView copySuffix(".jsonl");

int writeAll(const FileHandle &file, const QByteArray &bytes, WriteCall write)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = write(file, bytes.constData() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        done += n;
    }
    return 0;
}

struct Temporary
{
    FileHandle file;
    QString name;
    QString stem; // the name tried first where the attempt has none yet
};

// Hidden while it is written, so that a teacher's tools see whole copies only.
Temporary createTemporary(const FileHandle &folder, const ClassCopy &copy, const RandomCall &random,
                          const PartNamed &partNamed)
{
    for (int attempt = 0; attempt < namesToTry; ++attempt) {
        Temporary temporary;
        temporary.stem = classCopyName(copy.login, copy.start, random());
        temporary.name = classCopyPartName(temporary.stem);
        if (partNamed)
            partNamed(temporary.name);
        temporary.file = createFile(folder, temporary.name, Readers::FolderGroup, Writes::FromStart);
        if (temporary.file.isOpen())
            return temporary;
        if (errno != EEXIST)
            return {};
    }
    errno = EEXIST;
    return {};
}

// Only names this attempt's copies could have had: its login and start, a
// random part of eight digits, and nothing that leads out of the folder.
// Returns those that are still there, to be removed by a later copy.
std::vector<QString> removeEarlierParts(const FileHandle &folder, const ClassCopy &copy)
{
    const QString anyName = classCopyName(copy.login, copy.start, 0);
    const QString prefix = u'.' + anyName.left(anyName.lastIndexOf(u'-') + 1);
    const QString ownName = classCopyPartName(anyName);
    std::vector<QString> left;
    for (const QString &part : copy.earlierParts) {
        if (part.size() == ownName.size() && part.startsWith(prefix) &&
            part.endsWith(QLatin1String(".jsonl.part")) && !part.contains(u'/') && !part.contains(u'\\')) {
            if (const int error = removeName(folder, part); error != 0 && error != ENOENT)
                left.push_back(part);
        }
    }
    return left;
}

// The attempt's first statement, with its newline: every copy of the
// attempt starts with these very bytes, and no other attempt's does.
QByteArrayView firstLine(const QByteArray &content)
{
    const qsizetype end = content.indexOf('\n');
    return end < 0 ? QByteArrayView() : QByteArrayView(content).first(end + 1);
}

enum class Holder { Nothing, ThisAttempt, Other, Unreadable };

// What the name `name` holds now: a link or anything but a file is another's.
Holder holderOf(const FileHandle &folder, const QString &name, QByteArrayView line)
{
    FileStatus status;
    if (!statusOf(folder, name, status))
        return errno == ENOENT ? Holder::Nothing : Holder::Unreadable;
    if (status.kind != FileStatus::Kind::Regular || line.isEmpty())
        return Holder::Other;
    const FileHandle file = openFile(folder, name, Access::Read);
    if (!file.isOpen())
        return errno == ENOENT ? Holder::Nothing : errno == ELOOP ? Holder::Other : Holder::Unreadable;
    QByteArray start(line.size(), Qt::Uninitialized);
    qsizetype got = 0;
    while (got < start.size()) {
        const qint64 n = readSome(file, start.data() + got, start.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Holder::Unreadable;
        if (n == 0)
            break;
        got += n;
    }
    return got == start.size() && QByteArrayView(start) == line ? Holder::ThisAttempt : Holder::Other;
}

// Under the attempt's own name: in place of its earlier copy, or anew where
// that copy is gone. EEXIST when the name holds what is not the attempt's:
// another student's file is never replaced.
int nameAsAttempt(const FileHandle &folder, const Temporary &temporary, const ClassCopy &copy)
{
    const Holder holder = holderOf(folder, copy.name, firstLine(copy.content));
    if (holder == Holder::Nothing)
        return nameWithoutReplacing(folder, temporary.name, temporary.file, copy.name);
    if (holder == Holder::Other || (holder == Holder::Unreadable && !copy.nameGiven))
        return EEXIST;
    int error = 0;
    for (int attempt = 0; attempt < replaceTries; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(replacePause);
        error = nameReplacing(folder, temporary.name, copy.name);
        if (error != EACCES && error != EBUSY)
            break;
    }
    return error;
}

} // namespace

bool isCopyNameOf(const QString &name, const QString &login, const QDateTime &start)
{
    const QString anyName = classCopyName(login, start, 0);
    if (name.size() != anyName.size() || !name.endsWith(copySuffix))
        return false;
    const qsizetype digitsAt = anyName.size() - copySuffix.size() - randomDigits;
    if (!name.startsWith(QStringView(anyName).first(digitsAt)))
        return false;
    for (QChar c : QStringView(name).sliced(digitsAt, randomDigits))
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

QString classFolderPath(const QString &written, const QString &home)
{
    if (QDir::fromNativeSeparators(written).startsWith(QLatin1String("~/")))
        return home + written.mid(1);
    return written;
}

QString classCopyName(const QString &login, const QDateTime &start, quint32 random)
{
    QString plain = login.isEmpty() ? QStringLiteral("student") : login;
    for (QChar &c : plain) {
        const bool keep = c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'.' || c == u'_' || c == u'-');
        if (!keep)
            c = u'_';
    }
    return QStringLiteral("%1-%2-%3.jsonl")
        .arg(plain, start.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")))
        .arg(random, 8, 16, QChar(u'0'));
}

QString classCopyPartName(const QString &name)
{
    return u'.' + name + QStringLiteral(".part");
}

// The folder is named by the teacher and shared with the class: a link put
// in its place is refused, not followed. The copy is on the disk before it
// has its name, so that a power cut leaves no named copy that is not whole.
int copyToClassFolder(const ClassCopy &copy, const CopyCalls &calls, const RandomCall &random,
                      const PartNamed &partNamed, CopyOutcome *outcome)
{
    const FileHandle folder = openFolderRefusingLink(copy.folder);
    if (!folder.isOpen())
        return errno;
    std::vector<QString> partsLeft = removeEarlierParts(folder, copy);
    const Temporary temporary = createTemporary(folder, copy, random, partNamed);
    if (!temporary.file.isOpen())
        return errno;
    int error = writeAll(temporary.file, copy.content, calls.write);
    if (error == 0)
        error = calls.flushFile(temporary.file);
    // The name lasts as long as the copy: the folder is flushed after it.
    const auto named = [&](const QString &name) {
        if (outcome)
            *outcome = {name, std::move(partsLeft)};
        return calls.flushFolder(folder);
    };
    if (error == 0 && isCopyNameOf(copy.name, copy.login, copy.start)) {
        const int own = nameAsAttempt(folder, temporary, copy);
        if (own == 0)
            return named(copy.name);
        if (own != EEXIST)
            error = own;
    }
    for (int attempt = 0; error == 0 && attempt < namesToTry; ++attempt) {
        const QString name = attempt == 0 ? temporary.stem : classCopyName(copy.login, copy.start, random());
        const int given = nameWithoutReplacing(folder, temporary.name, temporary.file, name);
        if (given == 0)
            return named(name);
        if (given != EEXIST)
            error = given;
    }
    removeName(folder, temporary.name);
    return error != 0 ? error : EEXIST;
}

} // namespace zuvela
