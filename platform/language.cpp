// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/language.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QLibraryInfo>
#include <QTranslator>

namespace zuvela {

namespace {

constexpr char translatorName[] = "zuvelaTranslator";

// The program's translations, built from translations/*.ts and embedded.
QString programTranslation(const QString &language)
{
    return QStringLiteral(":/i18n/zuvela_%1.qm").arg(language);
}

void install(QTranslator *translator)
{
    translator->setObjectName(QLatin1String(translatorName));
    QCoreApplication::installTranslator(translator);
}

} // namespace

// The names are compared as they are: a name filter would compile a
// regular expression at every start.
QStringList programLanguages()
{
    const QString prefix = QStringLiteral("zuvela_"), suffix = QStringLiteral(".qm");
    QStringList languages{sourceLanguage};
    QDirIterator it(QStringLiteral(":/i18n"), QDir::Files);
    while (it.hasNext()) {
        const QString name = it.nextFileInfo().fileName();
        if (name.size() > prefix.size() + suffix.size() && name.startsWith(prefix) && name.endsWith(suffix))
            languages << name.sliced(prefix.size(), name.size() - prefix.size() - suffix.size());
    }
    return languages;
}

QCommandLineOption languageOption()
{
    return QCommandLineOption(
        QStringLiteral("lang"),
        QCoreApplication::translate("zuvela::Language", "デスクトップの言語に代えて使う言語（%1）")
            .arg(programLanguages().join(QStringLiteral(", "))),
        QStringLiteral("language"));
}

QString chooseLanguage(const QString &option, const QLocale &desktop)
{
    const QStringList spoken = programLanguages();
    if (!option.isEmpty())
        return spoken.contains(option) ? option : QString();
    // uiLanguages() lists LANGUAGE's entries in order, then LANG's.
    for (const QString &tag : desktop.uiLanguages()) {
        const QString language = QLocale(tag).name().section(QLatin1Char('_'), 0, 0);
        if (spoken.contains(language))
            return language;
    }
    return sourceLanguage;
}

bool installTranslations(QCoreApplication &app, const QString &language)
{
    auto *qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        install(qt);
    else
        delete qt;
    if (language == sourceLanguage)
        return true;
    auto *own = new QTranslator(&app);
    if (!own->load(programTranslation(language))) {
        delete own;
        return false;
    }
    install(own);
    return true;
}

QString shownLanguage()
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return sourceLanguage;
    // Qt's own translator has the same name; only the program's is loaded from its resource.
    const auto translators = app->findChildren<QTranslator *>(QLatin1String(translatorName));
    for (const QTranslator *translator : translators) {
        const QString language = translator->language().section(QLatin1Char('_'), 0, 0);
        if (!language.isEmpty() && translator->filePath() == programTranslation(language))
            return language;
    }
    return sourceLanguage;
}

void removeTranslations(QCoreApplication &app)
{
    const auto translators = app.findChildren<QTranslator *>(QLatin1String(translatorName));
    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

} // namespace zuvela
