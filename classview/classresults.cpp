// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classresults.h"

#include "classview/classviewtext.h"
#include "classview/saturatingsum.h"

#include <algorithm>
#include <tuple>

namespace zuvela {

namespace {

void addAttempt(StudentRow &student, const AttemptRecord &record)
{
    student.attempts = saturatingSum(student.attempts, 1);
    if (student.problems.size() < record.problems.size())
        student.problems.resize(record.problems.size());
    for (std::size_t i = 0; i < record.problems.size(); ++i) {
        ProblemResult &cell = student.problems[i];
        const ProblemResult &tried = record.problems[i];
        cell.state = std::max(cell.state, tried.state);
        cell.milliseconds = saturatingSum(cell.milliseconds, tried.milliseconds, timeCeilingMs);
        cell.misses += tried.misses;
    }
}

void total(StudentRow &student)
{
    student.solved = 0;
    student.milliseconds = 0;
    student.misses = {};
    for (const ProblemResult &cell : student.problems) {
        student.solved += cell.state == ProblemState::Solved;
        student.milliseconds = saturatingSum(student.milliseconds, cell.milliseconds, timeCeilingMs);
        student.misses += cell.misses;
    }
}

int compareNames(const StudentRow &a, const StudentRow &b)
{
    if (const int c = QString::localeAwareCompare(a.name, b.name))
        return c;
    return QString::compare(a.login, b.login);
}

} // namespace

std::optional<Misconception> StudentRow::commonMistake() const
{
    const auto kinds = misses.ranked();
    if (kinds.empty())
        return std::nullopt;
    return kinds.front().first;
}

namespace {

using Attempt = std::pair<const AttemptRecord *, const QString *>;

// A file manager's copy of a hand-in (「… (コピー).jsonl」), or a hand-in made
// twice, holds the same attempt: its registration. Each attempt counts
// once, from the file that holds most of it (a copy cut short holds less;
// of equals, the shortest name, which a copy's "(コピー)" or " - Copy" only
// lengthens, then the first by name); the others are listed, so the teacher
// sees why a file does not count.
void dropCopies(std::vector<Attempt> &attempts, std::vector<UnreadableRecord> &listed)
{
    std::map<QString, const Attempt *> kept;
    for (const Attempt &attempt : attempts) {
        if (attempt.first->registration.isEmpty())
            continue;
        const Attempt *&best = kept[attempt.first->registration];
        const auto rank = [](const Attempt &a) {
            return std::tuple(-a.first->statements, a.second->size(), *a.second);
        };
        if (!best || rank(attempt) < rank(*best))
            best = &attempt;
    }
    std::vector<Attempt> counted;
    for (const Attempt &attempt : attempts) {
        const QString &registration = attempt.first->registration;
        const Attempt *best = registration.isEmpty() ? &attempt : kept[registration];
        if (best == &attempt)
            counted.push_back(attempt);
        else
            listed.push_back({*attempt.second,
                              ClassViewText::tr("「%1」と同じ練習の記録なので、一度だけ数えています").arg(*best->second),
                              true});
    }
    attempts = std::move(counted);
}

} // namespace

ClassResults classResults(const std::vector<RecordFileReading> &files)
{
    ClassResults results;
    // Attempts in the order they started, so the latest name of a problem wins.
    std::vector<std::pair<const AttemptRecord *, const QString *>> attempts;
    for (const RecordFileReading &file : files) {
        if (file.reading.record)
            attempts.emplace_back(&*file.reading.record, &file.fileName);
        else
            results.unreadable.push_back({file.fileName, file.reading.fault});
        for (const QString &refused : file.reading.refused)
            results.unreadable.push_back({file.fileName, refused});
    }
    dropCopies(attempts, results.unreadable);
    std::stable_sort(attempts.begin(), attempts.end(),
                     [](const auto &x, const auto &y) { return x.first->started < y.first->started; });

    std::map<QString, CourseResults> courses;
    std::map<QString, std::map<std::pair<QString, QString>, StudentRow>> students;
    for (const auto &[record, fileName] : attempts) {
        CourseResults &course = courses[record->courseKey];
        course.key = record->courseKey;
        if (!record->courseTitle.isEmpty())
            course.title = record->courseTitle;
        if (course.problemNames.size() < record->problemNames.size())
            course.problemNames.resize(record->problemNames.size());
        for (std::size_t i = 0; i < record->problemNames.size(); ++i)
            if (!record->problemNames[i].isEmpty())
                course.problemNames[i] = record->problemNames[i];
        course.files.push_back(*fileName);
        StudentRow &student = students[record->courseKey][{record->login, record->name}];
        student.login = record->login;
        student.name = record->name.isEmpty() ? record->login : record->name;
        addAttempt(student, *record);
    }
    for (auto &[key, course] : courses) {
        for (auto &[who, student] : students[key]) {
            student.problems.resize(course.problemNames.size());
            total(student);
            course.students.push_back(std::move(student));
        }
        std::sort(course.files.begin(), course.files.end());
        results.courses.push_back(std::move(course));
    }
    std::sort(results.courses.begin(), results.courses.end(), [](const CourseResults &a, const CourseResults &b) {
        return std::pair(a.title, a.key) < std::pair(b.title, b.key);
    });
    // Stable: a file's refused statements stay in the order of their lines.
    std::stable_sort(results.unreadable.begin(), results.unreadable.end(),
              [](const auto &a, const auto &b) { return a.fileName < b.fileName; });
    return results;
}

bool studentBefore(const StudentRow &a, const StudentRow &b, StudentOrder order)
{
    switch (order) {
    case StudentOrder::Name:
        break;
    case StudentOrder::Progress:
        if (a.solved != b.solved)
            return a.solved < b.solved;
        break;
    case StudentOrder::Misses:
        if (a.misses.total != b.misses.total)
            return a.misses.total < b.misses.total;
        break;
    }
    return compareNames(a, b) < 0;
}

} // namespace zuvela
