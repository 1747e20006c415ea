// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The course the editor works on: the form's content, the file it was read
// from, and every edit, to be undone and redone.

#include "courseeditor/coursedraft.h"
#include "courseeditor/coursesource.h"

#include <algorithm>
#include <map>
#include <vector>

namespace zuvela {

class CourseDocument
{
public:
    /// A new course: no file, no problem.
    CourseDocument();
    /// The course of a file as read.
    explicit CourseDocument(CourseSource source);

    const CourseDraft &draft() const { return m_current.draft; }
    const CourseSource &source() const { return m_source; }
    /// The text to save: the form's content in the file's lines.
    ComposedCourse compose() const;

    /// A key the file mistyped, mended as it was read (MendedKey), at the
    /// row its problem stands in now; -1 for the course's own keys.
    struct RowMend
    {
        int row = -1;
        MendedKey key;
    };
    /// Those of the file as last read or saved whose problem is still
    /// there: none once it is saved, which writes them mended.
    std::vector<RowMend> mendedKeys() const;

    // Edits; each can be undone. Typing into one field, character after
    // character, is one edit.
    void setTitle(const QString &title);
    void setPoints(int points);
    void setResults(const QString &results);
    void setField(int row, ProblemField field, const QString &text);
    /// The problem becomes y = a x or y = a/x, each time an edit of its own.
    /// A problem already read as y = a x keeps the kind its file wrote.
    void setKind(int row, GraphKind kind);
    /// The problem becomes one to plot or one to read, each time an edit of
    /// its own. A problem already read as one to plot keeps the task its file wrote.
    void setTask(int row, ProblemTask task);
    /// A new problem with nothing typed after `row` (-1: before the first);
    /// returns its row.
    int addProblem(int row);
    /// A copy of the problem after it; returns the copy's row.
    int duplicateProblem(int row);
    void deleteProblem(int row);
    /// Swaps the problem with the one `by` (-1 or 1) rows away; returns its
    /// new row, or `row` where there is none to swap with.
    int moveProblem(int row, int by);

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    /// Each returns the problem row the edit touched, -1 for none.
    int undo();
    int redo();

    /// Whether the form differs from the file as last read or saved.
    bool isModified() const { return m_current.version != m_savedVersion; }
    /// The document's text was saved and read back as `saved`: its problems
    /// are now those lines.
    void markSaved(CourseSource saved);
    /// The file no longer holds the form's content (it went, or another
    /// program changed it): unsaved, whatever is undone, until saved.
    void markUnsaved() { m_savedVersion = -1; }

private:
    struct State
    {
        CourseDraft draft;
        int row = -1; // the problem the edit that made this state touched
        int version = 0;
    };
    /// `merge` names an edit that a next one of the same name joins.
    void change(CourseDraft next, int row, const QString &merge = {});
    /// A checked field: `word` when checked; unchecked, the file's other word
    /// the reader reads stays, anything else goes (the form writes none).
    void check(int row, ProblemField field, bool checked, const QString &word);
    bool validRow(int row) const { return row >= 0 && row < int(draft().problems.size()); }
    /// The row itself, or the last one where it is gone; -1 for none.
    int nearestRow(int row) const { return row < 0 ? -1 : std::min(row, int(draft().problems.size()) - 1); }

    CourseSource m_source;
    std::map<int, int> m_blockOf; // a problem's id: the source problem it stands in
    State m_current;
    std::vector<State> m_undo;
    std::vector<State> m_redo;
    QString m_lastMerge;
    int m_nextId = 0;
    int m_nextVersion = 1;
    int m_savedVersion = 0;
};

} // namespace zuvela
