// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/resultsfolder.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace zuvela {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

/// The names after the path's start, or nothing when it does not start as
/// an absolute path of `style` or the home does.
std::optional<QStringList> namesAfterStart(const QString &path, PathStyle style)
{
    if (style == PathStyle::Posix) {
        if (path.startsWith(QLatin1String("~/")))
            return path.mid(2).split(u'/');
        if (path.startsWith(u'/'))
            return path.mid(1).split(u'/');
        return std::nullopt;
    }
    QString plain = path;
    plain.replace(u'\\', u'/');
    if (plain.startsWith(QLatin1String("~/")))
        return plain.mid(2).split(u'/');
    if (plain.size() >= 3 && isAsciiLetter(plain[0]) && plain[1] == u':' && plain[2] == u'/')
        return plain.mid(3).split(u'/');
    if (plain.startsWith(QLatin1String("//"))) {
        // \\?\ and \\.\ name devices and pipes, no server.
        const QStringList names = plain.mid(2).split(u'/');
        const QString server = names[0];
        if (names.size() < 2 || server.isEmpty() || server == QLatin1String("?") ||
            server == QLatin1String(".") || names[1].isEmpty())
            return std::nullopt;
        return names; // the server's and the share's names too: neither may be ".."
    }
    return std::nullopt;
}

} // namespace

PathStyle nativePathStyle()
{
    return QDir::separator() == u'\\' ? PathStyle::Windows : PathStyle::Posix;
}

ResultsFolderCheck checkResultsFolder(const QString &path, PathStyle style)
{
    const std::optional<QStringList> names = namesAfterStart(path, style);
    if (!names)
        return ResultsFolderCheck::NotAFolderPath;
    const bool control =
        std::any_of(path.begin(), path.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (control || names->contains(QLatin1String(".")) || names->contains(QLatin1String("..")))
        return ResultsFolderCheck::Trick;
    return ResultsFolderCheck::Accepted;
}

} // namespace zuvela
