// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A course as the editor's form holds it: every number as the teacher typed
// it ("２／３", "-1.5", ".5"), to be read by the course reader only when the
// file it makes is read.

#include <QString>

#include <array>
#include <vector>

namespace zuvela {

enum class ProblemField { A, Xmin, Xmax };
constexpr std::array<ProblemField, 3> problemFields{ProblemField::A, ProblemField::Xmin, ProblemField::Xmax};

/// The key a field is written under: "a", "xmin", "xmax".
QString problemFieldKey(ProblemField field);

struct DraftProblem
{
    QString a;
    QString xmin; // empty: not given (the reader's -13)
    QString xmax; // empty: not given (the reader's 13)
    /// Which problem this is, whatever moves: the file's lines that a problem
    /// was read from stay with it. Given by the document, unique within it.
    int id = -1;

    QString &operator[](ProblemField field);
    const QString &operator[](ProblemField field) const;
    /// The same numbers, whatever the ids.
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

} // namespace zuvela
