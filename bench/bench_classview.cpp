// SPDX-License-Identifier: GPL-3.0-or-later
// Times the teacher's view of a class folder: 40 students, each one attempt
// at a course of 100 problems (4,000 problem records, five counted points
// and a few misses each), written to a temporary folder. Prints the time to
// read the folder into the class table, to open the window on it until the
// table is shown, to read it again after one student's record grew, and the
// peak memory. The target: the window in under one second.
//   QT_QPA_PLATFORM=offscreen build/bench_classview [FOLDER]

#include "bench/mediantime.h"
#include "classview/classfolderreader.h"
#include "classview/classwindow.h"
#include "tests/recordfixture.h"

#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

using namespace zuvela;

namespace {

constexpr int students = 40;
constexpr int problems = 100;

// A miss of each kind and one of none, by turns; some problems have none.
QPoint missFor(int turn, double a)
{
    const int column = 600;
    switch (turn % 5) {
    case 0:
        return {column, int(rowAt(-a, column))};
    case 1:
        return {column, int(rowAt(1 / a, column))};
    case 2:
        return {column, int(rowAt(a, column)) + 20};
    case 3:
        return {440, 160};
    }
    return {column, int(rowAt(a, column)) + 9};
}

qint64 writeClass(const QString &folder)
{
    std::vector<test::FixtureProblem> course;
    for (int n = 0; n < problems; ++n)
        course.push_back({double((n % 6) + 1) * (n % 2 ? -1 : 1) / (n % 3 ? 1 : 2)});
    const RecordedCourse recorded = test::fixtureCourse(QStringLiteral("bench"), QStringLiteral("百問"), course, 5);
    const QDateTime start(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
    qint64 bytes = 0;
    for (int s = 0; s < students; ++s) {
        test::AttemptScript attempt(recorded, QStringLiteral("s%1").arg(s, 2, 10, QChar(u'0')),
                                    QStringLiteral("生徒 %1").arg(s + 1), start);
        for (int n = 1; n <= problems; ++n) {
            attempt.show(n);
            for (int m = 0; m < (s + n) % 4; ++m)
                attempt.miss(missFor(s + n + m, course[std::size_t(n - 1)].a));
            for (int hit = 0; hit < 5; ++hit)
                attempt.hit();
            attempt.wait(20 + (s * n) % 40).solve();
        }
        attempt.end(CourseEnd::Quit);
        const QString name = QStringLiteral("s%1-20261216T090000Z-%2.jsonl").arg(s, 2, 10, QChar(u'0')).arg(s, 8, 16, QChar(u'0'));
        test::writeFixtureFile(folder, name, attempt.bytes());
        bytes += attempt.bytes().size();
    }
    return bytes;
}

long peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bench-class-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/bench-class-XXXXXX"));
    if (!folder.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(folder.errorString()));
        return 1;
    }
    const qint64 bytes = writeClass(folder.path());
    const long afterWriting = peakKilobytes();
    std::printf("%d students x %d problems: %d files, %.1f MB of statements (in the page cache)\n", students,
                problems, students, double(bytes) / 1e6);

    std::size_t rows = 0;
    const double read = bench::medianMicroseconds(5, [&] {
        ClassFolderReader reader(folder.path());
        reader.refresh();
        rows = classResults(reader.files()).courses.at(0).students.size();
    });
    std::printf("read the folder into the class table   median %8.1f ms  (%zu rows)\n", read / 1000, rows);

    const double window = bench::medianMicroseconds(5, [&] {
        ClassWindow shown(folder.path());
        shown.show();
        QApplication::processEvents();
        shown.table()->viewport()->repaint();
    });
    std::printf("open the window until the table shows  median %8.1f ms\n", window / 1000);

    ClassFolderReader reader(folder.path());
    reader.refresh();
    QFile grown(QDir(folder.path()).filePath(QStringLiteral("s00-20261216T090000Z-00000000.jsonl")));
    const double again = bench::medianMicroseconds(
        9,
        [&] {
            grown.open(QIODevice::Append);
            grown.write(" ");
            grown.close();
        },
        [&] {
            reader.refresh();
            (void)classResults(reader.files());
        });
    std::printf("read again after one record grew       median %8.1f ms\n", again / 1000);
    std::printf("peak memory (VmHWM)                    %8.1f MB  (%.1f MB after writing the records)\n",
                double(peakKilobytes()) / 1024, double(afterWriting) / 1024);
    return 0;
}
