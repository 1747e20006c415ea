// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry point: the application, the main window, the event loop.

#include "platform/application.h"
#include "platform/commandline.h"
#include "zuvela1.h"

#include <QScreen>
#include <QStyle>

int main(int argc, char *argv[])
{
    if (!zuvela::commandLineWantsWindow(argc, argv))
        return zuvela::runWithoutWindow(argc, argv);
    zuvela::Application app(argc, argv);
    const zuvela::CommandLine commandLine = zuvela::readCommandLine(app);
    zuvela::TForm1 Form1;
    if (const QScreen *screen = Form1.screen())
        Form1.move(screen->availableGeometry().center() - Form1.rect().center());
    Form1.show();
    if (!commandLine.courseFile.isEmpty())
        Form1.openCourseFile(commandLine.courseFile);
    return app.exec();
}
