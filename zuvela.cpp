// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry point: the application, the main window, the event loop.

#include "classview/classview.h"
#include "classview/tablefiles.h"
#include "courseeditor/editorentry.h"
#include "platform/application.h"
#include "platform/commandline.h"
#include "platform/programfonts.h"
#include "platform/singleinstance.h"
#include "record/handin.h"
#include "zuvela1.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <cstring>

int main(int argc, char *argv[])
{
    // A copy of an attempt on its way to a class folder, started by the
    // student's program (record/handin.h): no window, no fonts, no bus.
    if (argc == 2 && std::strcmp(argv[1], zuvela::handInArgument) == 0)
        return zuvela::runHandIn(argc, argv);
    zuvela::addProgramFonts(); // before the toolkit lists the fonts
    if (!zuvela::commandLineWantsWindow(argc, argv))
        return zuvela::runWithoutWindow(argc, argv);
    // The class table written to a file is drawn as the view draws it, on no screen.
    if (zuvela::commandLineWritesResults(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    zuvela::Application app(argc, argv);
    const zuvela::CommandLine commandLine = zuvela::readCommandLine(app);
    if (commandLine.results && (!commandLine.csvFile.isEmpty() || !commandLine.pdfFile.isEmpty()))
        return zuvela::writeClassTable(commandLine.resultsFolder, commandLine.csvFile, commandLine.pdfFile);
    // The class view is a window of its own, never handed to a student's.
    if (commandLine.results)
        return zuvela::runClassView(commandLine.resultsFolder);
    // So is the course editor.
    if (commandLine.edit)
        return zuvela::runCourseEditor(commandLine.courseFile);
    // A program already running takes the course, and this one ends.
    zuvela::SingleInstance instance(QGuiApplication::desktopFileName());
    if (instance.claim() == zuvela::SingleInstance::Claim::Another && instance.handOver(commandLine.courseFile))
        return 0;
    zuvela::TForm1 Form1;
    if (const QScreen *screen = Form1.screen())
        Form1.move(screen->availableGeometry().center() - Form1.rect().center());
    zuvela::addCourseEditorEntry(Form1); // the teacher's way to the course editor
    QObject::connect(&instance, &zuvela::SingleInstance::fileOpened, &Form1,
                     [&Form1](const QString &path) { Form1.openCourseFile(path); });
    QObject::connect(&instance, &zuvela::SingleInstance::activated, &Form1, [&Form1] {
        Form1.raise();
        Form1.activateWindow();
    });
    Form1.show();
    // What earlier programs left of the learning record is mended once the
    // window is up and the student has not yet begun.
    constexpr int mendAfterStart = 1500; // milliseconds
    QTimer::singleShot(mendAfterStart, &Form1, &zuvela::TForm1::mendLearningRecord);
    if (!commandLine.courseFile.isEmpty())
        Form1.openCourseFile(commandLine.courseFile);
    const int status = app.exec();
    zuvela::endEvenIfTeardownHangs(status);
    return status;
}
