// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/agent.h"

#include "record/desktopaccount.h"

#include <QSysInfo>
#include <QUrl>

namespace zuvela {

QString agentName(const QByteArray &gecos, const QString &login)
{
    QString name = QString::fromUtf8(gecos.left(gecos.indexOf(',') < 0 ? gecos.size() : gecos.indexOf(',')));
    if (name.contains(u'&') && !login.isEmpty())
        name.replace(u'&', login.left(1).toUpper() + login.mid(1));
    name = name.trimmed();
    return name.isEmpty() ? login : name;
}

QJsonObject agent(const QString &name, const QString &login, const QString &host)
{
    QUrl homePage;
    homePage.setScheme(QStringLiteral("file"));
    homePage.setHost(host, QUrl::StrictMode);
    if (!homePage.isValid() || homePage.host().isEmpty())
        homePage.setHost(QStringLiteral("localhost"));
    homePage.setPath(QStringLiteral("/"));
    return {{"objectType", "Agent"},
            {"name", name},
            {"account", QJsonObject{{"homePage", homePage.toString(QUrl::FullyEncoded)}, {"name", login}}}};
}

QJsonObject desktopAgent()
{
    const DesktopAccount account = desktopAccount();
    return agent(account.name, account.login, QSysInfo::machineHostName());
}

} // namespace zuvela
