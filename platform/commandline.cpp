// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/commandline.h"
#include "platform/textconsole.h"

#include "platform/language.h"
#include "practice/coursefile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zuvela {

namespace {

// The context lupdate files these texts under and the program looks them up in.
struct CommandLineText
{
    Q_DECLARE_TR_FUNCTIONS(zuvela::CommandLine)
};

QCommandLineOption checkOption()
{
    return QCommandLineOption(
        QStringList{QStringLiteral("check")},
        CommandLineText::tr(
            "コースファイル FILE（幾つでも）を調べ、それぞれの誤りか問題の数を示して終わります"),
        QStringLiteral("FILE"));
}

QCommandLineOption resultsOption()
{
    return QCommandLineOption(
        QStringList{QStringLiteral("results")},
        CommandLineText::tr("FILE の代わりにクラスの記録のフォルダーを受け取り、その結果の表を開きます（なければ尋ねます）"));
}

// The class table written to a file without a window, for a school's scripts.
QCommandLineOption csvOption()
{
    return QCommandLineOption(QStringList{QStringLiteral("csv")},
                              CommandLineText::tr("--results FOLDER とともに: 表を CSV で OUT に書き出して終わります"),
                              QStringLiteral("OUT"));
}

QCommandLineOption pdfOption()
{
    return QCommandLineOption(QStringList{QStringLiteral("pdf")},
                              CommandLineText::tr("--results FOLDER とともに: 表を PDF で OUT に書き出して終わります"),
                              QStringLiteral("OUT"));
}

QCommandLineOption editOption()
{
    return QCommandLineOption(QStringList{QStringLiteral("edit")},
                              CommandLineText::tr("コースエディターで FILE を開きます（ない FILE は新しいコースです）"));
}

// --help and --version with texts of our own: Qt's translations leave the
// help option's in English.
QCommandLineOption helpOption()
{
    return QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                              CommandLineText::tr("この説明を示して終わります"));
}

QCommandLineOption versionOption()
{
    return QCommandLineOption(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                              CommandLineText::tr("版を示して終わります"));
}

// One place for every option, so that later ones join here.
void addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        CommandLineText::tr("比例のグラフ y = a x を描き、点を打って練習します"));
    parser.addOption(helpOption());
    parser.addOption(versionOption());
    parser.addOption(checkOption());
    parser.addOption(languageOption());
    parser.addOption(resultsOption());
    parser.addOption(csvOption());
    parser.addOption(pdfOption());
    parser.addOption(editOption());
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 CommandLineText::tr("練習問題で使うコースファイル（.zuvela）"),
                                 QStringLiteral("[FILE]"));
}

} // namespace

bool commandLineWantsWindow(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "--") == 0)
            break;
        for (const char *textOnly : {"-h", "--help", "-v", "--version", "--check"}) {
            const std::size_t n = std::strlen(textOnly);
            if (std::strncmp(a, textOnly, n) == 0 && (a[n] == '\0' || (a[n] == '=' && textOnly[1] == '-')))
                return false;
        }
    }
    return true;
}

bool commandLineWritesResults(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "--") == 0)
            break;
        for (const char *writes : {"--csv", "--pdf"}) {
            const std::size_t n = std::strlen(writes);
            if (std::strncmp(a, writes, n) == 0 && (a[n] == '\0' || a[n] == '='))
                return true;
        }
    }
    return false;
}

CommandLine readCommandLine(QCoreApplication &app)
{
    // The language first, so that the help and the messages speak it.
    QCommandLineParser first;
    addOptions(first);
    first.parse(app.arguments());
    const QString wanted = first.value(languageOption());
    const QString language = chooseLanguage(wanted, QLocale::system());
    if (language.isEmpty()) {
        std::fprintf(stderr, "zuvela: unknown language '%s'; choose one of: %s\n", qPrintable(wanted),
                     qPrintable(programLanguages().join(QLatin1Char(' '))));
        std::exit(2);
    }
    installTranslations(app, language);

    // The help, the version and a mistyped option are written out here, not
    // by the parser: on Windows it would show them in a message box when the
    // program's output goes to a file or a pipe.
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(app.arguments())) {
        QTextStream(stderr) << app.applicationName() << ": " << parser.errorText() << Qt::endl;
        std::exit(EXIT_FAILURE);
    }
    if (parser.isSet(helpOption())) {
        QTextStream(stdout) << parser.helpText() << Qt::flush;
        std::exit(EXIT_SUCCESS);
    }
    if (parser.isSet(versionOption())) {
        QTextStream(stdout) << app.applicationName() << ' ' << app.applicationVersion() << Qt::endl;
        std::exit(EXIT_SUCCESS);
    }
    const QStringList files = parser.positionalArguments();
    // "--check A B": every file named after --check is checked.
    if (parser.isSet(checkOption()))
        return {{}, parser.values(checkOption()) + files};
    if (files.size() > 1 && parser.isSet(resultsOption())) {
        QTextStream(stderr) << CommandLineText::tr("クラスの記録のフォルダーは一つだけ指定してください") << Qt::endl;
        std::exit(EXIT_FAILURE);
    }
    const bool writes = parser.isSet(csvOption()) || parser.isSet(pdfOption());
    const bool named = (!parser.isSet(csvOption()) || !parser.value(csvOption()).isEmpty()) &&
                       (!parser.isSet(pdfOption()) || !parser.value(pdfOption()).isEmpty());
    if (writes && (!parser.isSet(resultsOption()) || files.isEmpty() || files.front().isEmpty() || !named)) {
        QTextStream(stderr) << CommandLineText::tr("--csv と --pdf には --results とクラスの記録のフォルダーを指定してください")
                            << Qt::endl;
        std::exit(EXIT_FAILURE);
    }
    if (parser.isSet(resultsOption()))
        return {{}, {}, true, files.isEmpty() ? QString() : files.front(), parser.value(csvOption()),
                parser.value(pdfOption())};
    if (files.size() > 1) {
        QTextStream(stderr) << CommandLineText::tr("コースファイルは一つだけ指定してください") << Qt::endl;
        std::exit(EXIT_FAILURE);
    }
    if (parser.isSet(editOption())) {
        CommandLine edit;
        edit.courseFile = files.value(0);
        edit.edit = true;
        return edit;
    }
    return {files.isEmpty() ? QString() : files.front(), {}};
}

int checkCourseFile(const QString &path)
{
    try {
        const PracticeCourse course = readCourseFile(path);
        QTextStream(stdout) << CommandLineText::tr("%1: 「%2」、%3 問、一問 %4 点")
                                   .arg(path, course.title)
                                   .arg(course.problems.size())
                                   .arg(course.points)
                            << Qt::endl;
        return EXIT_SUCCESS;
    } catch (const AppError &error) {
        QTextStream(stderr) << error.text() << Qt::endl;
        return EXIT_FAILURE;
    }
}

int checkCourseFiles(const QStringList &paths)
{
    int status = EXIT_SUCCESS;
    for (const QString &path : paths)
        if (checkCourseFile(path) != EXIT_SUCCESS)
            status = EXIT_FAILURE;
    return status;
}

int runWithoutWindow(int argc, char **argv)
{
    connectTextConsole();
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("zuvela"));
    app.setApplicationVersion(QStringLiteral(ZUVELA_VERSION));
    const CommandLine commandLine = readCommandLine(app);
    if (!commandLine.checkFiles.isEmpty())
        return checkCourseFiles(commandLine.checkFiles);
    return EXIT_SUCCESS;
}

} // namespace zuvela
