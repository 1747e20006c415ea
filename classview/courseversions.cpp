// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/courseversions.h"

#include "classview/classviewtext.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace zuvela {

namespace {

struct Version
{
    QString key;
    QString title;
    std::vector<std::optional<RecordedProblem>> problems; // one a problem, known where a statement told
    std::set<std::pair<QString, QString>> students;
    QDateTime last;
    int known() const
    {
        return int(std::count_if(problems.begin(), problems.end(), [](const auto &p) { return p.has_value(); }));
    }
};

std::map<QString, Version> versionsOf(const std::vector<RecordFileReading> &files)
{
    std::map<QString, Version> versions;
    for (const RecordFileReading &file : files) {
        if (!file.reading.record)
            continue;
        const AttemptRecord &record = *file.reading.record;
        Version &version = versions[record.courseKey];
        version.key = record.courseKey;
        if (!record.courseTitle.isEmpty() && (version.title.isEmpty() || record.started >= version.last))
            version.title = record.courseTitle;
        if (version.problems.size() < record.problems.size())
            version.problems.resize(record.problems.size());
        for (std::size_t i = 0; i < record.definitions.size() && i < version.problems.size(); ++i)
            if (!version.problems[i] && record.definitions[i])
                version.problems[i] = record.definitions[i];
        version.students.insert({record.login, record.name});
        if (!version.last.isValid() || record.started > version.last)
            version.last = record.started;
    }
    return versions;
}

// How many of `a`'s known problems `b` has as well, each of `b`'s counted once.
int sharedProblems(const Version &a, const Version &b)
{
    std::vector<bool> taken(b.problems.size());
    int shared = 0;
    for (const auto &problem : a.problems) {
        if (!problem)
            continue;
        for (std::size_t j = 0; j < b.problems.size(); ++j)
            if (!taken[j] && b.problems[j] && sameProblem(*problem, *b.problems[j])) {
                taken[j] = true;
                ++shared;
                break;
            }
    }
    return shared;
}

bool oneCourse(const Version &a, const Version &b)
{
    if (a.title != b.title)
        return false;
    const int shared = sharedProblems(a, b);
    return shared > 0 && 2 * shared >= std::min(a.known(), b.known());
}

bool newer(const Version *a, const Version *b)
{
    return a->last != b->last ? a->last > b->last : a->key < b->key;
}

// Adds `version`'s problems to the group's columns: each to the first column
// of the same problem it has not matched yet; each other known problem as a
// column of its own, before the column of its next problem that matched.
void addVersion(CourseGroup &group, const Version &version)
{
    std::vector<int> columns(version.problems.size(), -1);
    std::vector<bool> claimed(group.columns.size());
    for (std::size_t i = 0; i < version.problems.size(); ++i) {
        if (!version.problems[i])
            continue;
        for (std::size_t c = 0; c < group.columns.size(); ++c)
            if (!claimed[c] && group.columns[c].problem && sameProblem(*version.problems[i], *group.columns[c].problem)) {
                claimed[c] = true;
                columns[i] = int(c);
                break;
            }
    }
    for (std::size_t i = 0; i < version.problems.size(); ++i) {
        if (!version.problems[i] || columns[i] >= 0)
            continue;
        int at = int(group.columns.size());
        for (std::size_t next = i + 1; next < version.problems.size(); ++next)
            if (columns[next] >= 0) {
                at = columns[next];
                break;
            }
        group.columns.insert(group.columns.begin() + at, {version.problems[i], int(i) + 1, true});
        const auto shift = [at](std::vector<int> &map) {
            for (int &c : map)
                c += c >= at ? 1 : 0;
        };
        for (auto &[key, map] : group.columnOf)
            shift(map);
        shift(columns);
        columns[i] = at;
    }
    group.columnOf[version.key] = std::move(columns);
    group.versions.push_back(version.key);
}

CourseGroup groupOfVersions(std::vector<const Version *> versions)
{
    std::sort(versions.begin(), versions.end(), newer);
    const Version &newest = *versions.front();
    CourseGroup group;
    group.key = newest.key;
    group.title = newest.title;
    group.last = newest.last;
    std::vector<int> own(newest.problems.size());
    for (std::size_t i = 0; i < newest.problems.size(); ++i) {
        group.columns.push_back({newest.problems[i], int(i) + 1, false});
        own[i] = int(i);
    }
    group.columnOf[newest.key] = std::move(own);
    group.versions.push_back(newest.key);
    std::set<std::pair<QString, QString>> students = newest.students;
    for (std::size_t v = 1; v < versions.size(); ++v) {
        addVersion(group, *versions[v]);
        students.insert(versions[v]->students.begin(), versions[v]->students.end());
    }
    group.students = int(students.size());
    return group;
}

} // namespace

bool sameProblem(const RecordedProblem &a, const RecordedProblem &b)
{
    return a.kind == b.kind && a.task == b.task && a.constant == b.constant && a.xmin == b.xmin && a.xmax == b.xmax;
}

std::vector<CourseGroup> courseGroups(const std::vector<RecordFileReading> &files)
{
    const std::map<QString, Version> versions = versionsOf(files);
    std::vector<const Version *> all;
    for (const auto &[key, version] : versions)
        all.push_back(&version);
    // One course through a third is one course: a group is what is joined.
    std::vector<std::size_t> root(all.size());
    std::iota(root.begin(), root.end(), std::size_t(0));
    const auto find = [&root](std::size_t i) {
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    };
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (oneCourse(*all[i], *all[j]))
                root[find(j)] = find(i);
    std::map<std::size_t, std::vector<const Version *>> joined;
    for (std::size_t i = 0; i < all.size(); ++i)
        joined[find(i)].push_back(all[i]);
    std::vector<CourseGroup> groups;
    for (auto &[first, members] : joined)
        groups.push_back(groupOfVersions(std::move(members)));
    std::sort(groups.begin(), groups.end(), [](const CourseGroup &a, const CourseGroup &b) {
        if (a.title != b.title)
            return a.title < b.title;
        return a.last != b.last ? a.last > b.last : a.key < b.key;
    });
    return groups;
}

const CourseGroup *groupOf(const std::vector<CourseGroup> &groups, const QString &key)
{
    for (const CourseGroup &group : groups)
        if (group.key == key)
            return &group;
    return nullptr;
}

const CourseGroup *groupHolding(const std::vector<CourseGroup> &groups, const QString &key)
{
    for (const CourseGroup &group : groups)
        if (group.columnOf.count(key))
            return &group;
    return nullptr;
}

std::vector<RecordFileReading> inGroups(std::vector<RecordFileReading> files, const std::vector<CourseGroup> &groups)
{
    std::map<QString, std::pair<const CourseGroup *, const std::vector<int> *>> byVersion;
    for (const CourseGroup &group : groups)
        for (const auto &[key, columns] : group.columnOf)
            byVersion[key] = {&group, &columns};
    for (RecordFileReading &file : files) {
        if (!file.reading.record)
            continue;
        AttemptRecord &record = *file.reading.record;
        const auto found = byVersion.find(record.courseKey);
        if (found == byVersion.end())
            continue;
        const auto &[group, columns] = found->second;
        const std::size_t width = group->columns.size();
        std::vector<ProblemResult> problems(width);
        std::vector<QString> names(width);
        std::vector<std::optional<RecordedProblem>> definitions(width);
        const auto column = [&columns](std::size_t i) { return i < columns->size() ? (*columns)[i] : -1; };
        for (std::size_t i = 0; i < record.problems.size(); ++i)
            if (const int c = column(i); c >= 0) {
                problems[std::size_t(c)] = record.problems[i];
                if (i < record.problemNames.size())
                    names[std::size_t(c)] = record.problemNames[i];
                if (i < record.definitions.size())
                    definitions[std::size_t(c)] = record.definitions[i];
            }
        std::vector<RecordedClick> clicks;
        for (RecordedClick click : record.clicks)
            if (const int c = column(std::size_t(click.problem - 1)); c >= 0) {
                click.problem = c + 1;
                clicks.push_back(click);
            }
        record.courseKey = group->key;
        record.problems = std::move(problems);
        record.problemNames = std::move(names);
        record.definitions = std::move(definitions);
        record.clicks = std::move(clicks);
    }
    return files;
}

std::vector<QString> columnLabels(const CourseGroup &group)
{
    std::vector<QString> labels;
    for (const CourseColumn &column : group.columns)
        labels.push_back(column.earlier ? ClassViewText::tr("問%1（旧）").arg(column.number)
                                        : ClassViewText::tr("問%1").arg(column.number));
    return labels;
}

void labelColumns(ClassResults &results, const std::vector<CourseGroup> &groups)
{
    for (CourseResults &course : results.courses)
        if (const CourseGroup *group = groupOf(groups, course.key);
            group && group->versions.size() > 1 && int(group->columns.size()) == course.problemCount())
        {
            course.problemLabels = columnLabels(*group);
            course.problemsInCourse = int(std::count_if(group->columns.begin(), group->columns.end(),
                                                        [](const CourseColumn &c) { return !c.earlier; }));
        }
}

QString groupText(const CourseGroup &group, bool dateOnly)
{
    QString when = group.last.toLocalTime().date().toString(QStringLiteral("yyyy/MM/dd"));
    if (!dateOnly)
        when += u' ' + group.key.left(8);
    const QString students = QString::number(group.students);
    if (group.versions.size() > 1)
        return ClassViewText::tr("%1（%2、%3 人、%4 版）")
            .arg(group.title, when, students, QString::number(group.versions.size()));
    return ClassViewText::tr("%1（%2、%3 人）").arg(group.title, when, students);
}

QString mostStudied(const std::vector<CourseGroup> &groups)
{
    const CourseGroup *best = nullptr;
    for (const CourseGroup &group : groups)
        if (!best || group.students > best->students || (group.students == best->students && group.last > best->last))
            best = &group;
    return best ? best->key : QString();
}

} // namespace zuvela
