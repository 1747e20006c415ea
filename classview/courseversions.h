// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The versions of one course, shown as one table. A course's key is the
// digest of its content, so a correction in the editor (one interval end)
// makes a new key; the class must not look split by it. Pure: works on
// records already read.
//
// Two versions are one course when they have the same title and share,
// problem for problem, at least half of the problems known in both (a
// problem is known from any statement about it). The same problem is the
// same kind, task, constant and interval. Versions that are one course
// through a third are one course as well.
//
// The table's columns are the newest version's problems in its order; a
// problem only an earlier version has (the one since corrected) is a column
// of its own beside the problem before it, so the students who did the old
// problem show under it and their results never mix with the new one's.

#include "classview/classresults.h"

#include <QDateTime>

#include <map>
#include <optional>
#include <vector>

namespace zuvela {

/// Whether two problems are the same problem: kind, task, constant and
/// interval equal (the texts that show them may differ).
bool sameProblem(const RecordedProblem &a, const RecordedProblem &b);

struct CourseColumn
{
    std::optional<RecordedProblem> problem; // as defined, where any statement told
    int number = 0;                         // in the newest version that has it, 1-based
    bool earlier = false;                   // in earlier versions only
};

struct CourseGroup
{
    QString key;                   // the newest version's key: the table is shown under it
    QString title;
    std::vector<QString> versions; // keys, newest first
    std::vector<CourseColumn> columns;
    /// For each version, its problems' columns (0-based), -1 for a problem
    /// of no column (an earlier version's problem nobody reached).
    std::map<QString, std::vector<int>> columnOf;
    int students = 0;              // told apart by login and name, as the table does
    QDateTime last;                // the latest start of an attempt
};

/// The courses of the readable records, each with its versions; by title,
/// then newest first.
std::vector<CourseGroup> courseGroups(const std::vector<RecordFileReading> &files);

/// The files with each attempt moved into its group: the group's key, its
/// problems (names, definitions, results, clicks) in the group's columns.
std::vector<RecordFileReading> inGroups(std::vector<RecordFileReading> files, const std::vector<CourseGroup> &groups);

/// The group shown under `key`, or none.
const CourseGroup *groupOf(const std::vector<CourseGroup> &groups, const QString &key);

/// The group that holds version `key`, or none.
const CourseGroup *groupHolding(const std::vector<CourseGroup> &groups, const QString &key);

/// The columns' header labels: "問3", and "問3（旧）" for an earlier version's.
std::vector<QString> columnLabels(const CourseGroup &group);

/// Gives each course of `results` shown for a group of several versions its
/// columns' labels.
void labelColumns(ClassResults &results, const std::vector<CourseGroup> &groups);

/// The chooser's name for a group: "比例（2027/01/03、6 人）", with "、2 版"
/// when it has several versions; `dateOnly` is false when another group of
/// the same title has the same date, and the key's start tells them apart.
QString groupText(const CourseGroup &group, bool dateOnly = true);

/// The key of the group most students did (of equals, the newest); empty for none.
QString mostStudied(const std::vector<CourseGroup> &groups);

} // namespace zuvela
