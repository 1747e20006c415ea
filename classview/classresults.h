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

/// Where a row stands to the class's roster (名簿.csv).
enum class RosterPlace {
    NoRoster, // the folder has none
    Listed,   // a student of the roster, started or not
    NotListed // an account the roster does not list: shown after its rows
};

struct StudentRow
{
    QString login;
    QString name;
    QString reading;    // the name's reading, where the roster gives it
    QString number;     // 出席番号, where the roster gives it
    RosterPlace place = RosterPlace::NoRoster;
    int attempts = 0;
    /// The student's latest attempt runs still, with problems left: its
    /// copy in the folder follows it (a killed one's until her next start).
    bool working = false;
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
    std::vector<QString> problemLabels; // headers where the view names the columns ("問3（旧）"); else empty
    std::vector<StudentRow> students;  // by login and name
    std::vector<QString> files;        // the record files that hold the course, by name
    int problemCount() const { return int(problemNames.size()); }
    /// A course of several versions has more columns than anyone's problems:
    /// progress counts against its newest version's problems.
    int problemsInCourse = 0;
    int problemTotal() const { return problemsInCourse > 0 ? problemsInCourse : problemCount(); }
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

struct Roster;
/// Puts `results` in the roster's terms: in each course, one row a student
/// of the roster, by account, with the roster's name, reading and number,
/// those who have not started too (no attempts); the rows of one account
/// under several names (typed at the start) join in the roster's row; the
/// accounts it does not list keep their rows, marked NotListed.
void placeOnRoster(ClassResults &results, const Roster &roster);

/// The orders of the rows. By name is by reading where the roster gives
/// one, else by the name in Japanese collation; by number is 出席番号 order.
enum class StudentOrder { Number, Name, Progress, Misses };
/// Whether `a` comes before `b` in `order`, ascending; ties go by 出席番号, then name.
bool studentBefore(const StudentRow &a, const StudentRow &b, StudentOrder order);
/// Whether `a` and `b` are in two groups, a roster's and the others, and
/// `a` in the first: the accounts not on the roster always come after.
bool rosterGroupBefore(const StudentRow &a, const StudentRow &b);
bool sameRosterGroup(const StudentRow &a, const StudentRow &b);

} // namespace zuvela
