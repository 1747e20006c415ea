// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The account the program runs as: who it is, its home, and where its own
// data goes. desktopaccount_unix.cpp asks the password database and the XDG
// folders, desktopaccount_win.cpp the account's names and its known folders.

#include <QString>

namespace zuvela {

struct DesktopAccount
{
    QString login; // the login name; on Linux the account's number where it has none
    QString name;  // the person's full name where the system knows it, else the login
};

DesktopAccount desktopAccount();

/// The account's home, where a course's "~/" leads: $HOME (Qt's home) on Linux;
/// %USERPROFILE%, else the profile folder, on Windows.
QString desktopHome();

/// Where the account's own data goes: $XDG_DATA_HOME (~/.local/share by
/// default) on Linux; %LOCALAPPDATA%, else the Local AppData known folder,
/// on Windows.
QString desktopDataHome();

} // namespace zuvela
