// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/desktopaccount.h"

#include <QDir>
#include <QStandardPaths>

#include <string>

#include <windows.h>

#include <initguid.h> // FOLDERID_LocalAppData defined here, not taken from a library
#include <knownfolders.h>
#include <shlobj.h>
#define SECURITY_WIN32
#include <security.h>

namespace zuvela {

namespace {

/// A name the system writes into a buffer, asked again with the size it wants.
template <typename Call>
QString askName(Call call)
{
    std::wstring name(256, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        ULONG size = ULONG(name.size());
        if (call(name.data(), &size))
            return QString::fromWCharArray(name.data(), int(wcsnlen(name.data(), name.size())));
        if (GetLastError() != ERROR_MORE_DATA && GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return {};
        name.assign(std::size_t(size) + 1, L'\0');
    }
    return {};
}

} // namespace

// The display name is known where a domain or a Microsoft account keeps it;
// a local account without one is named by its login, as on Linux.
DesktopAccount desktopAccount()
{
    QString login = askName([](wchar_t *buffer, ULONG *size) {
        DWORD length = *size;
        const bool done = GetUserNameW(buffer, &length);
        *size = length;
        return done;
    });
    if (login.isEmpty())
        login = qEnvironmentVariable("USERNAME");
    const QString name = askName([](wchar_t *buffer, ULONG *size) {
                             return GetUserNameExW(NameDisplay, buffer, size) != 0;
                         }).trimmed();
    return {login, name.isEmpty() ? login : name};
}

// The variables first, which Windows sets to the account's folders: so a
// test run gives itself folders of its own, as HOME and XDG_DATA_HOME do on
// Linux. Qt's home is the profile's, whatever the variable says.
QString desktopHome()
{
    const QString variable = qEnvironmentVariable("USERPROFILE");
    if (!variable.isEmpty() && QDir::isAbsolutePath(variable))
        return QDir::fromNativeSeparators(variable);
    return QDir::homePath();
}

QString desktopDataHome()
{
    const QString variable = qEnvironmentVariable("LOCALAPPDATA");
    if (!variable.isEmpty() && QDir::isAbsolutePath(variable))
        return QDir::fromNativeSeparators(variable);
    PWSTR path = nullptr;
    QString known;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path)))
        known = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return known.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : known;
}

} // namespace zuvela
