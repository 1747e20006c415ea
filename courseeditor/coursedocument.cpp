// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/coursedocument.h"

#include <utility>

namespace zuvela {

CourseDocument::CourseDocument() = default;

CourseDocument::CourseDocument(CourseSource source) : m_source(std::move(source))
{
    m_current.draft = m_source.read;
    for (const DraftProblem &p : m_current.draft.problems)
        m_blockOf[p.id] = p.id;
    m_nextId = int(m_current.draft.problems.size());
    // Its mended keys are not in the file yet.
    if (!m_source.mended.empty())
        m_savedVersion = -1;
}

std::vector<CourseDocument::RowMend> CourseDocument::mendedKeys() const
{
    std::vector<RowMend> mends;
    for (const MendedKey &key : m_source.mended) {
        int row = -1;
        for (std::size_t i = 0; i < draft().problems.size() && key.problem >= 0 && row < 0; ++i) {
            const auto block = m_blockOf.find(draft().problems[i].id);
            if (block != m_blockOf.end() && block->second == key.problem)
                row = int(i);
        }
        if (key.problem < 0 || row >= 0)
            mends.push_back({row, key});
    }
    return mends;
}

ComposedCourse CourseDocument::compose() const
{
    return composeCourse(m_source, draft(), [this](int id) {
        const auto found = m_blockOf.find(id);
        return found == m_blockOf.end() ? -1 : found->second;
    });
}

void CourseDocument::change(CourseDraft next, int row, const QString &merge)
{
    if (next == draft())
        return;
    if (merge.isEmpty() || merge != m_lastMerge || !m_redo.empty() || m_undo.empty())
        m_undo.push_back(m_current);
    m_redo.clear();
    m_current = {std::move(next), row, m_nextVersion++};
    m_lastMerge = merge;
}

void CourseDocument::setTitle(const QString &title)
{
    CourseDraft next = draft();
    next.title = title;
    change(std::move(next), -1, QStringLiteral("title"));
}

void CourseDocument::setPoints(int points)
{
    CourseDraft next = draft();
    next.points = points;
    change(std::move(next), -1, QStringLiteral("points"));
}

void CourseDocument::setResults(const QString &results)
{
    CourseDraft next = draft();
    next.results = results;
    change(std::move(next), -1, QStringLiteral("results"));
}

void CourseDocument::setField(int row, ProblemField field, const QString &text)
{
    if (!validRow(row))
        return;
    CourseDraft next = draft();
    DraftProblem &p = next.problems[std::size_t(row)];
    p[field] = text;
    // Typing joins an edit; a kind or a task chosen is one of its own.
    change(std::move(next), row,
           isCheckedField(field) ? QString() : QStringLiteral("%1:%2").arg(p.id).arg(int(field)));
}

void CourseDocument::check(int row, ProblemField field, bool checked, const QString &word)
{
    if (!validRow(row))
        return;
    CourseDraft next = draft();
    DraftProblem &p = next.problems[std::size_t(row)];
    if (checked)
        p[field] = word;
    else if (p[field] == word || !(field == ProblemField::Kind ? p.hasReadableKind() : p.hasReadableTask()))
        p[field].clear();
    change(std::move(next), row);
}

void CourseDocument::setKind(int row, GraphKind kind)
{
    // A line is written without a kind.
    check(row, ProblemField::Kind, kind == GraphKind::Inverse, inverseKindText);
}

void CourseDocument::setTask(int row, ProblemTask task)
{
    // A problem to plot is written without a task.
    check(row, ProblemField::Task, task == ProblemTask::Read, readTaskText);
}

int CourseDocument::addProblem(int row)
{
    CourseDraft next = draft();
    const int at = std::clamp(row + 1, 0, int(next.problems.size()));
    DraftProblem p;
    p.id = m_nextId++;
    next.problems.insert(next.problems.begin() + at, p);
    change(std::move(next), at);
    return at;
}

int CourseDocument::duplicateProblem(int row)
{
    if (!validRow(row))
        return row;
    CourseDraft next = draft();
    DraftProblem copy = next.problems[std::size_t(row)];
    copy.id = m_nextId++;
    next.problems.insert(next.problems.begin() + row + 1, copy);
    change(std::move(next), row + 1);
    return row + 1;
}

void CourseDocument::deleteProblem(int row)
{
    if (!validRow(row))
        return;
    CourseDraft next = draft();
    next.problems.erase(next.problems.begin() + row);
    change(std::move(next), row);
}

int CourseDocument::moveProblem(int row, int by)
{
    const int to = row + by;
    if (!validRow(row) || !validRow(to))
        return row;
    CourseDraft next = draft();
    std::swap(next.problems[std::size_t(row)], next.problems[std::size_t(to)]);
    change(std::move(next), to);
    return to;
}

int CourseDocument::undo()
{
    if (m_undo.empty())
        return -1;
    const int row = m_current.row;
    m_redo.push_back(std::move(m_current));
    m_current = std::move(m_undo.back());
    m_undo.pop_back();
    m_lastMerge.clear();
    return nearestRow(row);
}

int CourseDocument::redo()
{
    if (m_redo.empty())
        return -1;
    m_undo.push_back(std::move(m_current));
    m_current = std::move(m_redo.back());
    m_redo.pop_back();
    m_lastMerge.clear();
    return nearestRow(m_current.row);
}

void CourseDocument::markSaved(CourseSource saved)
{
    m_source = std::move(saved);
    m_blockOf.clear();
    for (std::size_t i = 0; i < draft().problems.size(); ++i)
        m_blockOf[draft().problems[i].id] = int(i);
    m_savedVersion = m_current.version;
    m_lastMerge.clear();
}

} // namespace zuvela
