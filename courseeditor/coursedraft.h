// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A course as the editor's form holds it: every number as the teacher typed
// it ("２／３", "-1.5", ".5"), to be read by the course reader only when the
// file it makes is read.

#include "plane/graph.h"
#include "practice/coursefile.h"

#include <QString>

#include <array>
#include <vector>

namespace zuvela {

enum class ProblemField { A, Xmin, Xmax, Kind, Task };
/// In the order a new problem's keys are written: its kind and its task
/// first, as the teacher reads it ("反比例, 読み取り, a = 6").
constexpr std::array<ProblemField, 5> problemFields{ProblemField::Kind, ProblemField::Task, ProblemField::A,
                                                    ProblemField::Xmin, ProblemField::Xmax};

/// The key a field is written under: "a", "xmin", "xmax", "kind", "task".
QString problemFieldKey(ProblemField field);
/// The field as the form's table heads it: "a", "変域の左端", "変域の右端",
/// "反比例", "読み取り".
QString problemFieldName(ProblemField field);
/// Whether the form chooses the field's word with a check (the kind, the
/// task) rather than taking it as typed; the file holds it as a string.
constexpr bool isCheckedField(ProblemField field)
{
    return field == ProblemField::Kind || field == ProblemField::Task;
}

/// The kind of y = a/x as the draft holds it and the file writes it.
inline const QString inverseKindText = QStringLiteral("inverse");
/// The kind of y = a x when the file writes it out; the form writes none.
inline const QString proportionKindText = QStringLiteral("proportion");
/// The task of a problem to read, as the draft holds it and the file writes it.
inline const QString readTaskText = QStringLiteral("read");
/// The task of a problem to plot when the file writes it out; the form writes none.
inline const QString plotTaskText = QStringLiteral("plot");

struct DraftProblem
{
    QString a;
    QString xmin; // empty: not given (the reader's -13)
    QString xmax; // empty: not given (the reader's 13)
    /// Empty for y = a x, inverseKindText for y = a/x; a file's own text
    /// ("proportion", or one the reader refuses) while the form leaves it.
    QString kind;
    /// Empty for a problem to plot, readTaskText for one to read; a file's
    /// own text ("plot", or one the reader refuses) while the form leaves it.
    QString task;
    /// Which problem this is, whatever moves: the file's lines that a problem
    /// was read from stay with it. Given by the document, unique within it.
    int id = -1;

    QString &operator[](ProblemField field);
    const QString &operator[](ProblemField field) const;
    /// The kind the check in the form shows: y = a/x only for "inverse".
    GraphKind graphKind() const { return kind == inverseKindText ? GraphKind::Inverse : GraphKind::Proportion; }
    /// Whether the file's kind is one the reader reads.
    bool hasReadableKind() const
    {
        return kind.isEmpty() || kind == inverseKindText || kind == proportionKindText;
    }
    /// The task the check in the form shows: to read only for "read".
    ProblemTask problemTask() const { return task == readTaskText ? ProblemTask::Read : ProblemTask::Plot; }
    /// Whether the file's task is one the reader reads.
    bool hasReadableTask() const { return task.isEmpty() || task == readTaskText || task == plotTaskText; }
    /// The same values, whatever the ids.
    bool sameValues(const DraftProblem &other) const;
    bool operator==(const DraftProblem &) const = default;
};

constexpr int defaultCoursePoints = 5;

struct CourseDraft
{
    QString title;
    int points = defaultCoursePoints;
    QString results; // the class folder; empty for none
    std::vector<DraftProblem> problems;
    bool operator==(const CourseDraft &) const = default;
};

/// A new course: one problem a student can solve at the default points,
/// y = 2 x over -5 ≦ x ≦ 5, for the teacher to change rather than an empty
/// table with nothing to see.
CourseDraft newCourseDraft();

} // namespace zuvela
