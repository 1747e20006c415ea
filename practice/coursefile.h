// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Courses that a teacher writes: a small TOML file with a title, the points
// that solve a problem and the problems y = a x (or, with kind = "inverse",
// y = a/x), each over an interval of x.
//
//   title = "分数の練習"
//   points = 3
//   results = "~/提出/2年1組"
//   [[problem]]
//   a = "2/3"
//   xmin = -6
//   xmax = 6

#include "numbers/apperror.h"
#include "plane/graph.h"

#include <QString>

#include <string_view>
#include <utility>
#include <vector>

namespace zuvela {

/// What the student does with a problem: plots points of its graph, or
/// (task = "read") reads its constant off the graph the program draws.
enum class ProblemTask { Plot, Read };

struct CourseProblem
{
    GraphKind kind = GraphKind::Proportion; // kind = "inverse" in the file: y = a/x
    ProblemTask task = ProblemTask::Plot;
    double constant = 1;
    double xmin = -13;
    double xmax = 13;
    /// The constant and the interval ends as the picture shows them
    /// (shownNumberText): "２／３" becomes "2/3", ".5" "0.5", "13/1" "13".
    QString constantText;
    QString xminText;
    QString xmaxText;
    /// Whether the file gave an interval (either end).
    bool hasInterval = false;
};

struct PracticeCourse
{
    QString title;
    int points = 5;
    std::vector<CourseProblem> problems;
    /// The class folder each attempt is handed in to, as written: an absolute
    /// path or one under the student's home ("~/..."); empty for none.
    QString resultsFolder;
};

constexpr int minCoursePoints = 1;
constexpr int maxCoursePoints = 20;
constexpr int maxCourseProblems = 100;
/// Larger files are refused before they are read.
constexpr qint64 maxCourseFileBytes = 1024 * 1024;

/// The key of a course text a fault is found at; None for the text as a whole.
enum class CourseKey { None, Title, Points, Results, Problem, A, Xmin, Xmax, Kind, Task };

/// What is wrong there, for a program that tells it in words of its own
/// (the course editor names its form's fields, not the file's keys).
enum class CourseFault {
    Unreadable,      // not UTF-8, or not TOML: the message says how
    UnknownKey,      // a key the reader does not know; `word` is it as written
    NotText,         // the title or the class folder is not a string
    NotNumber,       // a, xmin or xmax neither a number nor a fraction
    OutOfRange,      // a, xmin or xmax beyond -13 to 13; points not a whole number from 1 to 20
    ZeroDenominator, // a fraction over 0
    TooLong,         // a number too long for the picture; `word` is it as shown
    Zero,            // a = 0
    UnknownWord,     // kind or task not one of its words; `word` is it as written
    Missing,         // a problem without a (key A); a course without a problem (key Problem)
    NotTables,       // the problems not [[problem]] tables
    TooMany,         // a problem past maxCourseProblems
    EmptyInterval,   // xmin not below xmax
    NotReadable,     // a graph to read through no point of whole x and y
    TooFewPoints,    // fewer points that can count than points; `count` is how many
    NotAFolder,      // results not a folder's path of this system
    FolderTrick,     // results with control characters, . or ..
};

struct CourseFaultAbout
{
    CourseFaultAbout() = default;
    CourseFaultAbout(CourseKey key, CourseFault fault, int problem = 0, QString word = {}, int count = 0)
        : key(key), fault(fault), problem(problem), word(std::move(word)), count(count)
    {
    }

    CourseKey key = CourseKey::None;
    CourseFault fault = CourseFault::Unreadable;
    int problem = 0; // 1-based; 0 for none
    QString word;
    int count = 0;
    bool operator==(const CourseFaultAbout &) const = default;
};

/// What is wrong with a course text, at a line and column of it (1-based; 0
/// where there is no place to name).
class CourseError : public AppError
{
public:
    CourseError(int line, int column, QString detail, CourseFaultAbout about = {});
    int line() const { return m_line; }
    int column() const { return m_column; }
    /// The message without its place.
    const QString &detail() const { return m_detail; }
    const CourseFaultAbout &about() const { return m_about; }

private:
    int m_line;
    int m_column;
    QString m_detail;
    CourseFaultAbout m_about;
};

/// Reads a course from UTF-8 TOML text; throws CourseError.
PracticeCourse parseCourse(std::string_view text);

/// Reads the course file at `path`: refused when larger than
/// maxCourseFileBytes or unreadable, then parsed; the title is the file's base
/// name when the file gives none. Throws AppError whose text names the file,
/// and the place of the fault where there is one.
PracticeCourse readCourseFile(const QString &path);

/// The bytes of the course file at `path`, refused as readCourseFile refuses
/// a file (not a regular file, unreadable, too large); throws AppError.
QByteArray readCourseFileBytes(const QString &path);
/// Parses `text` as the course file at `path` (which need not exist): the
/// title is the file's base name when the text gives none; throws AppError
/// whose text names the file, and the place of the fault where there is one.
PracticeCourse parseCourseFile(std::string_view text, const QString &path);

/// "y = 2/3 x" and, with an interval, "-6 ≦ x ≦ 6": the problem as read aloud;
/// y = a/x as "y = 6/x", "y = -6/x", "y = (2/3)/x", "y = -(2/3)/x".
QString courseEquationText(const CourseProblem &problem);
/// The problem as the student sees it: its equation, or for a problem to
/// read "y = □ x" ("y = □/x" for a curve), the box for the constant to find.
QString courseQuestionText(const CourseProblem &problem);
QString courseIntervalText(const CourseProblem &problem);

} // namespace zuvela
