// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace zuvela {

namespace {

// An INI file on every system (~/.config/zuvela/zuvela.ini, %APPDATA%\zuvela\zuvela.ini),
// which a teacher can read and a test can move (QSettings::setPath).
struct UserSettings : QSettings
{
    UserSettings()
        : QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zuvela"),
                    QStringLiteral("zuvela"))
    {
    }
};

QString key(const QString &purpose)
{
    return QStringLiteral("dialogFolders/") + purpose;
}

bool isFolder(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

QString rememberedFolder(const QString &purpose)
{
    const QString folder = UserSettings().value(key(purpose)).toString();
    return isFolder(folder) ? folder : QString();
}

void rememberFolder(const QString &purpose, const QString &chosen, bool chosenIsFolder)
{
    if (chosen.isEmpty())
        return;
    const QString folder = chosenIsFolder ? QDir(chosen).absolutePath() : QFileInfo(chosen).absolutePath();
    UserSettings().setValue(key(purpose), QDir::cleanPath(folder));
}

QString firstFolder(const QStringList &folders)
{
    for (const QString &folder : folders)
        if (isFolder(folder))
            return QDir::cleanPath(QDir(folder).absolutePath());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return isFolder(documents) ? documents : QDir::homePath();
}

} // namespace zuvela
