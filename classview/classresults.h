// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class as the records in a folder show it: for each course, one row a
// student and one cell a problem. Pure: built from records already read.

#include "classview/attemptreading.h"

#include <QStringList>

#include <map>
#include <vector>

namespace zuvela {

/// A record file that could not be read, or a statement in one that was not
/// counted, and why.
struct UnreadableRecord
{
    QString fileName;
    QString reason;
    bool copy = false; // a whole record, of an attempt another file holds as well
};

/// A record file as it was read: its name and what it held.
struct RecordFileReading
{
    QString fileName;
    AttemptReading reading;
};

struct StudentRow
{
    QString login;
    QString name;
    int attempts = 0;
    std::vector<ProblemResult> problems; // all the student's attempts at the course added up
    int solved = 0;
    qint64 milliseconds = 0;
    MissCounts misses;
    /// The mistake that the most of the student's misses fit; none when no miss fits one.
    std::optional<Misconception> commonMistake() const;
};

struct CourseResults
{
    QString key;
    QString title;
    std::vector<QString> problemNames; // "y = 2 x", one a problem; empty where no record named it
    std::vector<StudentRow> students;  // by login and name
    std::vector<QString> files;        // the record files that hold the course, by name
    int problemCount() const { return int(problemNames.size()); }
};

struct ClassResults
{
    std::vector<CourseResults> courses; // by title, then key
    std::vector<UnreadableRecord> unreadable; // by file name, a file's statements in line order
};

/// Puts the records together: a course is told apart by its key (the digest
/// in its IRI), a student by login and name, so that one shared account
/// with names typed at the start keeps its students apart. Within a cell,
/// all of the student's attempts add up: the time and the misses summed, the
/// state the furthest any attempt reached.
ClassResults classResults(const std::vector<RecordFileReading> &files);

/// The orders of the rows.
enum class StudentOrder { Name, Progress, Misses };
/// Whether `a` comes before `b` in `order`, ascending; ties go by name.
bool studentBefore(const StudentRow &a, const StudentRow &b, StudentOrder order);

} // namespace zuvela
