// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/desktopaccount.h"

#include "record/agent.h"

#include <QDir>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace zuvela {

DesktopAccount desktopAccount()
{
    QByteArray gecos;
    QString login;
    if (const passwd *entry = getpwuid(geteuid())) {
        gecos = entry->pw_gecos ? QByteArray(entry->pw_gecos) : QByteArray();
        login = QString::fromUtf8(entry->pw_name);
    }
    if (login.isEmpty())
        login = QString::number(geteuid());
    return {login, agentName(gecos, login)};
}

QString desktopHome()
{
    return QDir::homePath();
}

QString desktopDataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

} // namespace zuvela
