// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's command line: a course file to open, --check FILE... for a
// teacher who checks files before the lesson, --results [FOLDER] for the
// class view (with --csv FILE or --pdf FILE: its table written to a file,
// without a window), --edit [FILE] for the course editor, --lang to choose
// the language, --help and --version.

#include <QString>

class QCoreApplication;
#include <QStringList>

namespace zuvela {

struct CommandLine
{
    QString courseFile;     // the course "練習問題" starts; empty for the built-in one
    QStringList checkFiles; // --check: tell what each file holds or what is wrong, then exit
    bool results = false;    // --results: the class view instead of the student's window
    QString resultsFolder{}; // its folder; empty: ask for one
    QString csvFile{};       // --csv: the folder's table written here as CSV, and no window
    QString pdfFile{};       // --pdf: the same as an A4 PDF
    bool edit = false;       // --edit: the course editor on courseFile instead of the student's window
};

/// Whether the arguments ask only for text (--check, --help, --version), which
/// needs no window and so no display.
bool commandLineWantsWindow(int argc, char **argv);

/// Whether the arguments ask for the class table written to a file (--csv,
/// --pdf), which is drawn without a window and so needs no display.
bool commandLineWritesResults(int argc, char **argv);

/// Reads the running application's arguments and installs the translations
/// of the language they choose (or the desktop's). Prints and exits on
/// --help, --version, an unknown language and arguments it does not know, as
/// QCommandLineParser does.
CommandLine readCommandLine(QCoreApplication &app);

/// What --check prints: the course's title and size on standard output and
/// status 0, or the fault on standard error and status 1.
int checkCourseFile(const QString &path);

/// --check with many files: each is told in turn; status 1 when any fails.
int checkCourseFiles(const QStringList &paths);

/// main() for the arguments that need no window.
int runWithoutWindow(int argc, char **argv);

} // namespace zuvela
