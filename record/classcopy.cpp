// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/classcopy.h"

#include <QDir>

#include <cerrno>

namespace zuvela {

namespace {

/// Names to try before giving up: each differs in 32 random bits, so a second
/// try is already rare.
constexpr int namesToTry = 16;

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
    QString stem; // the copy's own name, tried first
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
void removeEarlierParts(const FileHandle &folder, const ClassCopy &copy)
{
    const QString anyName = classCopyName(copy.login, copy.start, 0);
    const QString prefix = u'.' + anyName.left(anyName.lastIndexOf(u'-') + 1);
    const QString ownName = classCopyPartName(anyName);
    for (const QString &part : copy.earlierParts) {
        if (part.size() == ownName.size() && part.startsWith(prefix) &&
            part.endsWith(QLatin1String(".jsonl.part")) && !part.contains(u'/') && !part.contains(u'\\'))
            removeName(folder, part);
    }
}

} // namespace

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
                      const PartNamed &partNamed)
{
    const FileHandle folder = openFolderRefusingLink(copy.folder);
    if (!folder.isOpen())
        return errno;
    removeEarlierParts(folder, copy);
    const Temporary temporary = createTemporary(folder, copy, random, partNamed);
    if (!temporary.file.isOpen())
        return errno;
    int error = writeAll(temporary.file, copy.content, calls.write);
    if (error == 0)
        error = calls.flushFile(temporary.file);
    for (int attempt = 0; error == 0 && attempt < namesToTry; ++attempt) {
        const QString name = attempt == 0 ? temporary.stem : classCopyName(copy.login, copy.start, random());
        const int named = nameWithoutReplacing(folder, temporary.name, temporary.file, name);
        if (named == 0)
            return calls.flushFolder(folder); // the new name lasts as long as the copy
        if (named != EEXIST)
            error = named;
    }
    removeName(folder, temporary.name);
    return error != 0 ? error : EEXIST;
}

} // namespace zuvela
