// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/problemfigures.h"

#include "classview/classviewtext.h"
#include "classview/saturatingsum.h"
#include "record/attemptsummary.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <cmath>
#include <set>

namespace zuvela {

namespace {

// The records the table counted for `course`: its key, its files.
template<typename Each>
void forEachCounted(const std::vector<RecordFileReading> &files, const CourseResults &course, Each each)
{
    const std::set<QString> counted(course.files.begin(), course.files.end());
    for (const RecordFileReading &file : files)
        if (file.reading.record && file.reading.record->courseKey == course.key && counted.count(file.fileName))
            each(*file.reading.record);
}

} // namespace

ClickMark clickMark(const RecordedClick &click, const RecordedProblem &problem)
{
    if (click.counted)
        return {click.pixel, MarkKind::OnLine, std::nullopt};
    if (click.miss == QLatin1String("too-near"))
        return {click.pixel, MarkKind::TooNear, std::nullopt};
    if (std::isfinite(problem.constant)) {
        const std::vector<Misconception> kinds =
            misconceptionsOf(click.pixel, Graph{problem.kind, problem.constant}, problem.xmin, problem.xmax);
        if (!kinds.empty())
            return {click.pixel, MarkKind::Mistake, kinds.front()};
    }
    return {click.pixel, MarkKind::Stray, std::nullopt};
}

std::optional<RecordedProblem> problemDefinition(const std::vector<RecordFileReading> &files,
                                                 const CourseResults &course, int column)
{
    std::optional<RecordedProblem> found;
    forEachCounted(files, course, [&](const AttemptRecord &record) {
        if (!found && column >= 0 && std::size_t(column) < record.definitions.size())
            found = record.definitions[std::size_t(column)];
    });
    return found;
}

std::vector<ClickMark> problemClicks(const std::vector<RecordFileReading> &files, const CourseResults &course,
                                     int column)
{
    std::vector<ClickMark> marks;
    const std::optional<RecordedProblem> problem = problemDefinition(files, course, column);
    if (!problem)
        return marks;
    forEachCounted(files, course, [&](const AttemptRecord &record) {
        for (const RecordedClick &click : record.clicks)
            if (click.problem == column + 1)
                marks.push_back(clickMark(click, *problem));
    });
    return marks;
}

std::optional<qint64> medianOf(std::vector<qint64> values)
{
    if (values.empty())
        return std::nullopt;
    const std::size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(half), values.end());
    const qint64 upper = values[half];
    if (values.size() % 2 == 1)
        return upper;
    const qint64 lower = *std::max_element(values.begin(), values.begin() + std::ptrdiff_t(half));
    // Halved before adding, so that no sum of two long times overflows.
    return lower / 2 + upper / 2 + (lower % 2 + upper % 2) / 2;
}

ProblemFigures problemFigures(const CourseResults &course, int column)
{
    ProblemFigures figures;
    std::vector<qint64> times;
    std::array<int, misconceptionCount> students{}, misses{};
    for (const StudentRow &student : course.students) {
        if (column < 0 || std::size_t(column) >= student.problems.size())
            continue;
        const ProblemResult &cell = student.problems[std::size_t(column)];
        if (cell.state == ProblemState::NotReached)
            continue;
        ++figures.reached;
        if (cell.state == ProblemState::Solved) {
            ++figures.solved;
            times.push_back(cell.milliseconds);
        }
        for (std::size_t k = 0; k < cell.misses.byKind.size(); ++k)
            if (cell.misses.byKind[k] > 0) {
                ++students[k];
                misses[k] = saturatingSum(misses[k], cell.misses.byKind[k]);
            }
    }
    figures.medianMs = medianOf(std::move(times));
    for (std::size_t k = 0; k < students.size(); ++k) {
        if (students[k] == 0)
            continue;
        const auto rank = [&](std::size_t i) { return std::pair(students[i], misses[i]); };
        if (figures.commonest.empty() || rank(k) > rank(std::size_t(figures.commonest.front())))
            figures.commonest = {Misconception(k)};
        else if (rank(k) == rank(std::size_t(figures.commonest.front())))
            figures.commonest.push_back(Misconception(k));
    }
    figures.commonestStudents = figures.commonest.empty() ? 0 : students[std::size_t(figures.commonest.front())];
    return figures;
}

int markCount(const std::vector<ClickMark> &marks, MarkKind kind, std::optional<Misconception> mistake)
{
    return int(std::count_if(marks.begin(), marks.end(), [&](const ClickMark &mark) {
        return mark.kind == kind && (kind != MarkKind::Mistake || mark.mistake == mistake);
    }));
}

std::vector<QString> hiddenNames(const std::vector<RecordFileReading> &files, const CourseResults &course)
{
    std::map<std::pair<QString, QString>, QDateTime> firstStart;
    forEachCounted(files, course, [&](const AttemptRecord &record) {
        QDateTime &first = firstStart[{record.login, record.name.isEmpty() ? record.login : record.name}];
        if (!first.isValid() || record.started < first)
            first = record.started;
    });
    std::vector<std::size_t> rows(course.students.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = i;
    const auto started = [&](std::size_t row) {
        const StudentRow &student = course.students[row];
        const auto found = firstStart.find({student.login, student.name});
        return found == firstStart.end() ? QDateTime() : found->second;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
        const QDateTime x = started(a), y = started(b);
        if (x.isValid() != y.isValid())
            return x.isValid();
        return x < y;
    });
    std::vector<QString> names(rows.size());
    for (std::size_t n = 0; n < rows.size(); ++n)
        names[rows[n]] = ClassViewText::tr("生徒 %1").arg(n + 1);
    return names;
}

CourseResults withNamesHidden(CourseResults course, const std::vector<QString> &names)
{
    for (std::size_t i = 0; i < course.students.size() && i < names.size(); ++i) {
        course.students[i].name = names[i];
        course.students[i].login = names[i];
        // The roster's reading and 出席番号 would tell who it is as well.
        course.students[i].reading.clear();
        course.students[i].number.clear();
    }
    return course;
}

QString figuresText(const ProblemFigures &figures)
{
    QString text = ClassViewText::tr("取り組んだ %1 人のうち %2 人が解けた").arg(figures.reached).arg(figures.solved);
    if (figures.medianMs)
        text += ClassViewText::tr("、かかった時間の中央値 %1").arg(durationText(*figures.medianMs));
    if (figures.commonest.empty())
        return text + ClassViewText::tr("、多いつまずきなし");
    QStringList names;
    for (Misconception kind : figures.commonest)
        names << misconceptionName(kind);
    return text + ClassViewText::tr("、多いつまずき %1（%2 人）")
                      .arg(names.join(ClassViewText::tr("・")), QString::number(figures.commonestStudents));
}

} // namespace zuvela
