// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classresults.h"

#include "classview/classviewtext.h"
#include "classview/roster.h"
#include "classview/saturatingsum.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <iterator>
#include <tuple>

namespace zuvela {

namespace {

// The attempts come in the order they started: the latest tells `working`.
void addAttempt(StudentRow &student, const AttemptRecord &record)
{
    student.attempts = saturatingSum(student.attempts, 1);
    student.working = !record.closed && std::any_of(record.problems.begin(), record.problems.end(),
                                                    [](const ProblemResult &p) { return p.state != ProblemState::Solved; });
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

// Japanese collation, whatever the program's language: the names are
// Japanese names; numbers within them by their value ("生徒2" before "生徒10").
const QCollator &nameCollator()
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Japanese, QLocale::Japan)};
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

int compareNames(const StudentRow &a, const StudentRow &b)
{
    const QString &x = a.reading.isEmpty() ? a.name : a.reading;
    const QString &y = b.reading.isEmpty() ? b.name : b.reading;
    if (const int c = nameCollator().compare(x, y))
        return c;
    if (const int c = nameCollator().compare(a.name, b.name))
        return c;
    return QString::compare(a.login, b.login);
}

int compareNumbers(const StudentRow &a, const StudentRow &b)
{
    if (rosterNumberBefore(a.number, b.number))
        return -1;
    return rosterNumberBefore(b.number, a.number) ? 1 : 0;
}

void addRow(StudentRow &into, const StudentRow &row)
{
    into.attempts = saturatingSum(into.attempts, row.attempts);
    into.working = into.working || row.working;
    if (into.problems.size() < row.problems.size())
        into.problems.resize(row.problems.size());
    for (std::size_t i = 0; i < row.problems.size(); ++i) {
        ProblemResult &cell = into.problems[i];
        cell.state = std::max(cell.state, row.problems[i].state);
        cell.milliseconds = saturatingSum(cell.milliseconds, row.problems[i].milliseconds, timeCeilingMs);
        cell.misses += row.problems[i].misses;
    }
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

void placeOnRoster(ClassResults &results, const Roster &roster)
{
    for (CourseResults &course : results.courses) {
        std::vector<StudentRow> rows;
        std::map<QString, std::size_t> rowOfAccount;
        for (const RosterStudent &listed : roster.students) {
            StudentRow row;
            row.login = listed.account;
            row.name = listed.name;
            row.reading = listed.reading;
            row.number = listed.number;
            row.place = RosterPlace::Listed;
            row.problems.resize(course.problemNames.size());
            rowOfAccount.emplace(listed.account, rows.size());
            rows.push_back(std::move(row));
        }
        std::vector<StudentRow> others;
        for (StudentRow &student : course.students) {
            if (const auto at = rowOfAccount.find(student.login); at != rowOfAccount.end()) {
                addRow(rows[at->second], student);
            } else {
                student.place = RosterPlace::NotListed;
                others.push_back(std::move(student));
            }
        }
        for (StudentRow &row : rows)
            total(row);
        std::move(others.begin(), others.end(), std::back_inserter(rows));
        course.students = std::move(rows);
    }
}

bool rosterGroupBefore(const StudentRow &a, const StudentRow &b)
{
    return a.place == RosterPlace::Listed && b.place == RosterPlace::NotListed;
}

bool sameRosterGroup(const StudentRow &a, const StudentRow &b)
{
    return !rosterGroupBefore(a, b) && !rosterGroupBefore(b, a);
}

bool studentBefore(const StudentRow &a, const StudentRow &b, StudentOrder order)
{
    switch (order) {
    case StudentOrder::Number:
        if (const int c = compareNumbers(a, b))
            return c < 0;
        break;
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
    if (order != StudentOrder::Name)
        if (const int c = compareNumbers(a, b))
            return c < 0;
    return compareNames(a, b) < 0;
}

} // namespace zuvela
