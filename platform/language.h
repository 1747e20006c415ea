// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the program speaks: Japanese, its own, or one of its
// translations, chosen by the desktop's language or the command line; Qt's
// own texts (dialogs, context menus, the error box's button) follow it.

#include <QCommandLineOption>
#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace zuvela {

/// The program's own language, which its source texts are written in.
inline const QString sourceLanguage = QStringLiteral("ja");

/// Every language the program speaks, its own first: "ja", then the
/// translations embedded in it.
QStringList programLanguages();

/// The option "--lang ja|en", which overrides the desktop's language.
QCommandLineOption languageOption();

/// The language to speak: the option's value when given, else the first of
/// the desktop's languages (LANGUAGE, LANG) that the program speaks, else
/// Japanese. An empty result means the option names no language we speak.
QString chooseLanguage(const QString &option, const QLocale &desktop);

/// Installs the program's translation and Qt's own for the language; returns
/// false when the program's translation is missing (Qt's may be, quietly: the
/// dialogs then stay in English).
bool installTranslations(QCoreApplication &app, const QString &language);

/// The language the program's texts are shown in now: that of the
/// program's translation installed, else its own, Japanese.
QString shownLanguage();

/// Takes back what installTranslations installed, so that another language
/// can be installed (used by tests that try every language in turn).
void removeTranslations(QCoreApplication &app);

} // namespace zuvela
