// SPDX-License-Identifier: GPL-3.0-or-later
// Times what the learning record adds to the course: each checked click
// builds one statement and appends it to the attempt's file (no flush), and
// each problem's end flushes the file to the disk. Prints the median and the
// 99th percentile of a click (the target: under 1 ms) and of a problem's end.
// Run by hand, on the disk the records go to:
//   build/bench_record [FOLDER]     (default: a temporary folder under /var/tmp)

#include "record/learningrecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zuvela;

namespace {

struct Spread
{
    double median, p99, worst; // microseconds
};

Spread spread(std::vector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const auto at = [&](double q) {
        return nanoseconds[std::size_t(q * double(nanoseconds.size() - 1))] / 1000.0;
    };
    return {at(0.5), at(0.99), nanoseconds.back() / 1000.0};
}

void print(const char *what, const Spread &s)
{
    std::printf("%-36s median %8.1f us   99th percentile %8.1f us   worst %8.1f us\n", what, s.median, s.p99,
                s.worst);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home(argc > 1 ? QString::fromLocal8Bit(argv[1]) + QStringLiteral("/bench-record-XXXXXX")
                                : QStringLiteral("/var/tmp/bench-record-XXXXXX"));
    if (!home.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(home.errorString()));
        return 1;
    }
    RecordSetup setup;
    setup.dataHome = home.path();
    setup.tellFailure = [](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); };
    LearningRecord record(setup);
    record.courseStarted(std::nullopt);
    record.problemShown(1);

    constexpr int clicks = 20000, problemEnds = 200;
    std::vector<qint64> clickTimes, endTimes;
    QElapsedTimer timer;
    for (int i = 0; i < clicks; ++i) {
        const CheckedClick click{QPoint(440 + i % 200, 300), i % 3 != 0, i % 3 == 1, i % 5};
        timer.start();
        record.clickChecked(click);
        clickTimes.push_back(timer.nsecsElapsed());
    }
    // A problem ends twice a round: solved (passed), then left for the next.
    for (int i = 0; i < problemEnds; ++i) {
        timer.start();
        record.problemSolved();
        endTimes.push_back(timer.nsecsElapsed());
        record.problemShown(1 + i % 15);
        record.clickChecked({QPoint(500, 300), false, false, 0});
    }
    record.courseEnded(CourseEnd::Quit);
    std::printf("learning record in %s\n", qPrintable(home.path()));
    print("a checked click (answered)", spread(clickTimes));
    print("a solved problem (passed + fsync)", spread(endTimes));
    return 0;
}
