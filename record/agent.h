// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who the record is about: the desktop account, as an xAPI Agent.

#include <QJsonObject>
#include <QString>

namespace zuvela {

/// The person's name from the account's GECOS field: its first comma-separated
/// part, "&" standing for the login capitalised as the tradition has it; the
/// login when that part is empty.
QString agentName(const QByteArray &gecos, const QString &login);

/// {"objectType": "Agent", "name": ..., "account": {"homePage": "file://HOST/", "name": LOGIN}}.
QJsonObject agent(const QString &name, const QString &login, const QString &host);

/// The agent of the account the program runs as, on this machine.
QJsonObject desktopAgent();

} // namespace zuvela
