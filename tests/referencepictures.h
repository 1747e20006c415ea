// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fifteen problem pictures as first made and approved, at 1, 2 and 3
// times their size: the program's drawing is held to them pixel for pixel.

#include <QString>
#include <QTest>

namespace zuvela::test {

/// A file of the tests' own folder. The folder's name is compiled in as
/// UTF-16 (QFINDTESTDATA would read the source's path in the code page of a
/// Windows machine, and miss a folder with a Japanese name).
inline QString testFile(const QString &name)
{
    return QStringLiteral(ZUVELA_TESTS_DIR "/") + name;
}

/// The file of problem `number`'s reference picture at `density` (1, 2 or 3).
inline QString referencePicture(int number, int density)
{
    const QString name = QStringLiteral("pictures/problem%1").arg(number, 2, 10, QLatin1Char('0')) +
                         (density == 1 ? QString() : QStringLiteral("@%1x").arg(density)) +
                         QStringLiteral(".png");
    return testFile(name);
}

/// The file of loaded course `name`'s picture at `density`, its interval
/// line under the equation, as the Linux program draws it: the program on
/// every system is held to it.
inline QString referenceCoursePicture(const QString &name, int density)
{
    return testFile(QStringLiteral("pictures/course-%1@%2x.png").arg(name).arg(density));
}

} // namespace zuvela::test
