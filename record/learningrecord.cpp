// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/learningrecord.h"

#include "record/agent.h"
#include "record/desktopaccount.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

namespace zuvela {

namespace {

RecordSetup withDefaults(RecordSetup setup)
{
    if (!setup.write)
        setup.write = systemWrite;
    if (!setup.random)
        setup.random = [] { return QRandomGenerator::system()->generate(); };
    return setup;
}

} // namespace

LearningRecord::LearningRecord(RecordSetup setup)
    : m_setup(withDefaults(std::move(setup))),
      m_statements(QJsonObject(), [] { return QUuid::createUuid(); }),
      m_handIns(m_setup.write, m_setup.random,
                [this](const QString &folder, int error) { failHandIn(folder, error); })
{
}

LearningRecord::~LearningRecord()
{
    courseEnded(CourseEnd::WindowClosed);
}

QString LearningRecord::defaultDataHome()
{
    return desktopDataHome();
}

QString LearningRecord::folderPath() const
{
    return m_setup.dataHome + QStringLiteral("/zuvela/records");
}

QDateTime LearningRecord::now() const
{
    return m_setup.clock ? m_setup.clock() : QDateTime::currentDateTimeUtc();
}

// The folder is opened, and what earlier programs left open closed, at the
// first start of a course, so a program that runs none touches no file.
void LearningRecord::courseStarted(const std::optional<PracticeCourse> &course)
{
    courseEnded(CourseEnd::Restarted);
    const QDateTime at = now();
    if (m_setup.actor.isEmpty())
        m_setup.actor = desktopAgent();
    m_statements = AttemptStatements(m_setup.actor, [] { return QUuid::createUuid(); });
    const QJsonObject attempted = m_statements.start(recordedCourse(course), at);
    m_classCopy = ClassCopy();
    if (course && !course->resultsFolder.isEmpty()) {
        m_classCopy.folder = classFolderPath(course->resultsFolder, desktopHome());
        m_classCopy.login = m_setup.actor.value("account")["name"].toString();
        m_classCopy.start = at;
    }
    openAttemptFile(at);
    m_handInMark.clear();
    if (!m_classCopy.folder.isEmpty() && m_file.isOpen() &&
        markForHandIn(m_folder, m_file.name(), m_classCopy) == 0)
        m_handInMark = handInMarkName(m_file.name());
    write({attempted}, Sync::No);
}

void LearningRecord::mendEarlierAttempts()
{
    if (m_repaired)
        return;
    if (!m_folder.isOpen())
        m_folder = openExistingRecordFolder(m_setup.dataHome);
    if (m_folder.isOpen())
        repairOnce();
}

void LearningRecord::repairOnce()
{
    if (std::exchange(m_repaired, true))
        return;
    repairRecords(m_folder);
    for (HandIn &left : leftHandIns(m_folder, m_setup.dataHome))
        m_handIns.add(std::move(left));
}

void LearningRecord::openAttemptFile(const QDateTime &start)
{
    if (!m_folder.isOpen()) {
        m_folder = openRecordFolder(m_setup.dataHome);
        if (!m_folder.isOpen())
            return fail(errno);
    }
    repairOnce();
    m_file = createRecordFile(m_folder, start, m_setup.write);
    if (!m_file.isOpen())
        fail(errno);
}

void LearningRecord::problemShown(int number)
{
    write(m_statements.show(number, now()), Sync::Yes);
}

void LearningRecord::clickChecked(const CheckedClick &click)
{
    const QJsonObject answered = m_statements.click(click, now());
    if (!answered.isEmpty())
        write({answered}, Sync::No);
}

void LearningRecord::problemSolved()
{
    write(m_statements.solve(now()), Sync::Yes);
}

void LearningRecord::courseEnded(CourseEnd how)
{
    if (!m_statements.isOpen())
        return;
    write(m_statements.end(how, now()), Sync::Yes);
    m_file.close();
    handIn();
}

// After a failure the attempt's file takes nothing more: a record with a gap
// would tell a wrong story. The next start tries a new file.
void LearningRecord::write(const std::vector<QJsonObject> &statements, Sync sync)
{
    std::vector<QByteArray> lines;
    for (const QJsonObject &statement : statements)
        lines.push_back(recordLine(statement));
    if (!m_classCopy.folder.isEmpty())
        for (const QByteArray &line : lines)
            m_classCopy.content += line;
    if (lines.empty() || !m_file.isOpen())
        return;
    for (const QByteArray &line : lines) {
        if (const int error = m_file.append(line); error != 0)
            return fail(error);
    }
    if (sync == Sync::Yes) {
        if (const int error = m_file.sync(); error != 0)
            fail(error);
    }
}

// Tried at the end of every attempt, so that a folder that comes back (the
// file server restarted) takes the next attempts; one that failed keeps its
// mark and is tried again at a later start.
void LearningRecord::handIn()
{
    if (m_classCopy.folder.isEmpty())
        return;
    m_handIns.add(
        {std::exchange(m_classCopy, ClassCopy()), m_setup.dataHome, std::exchange(m_handInMark, {})});
}

void LearningRecord::failHandIn(const QString &folder, int error)
{
    if (m_handInFailureTold || !m_setup.tellFailure)
        return;
    m_handInFailureTold = true;
    m_setup.tellFailure(
        QCoreApplication::translate("Record", "学習の記録をクラスのフォルダー「%1」に写せませんでした（%2）。"
                                              "練習はこのまま続けられます")
            .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(std::strerror(error))));
}

void LearningRecord::fail(int error)
{
    m_file.close();
    if (m_failureTold || !m_setup.tellFailure)
        return;
    m_failureTold = true;
    m_setup.tellFailure(
        QCoreApplication::translate("Record", "学習の記録を「%1」に書けませんでした（%2）。"
                                              "練習はこのまま続けられますが、記録は残りません")
            .arg(QDir::toNativeSeparators(folderPath()), QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace zuvela
