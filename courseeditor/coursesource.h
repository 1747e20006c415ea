// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A course file as lines, and where in them its title, points, results and
// each problem's values stand: the editor writes the form's content back into
// the file's own lines, so that what the teacher wrote by hand (comments,
// blank lines, the order of keys, a number's own form) stays where it was.
// toml++, which reads the file, keeps no comments.

#include "courseeditor/coursedraft.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace zuvela {

/// Where a value stands in the lines: 0-based lines, UTF-16 indexes into them.
struct SourceValue
{
    int line = 0;
    int begin = 0; // the value's first character
    int endLine = 0;
    int end = 0; // just past its last character, in endLine
};

struct SourceProblem
{
    int first = 0;  // its first line: the comment lines right above its header
    int header = 0; // the [[problem]] line
    int end = 0;    // one past its last line
    std::array<std::optional<SourceValue>, problemFields.size()> values; // by ProblemField
};

/// A key the reader does not know, mended as the file is read so that the
/// form can hold the file: a key near one the reader knows (a letter
/// missed, swapped, one too many, another case) that its table does not give
/// otherwise is written as that one; any other becomes a comment, its text
/// kept. The form tells each until the file is saved.
struct MendedKey
{
    int problem = -1; // 0-based, as the file orders its problems; -1: the course's own keys
    QString written;  // the key as the file wrote it
    QString meant;    // the key it now is; empty: its line became a comment
    QString line;     // the line as the file wrote it, "colour = 3"
};

struct CourseSource
{
    QStringList lines; // without their ends or a byte-order mark
    bool byteOrderMark = false;
    QString newline = QStringLiteral("\n");
    bool endsWithNewline = true;
    int headerEnd = 0; // the lines before the first problem's
    std::optional<SourceValue> title, points, results;
    std::vector<SourceProblem> problems;
    /// The file as the form shows it; problem i has the id i.
    CourseDraft read;
    /// The file's points is not a whole number from 1 to 20: the form shows
    /// the default, and the line is written again.
    bool pointsUnreadable = false;
    /// Whether the form's content goes back into these lines. A file whose
    /// problems are written as an inline array is written anew.
    bool keepsLayout = true;
    /// The keys mended as the file was read, in the order of the file; the
    /// lines hold them mended.
    std::vector<MendedKey> mended;

    bool isNew() const { return lines.isEmpty(); }
};

/// Reads a course file's text for the form. Throws CourseError, in the
/// reader's words, for a text the form cannot hold: not UTF-8, not TOML, a
/// table or problems under a key the reader does not know. A key the reader
/// does not know with a value of its own is mended (MendedKey). A value that breaks a rule of the reader
/// (a = 0, a problem that cannot be solved) is read: the form shows it, and
/// the verdicts tell it.
CourseSource readCourseSource(std::string_view text);

/// A place in a text as the reader names it: 1-based line and column
/// (characters); 0 for none.
struct Place
{
    int line = 0;
    int column = 0;
    bool operator==(const Place &) const = default;
};

struct ComposedProblem
{
    int first = 0; // 0-based lines of the composed text: the block's first,
    int header = 0; // its [[problem]] line
    int end = 0;    // and one past its last
    std::array<Place, problemFields.size()> values; // by ProblemField: where each value stands; none when not given
};

/// The text the editor saves.
struct ComposedCourse
{
    QStringList lines;
    QString newline = QStringLiteral("\n");
    bool endsWithNewline = true;
    bool byteOrderMark = false;
    /// The file's problems were no [[problem]] tables: it is written anew,
    /// without its comments.
    bool rewritten = false;
    int headerEnd = 0;
    Place title, points, results;
    std::vector<ComposedProblem> problems;

    QString text() const;
    /// UTF-8, with a byte-order mark where the file had one.
    QByteArray bytes() const;
};

/// The file `source` with the form's content `draft` written into its lines:
/// values the form changed are replaced where they stand, a value given anew
/// gets a line after its problem's other values, one taken away loses its
/// line (a comment on it stays), problems go in the form's order with the
/// lines they were read from, deleted ones are left out and new ones are
/// written after. A draft that is the file's own gives the file's own text.
/// `blockOf(id)` is the source problem a draft problem was read from, or -1.
ComposedCourse composeCourse(const CourseSource &source, const CourseDraft &draft,
                             const std::function<int(int id)> &blockOf);

} // namespace zuvela
