// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every test class is part of one program, zuvela_tests, which is compiled as
// one file: most of a test file's compile time went to Qt's headers and to
// the Qt code that each file instantiated anew. `zuvela_tests NAME [QtTest
// arguments]` runs one class as its own program did, in a process of its own;
// CTest starts one for each test.

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

namespace zuvela::test {

/// Runs one test class with the arguments after its name (argv[0] is the name).
using TestRun = int (*)(int argc, char **argv);

/// Adds `run` under `name`; returns true, to initialise a static with.
bool registerTest(const char *name, TestRun run);

} // namespace zuvela::test

/// Defines the run of test `name`, with `argc` and `argv` in scope, and adds it.
#define ZUVELA_TEST_RUN(name, ...)                                                                           \
    static int zuvelaRun_##name(int argc, char **argv)                                                       \
    {                                                                                                        \
        __VA_ARGS__                                                                                          \
    }                                                                                                        \
    [[maybe_unused]] static const bool zuvelaRegistered_##name =                                             \
        zuvela::test::registerTest(#name, zuvelaRun_##name);

// The body of QtTest's own QTEST_MAIN, with the application object given. Each
// test file keeps its code in a namespace of the test's name, as all of them
// are compiled together.
#define ZUVELA_QTEST_RUN(name, TestObject, AppClass)                                                         \
    ZUVELA_TEST_RUN(name, QTest::Internal::callInitMain<name::TestObject>(); AppClass app(argc, argv);       \
                    app.setAttribute(Qt::AA_Use96Dpi, true); name::TestObject tc;                            \
                    QTEST_SET_MAIN_SOURCE_PATH return QTest::qExec(&tc, argc, argv);)

/// A test class with a widget application, as QTEST_MAIN gives it.
#define ZUVELA_QTEST_MAIN(name, TestObject) ZUVELA_QTEST_RUN(name, TestObject, QApplication)
/// A test class with no GUI, as QTEST_GUILESS_MAIN gives it.
#define ZUVELA_QTEST_GUILESS_MAIN(name, TestObject) ZUVELA_QTEST_RUN(name, TestObject, QCoreApplication)
