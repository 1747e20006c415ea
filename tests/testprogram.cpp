// SPDX-License-Identifier: GPL-3.0-or-later
// The test program's entry: the first argument names the test class to run.

#include "tests/testprogram.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace zuvela::test {
namespace {

std::map<std::string, TestRun> &registry()
{
    static std::map<std::string, TestRun> tests;
    return tests;
}

} // namespace

bool registerTest(const char *name, TestRun run)
{
    registry().emplace(name, run);
    return true;
}

} // namespace zuvela::test

int main(int argc, char **argv)
{
    // Wine drops the QT_ variables that ctest sets; its runner passes them
    // under this prefix (tests/wine_run.sh). Nothing is renamed elsewhere.
    const QByteArray winePrefix = "ZUVELA_WINE_";
    const QStringList environment = QProcessEnvironment::systemEnvironment().keys();
    for (const QString &name : environment)
        if (name.startsWith(QLatin1String(winePrefix)))
            qputenv(name.toLatin1().mid(winePrefix.size()), qgetenv(name.toLatin1()));
    // What the tests' windows keep (the learning record) goes to a folder of
    // the run's own, never into the home of whoever runs them; a test script
    // that reads the records afterwards names the folder. The data home is
    // $XDG_DATA_HOME on Linux and %LOCALAPPDATA% on Windows.
    QTemporaryDir dataHome;
    const QByteArray runsDataHome = qEnvironmentVariableIsEmpty("ZUVELA_TEST_DATA_HOME")
                                        ? QFile::encodeName(dataHome.path())
                                        : qgetenv("ZUVELA_TEST_DATA_HOME");
    qputenv("XDG_DATA_HOME", runsDataHome);
    qputenv("LOCALAPPDATA", runsDataHome);
    // So do the settings (where the file dialogs last went).
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QFile::decodeName(runsDataHome) + QStringLiteral("/settings"));
    const auto &tests = zuvela::test::registry();
    const auto found = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (found == tests.end()) {
        std::fprintf(stderr, "usage: %s TEST [ARGUMENTS]\nTEST is one of:\n",
                     argc > 0 ? argv[0] : "zuvela_tests");
        for (const auto &[name, run] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The class runs as the program of its name did: its name is argv[0].
    return found->second(argc - 1, argv + 1);
}
