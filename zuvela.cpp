// The program's entry point: the application, the main window, the event loop.

#include "platform/application.h"
#include "platform/language.h"
#include "zuvela1.h"

#include <QCommandLineParser>
#include <QScreen>
#include <QStyle>

#include <cstdio>

int main(int argc, char *argv[])
{
    zuvela::Application app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption lang = zuvela::languageOption();
    parser.addOption(lang);
    parser.process(app);
    const QString language = zuvela::chooseLanguage(parser.value(lang), QLocale::system());
    if (language.isEmpty()) {
        std::fprintf(stderr, "zuvela: unknown language '%s'; choose one of: %s\n",
                     qPrintable(parser.value(lang)),
                     qPrintable(zuvela::programLanguages().join(QLatin1Char(' '))));
        return 2;
    }
    zuvela::installTranslations(app, language);

    zuvela::TForm1 Form1;
    if (const QScreen *screen = Form1.screen())
        Form1.move(screen->availableGeometry().center() - Form1.rect().center());
    Form1.show();
    return app.exec();
}
