// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the course reader will say of the file the editor saves, told for
// each problem as the teacher types: the reader's own errors, which stop the
// saving, and warnings of what a student will meet, which do not. Each is
// told in the form's words, naming the field and the problem as the form
// shows them, and keeps the reader's own words and its place in the saved
// file for a teacher who edits the file by hand.

#include "courseeditor/coursedraft.h"
#include "courseeditor/coursesource.h"
#include "practice/coursefile.h"

#include <QHash>

#include <optional>
#include <vector>

namespace zuvela {

enum class Severity { Error, Warning };

struct Verdict
{
    Severity severity = Severity::Error;
    Place place;
    /// In the file's words, as the reader (zuvela --check) tells it.
    QString detail;
    /// In the form's words: "問題 3 の変域: 左端は右端より小さくしてください";
    /// no key of the file, no place.
    QString words;

    /// "12 行目 5 列: …", as the reader's own messages read.
    QString text() const;
    /// "ファイルの 12 行目 5 列", for a teacher who edits the file by hand;
    /// empty where there is no place.
    QString placeText() const;
    /// The form's words; the file's where a verdict was given none.
    const QString &shownWords() const { return words.isEmpty() ? detail : words; }
    /// The form's words with the place after them in brackets, for a message.
    QString wordsWithPlace() const;
    bool operator==(const Verdict &) const = default;
};

struct ProblemVerdicts
{
    std::vector<Verdict> verdicts; // errors first
    /// The problem as the reader reads it, for its picture; also where the
    /// only fault is that the course's points do not fit it.
    std::optional<CourseProblem> problem;

    bool hasError() const;
};

struct CourseVerdicts
{
    std::vector<Verdict> header; // title, points, results
    std::vector<ProblemVerdicts> problems;
    std::vector<Verdict> file; // the file as a whole: no problem, too large
    /// The course a student gets from the saved file; nothing while it has an error.
    std::optional<PracticeCourse> course;

    bool hasErrors() const;
    /// Every verdict, in the order of the file.
    std::vector<Verdict> all() const;
};

/// Judges the text the editor would save. Each problem is read by the course
/// reader with the course's points and the problems before it, so its
/// message is the reader's, with the place the saved file gives it; what has
/// been judged is remembered, so that typing into one problem reads that one
/// alone again.
class CourseJudge
{
public:
    CourseVerdicts judge(const ComposedCourse &composed, const CourseDraft &draft);

private:
    ProblemVerdicts judgeProblem(const ComposedCourse &composed, int index, int points);
    QHash<QString, ProblemVerdicts> m_seen;
};

} // namespace zuvela
