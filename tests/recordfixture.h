// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Record files as the program writes them, made by the record's own
// statements from a few calls: for the class view's tests and benchmark.

#include "plane/geometry.h"
#include "record/agent.h"
#include "record/statements.h"

#include <QDateTime>
#include <QDir>
#include <QPoint>
#include <QFile>

namespace zuvela::test {

/// When the fixtures' lesson starts.
inline const QDateTime lesson(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
/// A click on y = -2x, in client pixels: the sign mistaken on y = 2x.
inline constexpr QPoint signOf2(580, 380);

/// A course of problems y = a x over the whole plane, or over [xmin, xmax] where given.
struct FixtureProblem
{
    double a;
    double xmin = -13, xmax = 13;
};
inline RecordedCourse fixtureCourse(const QString &key, const QString &title,
                                    const std::vector<FixtureProblem> &problems, int points = 2)
{
    RecordedCourse course;
    course.key = key;
    course.title = title;
    course.points = points;
    for (const FixtureProblem &p : problems)
        course.problems.push_back({p.a, p.xmin, p.xmax, QStringLiteral("y = %1 x").arg(p.a),
                                   p.xmin > -13 || p.xmax < 13
                                       ? QStringLiteral("%1 ≦ x ≦ %2").arg(p.xmin).arg(p.xmax)
                                       : QString()});
    return course;
}

/// One attempt, event by event, a second apart unless waited for.
class AttemptScript
{
public:
    AttemptScript(const RecordedCourse &course, const QString &login, const QString &name, const QDateTime &start)
        : m_course(course), m_statements(agent(name, login, QStringLiteral("pc01")), [] { return QUuid::createUuid(); }),
          m_at(start)
    {
        add(m_statements.start(course, m_at));
    }
    AttemptScript &show(int number)
    {
        m_problem = number;
        m_counted = 0;
        return add(m_statements.show(number, step()));
    }
    /// A point of the line, counted; columns 20 pixels apart right of the origin.
    AttemptScript &hit()
    {
        const double a = m_course.problems[std::size_t(m_problem - 1)].constant;
        const int column = originColumn + 20 * (m_counted + 1);
        ++m_counted;
        return add(m_statements.click({QPoint(column, int(rowAt(a, column))), true, true, m_counted}, step()));
    }
    /// The last point clicked again: on the line, too near to count.
    AttemptScript &tooNear()
    {
        const double a = m_course.problems[std::size_t(m_problem - 1)].constant;
        const int column = originColumn + 20 * m_counted;
        return add(m_statements.click({QPoint(column, int(rowAt(a, column))), true, false, m_counted}, step()));
    }
    AttemptScript &miss(QPoint pixel)
    {
        return add(m_statements.click({pixel, false, false, m_counted}, step()));
    }
    AttemptScript &solve() { return add(m_statements.solve(step())); }
    AttemptScript &wait(int seconds)
    {
        m_at = m_at.addSecs(seconds - 1);
        return *this;
    }
    AttemptScript &end(CourseEnd how) { return add(m_statements.end(how, step())); }
    const QByteArray &bytes() const { return m_bytes; }

private:
    QDateTime step() { return m_at = m_at.addSecs(1); }
    AttemptScript &add(const QJsonObject &statement)
    {
        if (!statement.isEmpty())
            m_bytes += recordLine(statement);
        return *this;
    }
    AttemptScript &add(const std::vector<QJsonObject> &statements)
    {
        for (const QJsonObject &statement : statements)
            add(statement);
        return *this;
    }

    RecordedCourse m_course;
    AttemptStatements m_statements;
    QDateTime m_at;
    QByteArray m_bytes;
    int m_problem = 0, m_counted = 0;
};

inline bool writeFixtureFile(const QString &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace zuvela::test
