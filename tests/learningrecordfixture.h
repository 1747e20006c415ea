// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The learning record's files read back as the record's tests read them, the
// course they play, and the record of one student in a lesson of fixed time
// that the hand-in's tests set up.

#include "coursefixture.h"
#include "record/agent.h"
#include "record/learningrecord.h"
#include "record/statements.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace zuvela::test {

inline QString recordsFolder(const QString &dataHome = LearningRecord::defaultDataHome())
{
    return dataHome + QStringLiteral("/zuvela/records");
}

inline QStringList recordFiles(const QString &folder = recordsFolder())
{
    QStringList files;
    for (const QString &name : QDir(folder).entryList({"*.jsonl"}, QDir::Files, QDir::Name))
        files << folder + u'/' + name;
    return files;
}

/// The one record file in `folder` that is not in `before`.
inline QString newRecord(const QStringList &before, const QString &folder = recordsFolder())
{
    QStringList made = recordFiles(folder);
    for (const QString &old : before)
        made.removeAll(old);
    if (made.size() != 1)
        qWarning("%d new record files", int(made.size()));
    return made.value(0);
}

inline QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// Everything in a folder, hidden names and links included.
inline QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

/// The statements of a record; an empty object for a line that is not whole JSON.
inline QList<QJsonObject> statementsOf(const QByteArray &content)
{
    QList<QJsonObject> statements;
    for (const QByteArray &line : content.split('\n'))
        if (!line.isEmpty())
            statements << QJsonDocument::fromJson(line).object();
    if (!content.isEmpty() && !content.endsWith('\n'))
        statements << QJsonObject();
    return statements;
}

inline QList<QJsonObject> statementsOf(const QString &path)
{
    return statementsOf(contentOf(path));
}

/// The statements' verbs by the last word of their id, one space apart.
inline QString verbs(const QList<QJsonObject> &statements)
{
    QStringList names;
    for (const QJsonObject &s : statements)
        names << s.value("verb")["id"].toString().section(u'/', -1);
    return names.join(u' ');
}

inline QString endingOf(const QJsonObject &statement)
{
    return statement.value("result")["extensions"][extensionIri("ending")].toString();
}

/// Two problems, the second over an interval: y = 1/2 x over 0 ≦ x ≦ 6.
inline PracticeCourse twoProblemCourse()
{
    PracticeCourse course = oneProblemCourse(QStringLiteral("二問"));
    course.problems.push_back(intervalProblem(0.5, QStringLiteral("1/2"), 0, 6));
    return course;
}

/// The lesson the hand-in's tests play in, and the name its copies begin with.
inline const QDateTime lessonStart(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
inline const QString copyPrefix = QStringLiteral("s2026.01-20261216T090000Z-");

inline QJsonObject student()
{
    return agent(QStringLiteral("生徒"), QStringLiteral("s2026.01"), QStringLiteral("school"));
}

/// A record of fixed time and names 1, 2, 3, ... that keeps what it would
/// tell in `told`, where given.
inline RecordSetup setupFor(const QString &dataHome, QStringList *told = nullptr)
{
    RecordSetup setup;
    setup.dataHome = dataHome;
    setup.actor = student();
    setup.clock = [] { return lessonStart; };
    setup.random = [next = quint32(0)]() mutable { return ++next; };
    if (told)
        setup.tellFailure = [told](const QString &text) { *told << text; };
    return setup;
}

} // namespace zuvela::test
