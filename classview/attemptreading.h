// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One record file read back for the class view: which course, who, and for
// each problem what became of it, how long it took and which mistakes lie
// behind its misses. Pure: it reads the bytes of a file, as the record wrote
// them (one xAPI statement a line), and nothing else.

#include "record/misconception.h"
#include "record/statements.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace zuvela {

/// What became of a problem in an attempt, from least to most.
enum class ProblemState {
    NotReached, // never on show, or shown and not clicked before the record stops
    Left,       // left unsolved (次の問題, or the attempt ended)
    InProgress, // clicked in an attempt that is still open
    Solved,
};

/// The misses of a problem: the clicks and answers that did not count, each
/// named by the one mistake it fits, or by none (a stray click, or one that
/// fits two wrong lines). A click too near the point before is no mistake:
/// it is counted apart, not in `total`, so total = named + unnamed().
struct MissCounts
{
    int total = 0;
    std::array<int, misconceptionCount> byKind{};
    int tooNear = 0;
    /// The misses that fit no mistake.
    int unnamed() const;
    /// The kinds with their counts, most first, ties in the enum's order.
    std::vector<std::pair<Misconception, int>> ranked() const;
    MissCounts &operator+=(const MissCounts &other);
};

struct ProblemResult
{
    ProblemState state = ProblemState::NotReached;
    qint64 milliseconds = 0; // on show, as the record timed it
    MissCounts misses;
};

/// A click on a problem's plane, where the record placed it.
struct RecordedClick
{
    int problem = 0; // 1-based
    QPoint pixel;    // client pixels
    bool counted = false;
    QString miss;    // why it did not count, as the record names it: "too-near", "off-line", ...
};

struct AttemptRecord
{
    QString courseKey;   // the course IRI's last part: "builtin" or a SHA-256
    QString courseTitle;
    QString login;       // the actor's account name
    QString name;        // the actor's name
    QDateTime started;
    bool closed = false; // a terminated statement ends it
    QString ending;      // its ending ("quit", "killed", ...), when closed
    std::vector<ProblemResult> problems;  // one a problem of the course, in order
    std::vector<QString> problemNames;    // "y = 2/3 x", as the statements name them; may be empty
    /// The attempt's registration (every statement of it carries the same),
    /// and how many whole statements the file holds: copies of one attempt
    /// share the first and differ, if at all, in the second.
    QString registration;
    int statements = 0;
    /// Each problem as its statements define it (constant, interval, kind,
    /// task; its equation and interval texts), where any statement of it was
    /// read; and every click placed on a plane, in the record's order.
    std::vector<std::optional<RecordedProblem>> definitions;
    std::vector<RecordedClick> clicks;
};

struct AttemptReading
{
    std::optional<AttemptRecord> record;
    QString fault; // why it is no record, translated; empty when it is one
    /// The record's statements left out of its counts, each with its line
    /// and why ("5 行目は数えていません（…）"), the first few of them.
    std::vector<QString> refused;
};

/// The longest a problem may have been on show: a lesson is far shorter, and
/// a window left open overnight still fits.
constexpr qint64 longestProblemMs = qint64(24) * 3600 * 1000;

/// Reads a record file's content. A file that ends inside a line was cut,
/// and is no record (a hand-in lands whole); any line that is not a statement, or
/// a first statement that does not start an attempt at a course, makes the
/// file unreadable, with the reason. Students' machines write these files:
/// a statement that cannot be true (a time beyond a day or before the start,
/// a score beyond the course, a click beyond any screen, a problem the
/// course does not have) is refused, the rest of the record still counted,
/// and so is a statement whose id an earlier line of the file has.
AttemptReading readAttempt(const QByteArray &content);

/// The statements of a record's whole lines, each as written and each id
/// once, for an export.
std::vector<QByteArray> statementLines(const QByteArray &content);

} // namespace zuvela
