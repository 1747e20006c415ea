// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The learning record's statements: xAPI 1.0.3, one for each thing worth
// keeping of an attempt at a course. Pure: the time of each event and the
// ids come from the caller, so the same events give the same statements.

#include "record/courseevents.h"

#include <QDateTime>
#include <QJsonObject>
#include <QUuid>

#include <functional>
#include <vector>

namespace zuvela {

/// The program's own IRIs: activities under course/, extensions under extension/.
inline constexpr char16_t xapiBase[] = u"https://zuvela.github.io/xapi/";
QString extensionIri(const QString &name);

/// Why a click did not count.
enum class ClickMiss { None, OffLine, OutsideInterval, TooNear, AtXZero, WrongAnswer };
/// A click off the graph is outside the interval when it lies on the line's
/// continuation beyond the interval, else off the line.
ClickMiss clickMiss(const CheckedClick &click, double a, double xmin, double xmax);
/// The same for either kind; a click in the column of x = 0 of y = a/x is AtXZero.
ClickMiss clickMiss(const CheckedClick &click, const Graph &graph, double xmin, double xmax);
QString missName(ClickMiss miss);
QString endingName(CourseEnd how);

/// An ISO 8601 duration to the hundredth of a second, as xAPI wants it: "PT1M2.5S".
QString isoDuration(qint64 milliseconds);

/// A course as the record names it.
struct RecordedProblem
{
    double constant = 1, xmin = -13, xmax = 13;
    QString equation; // "y = 2/3 x"
    QString interval; // "-6 ≦ x ≦ 6", or empty for the whole plane
    GraphKind kind = GraphKind::Proportion; // named in the record only for y = a/x
    ProblemTask task = ProblemTask::Plot;   // named in the record only for a problem to read
};
struct RecordedCourse
{
    /// "builtin", or the SHA-256 of the course's content (title, points and
    /// problems as read), so that a copy or a comment more keeps its identity.
    QString key;
    QString title;
    int points = 5;
    std::vector<RecordedProblem> problems;
};
RecordedCourse recordedCourse(const std::optional<PracticeCourse> &course);

QString courseIri(const QString &key);
QString problemIri(const QString &key, int number);

/// The statements of one attempt at a course, built as its events arrive.
class AttemptStatements
{
public:
    using NewId = std::function<QUuid()>;
    AttemptStatements(QJsonObject actor, NewId newId);

    bool isOpen() const { return m_open; }
    /// attempted: the course started. Opens the attempt.
    QJsonObject start(RecordedCourse course, const QDateTime &at);
    /// failed for a problem left unsolved (none when it was solved). A first
    /// problem after the course's first (a teacher's try) counts those before
    /// it as solved, as the window does, without a statement of their own.
    std::vector<QJsonObject> show(int number, const QDateTime &at);
    /// answered: the click, its plane point and, when it did not count, why.
    QJsonObject click(const CheckedClick &click, const QDateTime &at);
    /// answered: a constant typed for a problem to read, as typed (its
    /// response), its exact value in lowest terms and, when wrong, why.
    QJsonObject answer(const CheckedAnswer &answer, const QDateTime &at);
    /// passed, and completed when it was the course's last problem.
    std::vector<QJsonObject> solve(const QDateTime &at);
    /// failed for a problem left unsolved, then terminated. Closes the attempt.
    std::vector<QJsonObject> end(CourseEnd how, const QDateTime &at);

private:
    QJsonObject statement(const QString &verb, const QJsonObject &object, const QJsonObject &result,
                          const QDateTime &at, bool inCourse) const;
    QJsonObject courseObject() const;
    QJsonObject problemObject() const;
    std::vector<QJsonObject> leaveProblem(const QString &how, const QDateTime &at);
    QJsonObject withFirst(QJsonObject result) const;

    QJsonObject m_actor;
    NewId m_newId;
    bool m_open = false;
    QUuid m_registration;
    RecordedCourse m_course;
    QDateTime m_startedAt;
    int m_problem = 0; // on show, 1-based; 0 before the first
    QDateTime m_shownAt;
    bool m_solved = false;
    int m_pointsCounted = 0;
    int m_score = 0;
    int m_first = 1; // the problem the attempt began at
};

/// The statement that closes an attempt whose program ended without closing
/// it: terminated with `ending` ("killed", "interrupted", "disk-full") at
/// `at`, made from the attempt's first and last whole statements.
QJsonObject closingStatement(const QJsonObject &first, const QJsonObject &last, const QString &ending,
                             const QDateTime &at, const QUuid &id);

/// Whether a statement closes its attempt.
bool closesAttempt(const QJsonObject &statement);

/// One line of the record file: compact JSON and a newline.
QByteArray recordLine(const QJsonObject &statement);

} // namespace zuvela
