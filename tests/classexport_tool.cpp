// SPDX-License-Identifier: GPL-3.0-or-later
// What the shell tests of the class view's exports run, inside the test program:
//   zuvela_tests classexport lesson FOLDER          a class folder with names that
//                                                   a spreadsheet must keep whole
//   zuvela_tests classexport write FOLDER PREFIX    each course's CSV and xAPI
//                                                   statements, PREFIX-N.csv and
//                                                   PREFIX-N.json; prints N, rows, title

#include "classview/classexport.h"

#include <algorithm>
#include "classview/classfolderreader.h"
#include "recordfixture.h"
#include "testprogram.h"

#include <QSaveFile>

#include <cstdio>

namespace classexport_tool {

using namespace zuvela;
using namespace zuvela::test;

int lesson(const QString &folder)
{
    const RecordedCourse course = fixtureCourse(QStringLiteral("lesson"), QStringLiteral("負の比例定数と変域"),
                                                {{2}, {-0.5, 0, 6}}, 1);
    const QDateTime start(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
    // Kanji beyond Shift_JIS, a quote and a comma, a formula, a leading minus.
    const QStringList names{QStringLiteral("山田 花子"), QStringLiteral("髙橋 﨑子"),
                            QStringLiteral("O'Brien, \"Ken\""), QStringLiteral("=1+1"), QStringLiteral("-佐藤")};
    for (int i = 0; i < names.size(); ++i) {
        AttemptScript attempt(course, QStringLiteral("s%1").arg(i), names[i], start.addSecs(i));
        attempt.show(1).miss({580, 380}).hit().solve().show(2);
        if (i % 2 == 0)
            attempt.hit().solve();
        attempt.end(CourseEnd::Quit);
        if (!writeFixtureFile(folder, QStringLiteral("s%1-20261216T090000Z-0000000%1.jsonl").arg(i), attempt.bytes()))
            return 1;
    }
    return 0;
}

bool save(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

int write(const QString &folder, const QString &prefix)
{
    ClassFolderReader reader(folder);
    reader.refresh();
    const ClassResults results = classResults(reader.files());
    for (const UnreadableRecord &record : results.unreadable)
        std::fprintf(stderr, "unreadable: %s: %s\n", qPrintable(record.fileName), qPrintable(record.reason));
    for (std::size_t i = 0; i < results.courses.size(); ++i) {
        const CourseResults &course = results.courses[i];
        const QString path = prefix + u'-' + QString::number(i + 1);
        if (!save(path + QStringLiteral(".csv"), classCsv(course)) ||
            !save(path + QStringLiteral(".json"), statementArray(reader.statementsOf(course))))
            return 1;
        std::printf("%zu %zu %s\n", i + 1, course.students.size(), qPrintable(course.title));
    }
    // A copy of an attempt is counted once, and its statements exported once.
    const bool allRead = std::all_of(results.unreadable.begin(), results.unreadable.end(),
                                     [](const UnreadableRecord &record) { return record.copy; });
    return results.courses.empty() || !allRead ? 1 : 0;
}

} // namespace classexport_tool

ZUVELA_TEST_RUN(classexport, {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("lesson"))
        return classexport_tool::lesson(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("write"))
        return classexport_tool::write(args[2], args[3]);
    std::fprintf(stderr, "usage: zuvela_tests classexport lesson FOLDER | write FOLDER PREFIX\n");
    return 2;
})
