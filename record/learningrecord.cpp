// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/learningrecord.h"

#include "record/agent.h"
#include "record/desktopaccount.h"
#include "record/folderaccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>

namespace zuvela {

namespace {

/// Counted points between two copies of a running attempt: a teacher sees a
/// problem's progress as it goes, and a class of forty makes a copy in the
/// folder every second or so, not at every click.
constexpr int pointsPerCopy = 3;

RecordSetup withDefaults(RecordSetup setup)
{
    if (!setup.write)
        setup.write = systemWrite;
    if (!setup.random)
        setup.random = [] { return QRandomGenerator::system()->generate(); };
    return setup;
}

/// Why a folder or file could not be used, in the student's words on both
/// systems, never the C library's English.
QString reasonFor(int error)
{
    return errorWords(error);
}

} // namespace

LearningRecord::LearningRecord(RecordSetup setup)
    : m_setup(withDefaults(std::move(setup))),
      m_statements(QJsonObject(), [] { return QUuid::createUuid(); }),
      m_handIns(
          m_setup.write, m_setup.random,
          [this](const QString &folder, int error) { failHandIn(folder, error); }, m_setup.handInProgram)
{
    m_newsTimer.setSingleShot(true);
    QObject::connect(&m_newsTimer, &QTimer::timeout, [this] { copyRunning(); });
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
        m_classCopy.name = classCopyName(m_classCopy.login, at, m_setup.random());
    }
    m_pointsSinceCopy = 0;
    m_sinceCopy.start();
    openAttemptFile(at);
    m_handInMark.clear();
    if (!m_classCopy.folder.isEmpty() && m_file.isOpen() &&
        markForHandIn(m_folder, m_file.name(), m_classCopy) == 0)
        m_handInMark = handInMarkName(m_file.name());
    write({attempted}, Sync::No);
    lookAtClassFolder();
}

// Told at the start, so that the student does not learn it only when she
// leaves; the hand-in at the attempt's end is not told again.
void LearningRecord::lookAtClassFolder()
{
    const QString folder = m_classCopy.folder;
    if (folder.isEmpty() || m_handInFailureTold || !m_setup.tellFailure)
        return;
    lookAtFolderLater(&m_folderLooks, folder, [this, folder](const FolderAccess &access) {
        if (access.state == FolderAccess::State::Writable || std::exchange(m_handInFailureTold, true))
            return;
        m_setup.tellFailure(
            QCoreApplication::translate("Record", "クラスのフォルダー「%1」に学習の記録を写せません（%2）。"
                                                  "記録はこのコンピューターに残ります。練習はこのまま続けられます")
                .arg(QDir::toNativeSeparators(folder), reasonFor(access.error)));
    });
}

bool LearningRecord::closing() const
{
    return !m_statements.isOpen() && (m_lastEnd == CourseEnd::Quit || m_lastEnd == CourseEnd::WindowClosed);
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
    m_unwritten.clear();
    m_syncOwed = false;
    m_unwrittenMark.clear(); // an earlier attempt's stays on the disk, for the next start
    if (!m_folder.isOpen()) {
        m_folder = openRecordFolder(m_setup.dataHome);
        if (!m_folder.isOpen())
            return failToKeep(errno);
    }
    repairOnce();
    m_file = createRecordFile(m_folder, start, m_setup.write);
    if (!m_file.isOpen())
        failToKeep(errno);
}

void LearningRecord::problemShown(int number)
{
    write(m_statements.show(number, now()), Sync::Yes);
}

void LearningRecord::clickChecked(const CheckedClick &click)
{
    const QJsonObject answered = m_statements.click(click, now());
    if (answered.isEmpty())
        return;
    write({answered}, Sync::No);
    if (click.counted && ++m_pointsSinceCopy >= pointsPerCopy)
        copyRunning();
}

void LearningRecord::answerChecked(const CheckedAnswer &answer)
{
    const QJsonObject answered = m_statements.answer(answer, now());
    if (!answered.isEmpty())
        write({answered}, Sync::No);
}

void LearningRecord::problemSolved()
{
    write(m_statements.solve(now()), Sync::Yes);
    copyRunning();
}

void LearningRecord::courseEnded(CourseEnd how)
{
    if (!m_statements.isOpen())
        return;
    m_lastEnd = how;
    write(m_statements.end(how, now()), Sync::Yes);
    m_file.close();
    m_newsTimer.stop();
    handIn();
}

// Lines that the file could not take wait, in order, and go first at each
// later write: the file holds the attempt in order, each statement once. A
// file that could not take back part of a line, or not be flushed, takes
// nothing more: a record with a gap would tell a wrong story.
void LearningRecord::write(const std::vector<QJsonObject> &statements, Sync sync)
{
    for (const QJsonObject &statement : statements) {
        const QByteArray line = recordLine(statement);
        if (!m_classCopy.folder.isEmpty())
            m_classCopy.content += line;
        if (m_file.isOpen())
            m_unwritten.push_back(line);
    }
    if (!statements.empty())
        newsWritten();
    if (!m_file.isOpen())
        return;
    m_syncOwed = m_syncOwed || sync == Sync::Yes;
    const bool heldBack = !m_unwrittenMark.isEmpty();
    while (!m_unwritten.empty()) {
        if (const int error = m_file.append(m_unwritten.front()); error != 0)
            return holdBack(error);
        m_unwritten.pop_front();
    }
    if (heldBack)
        return catchUp();
    if (std::exchange(m_syncOwed, false)) {
        if (const int error = m_file.sync(); error != 0) {
            m_file.close();
            markUnwritten(error);
            failToKeep(error);
        }
    }
}

// Space came back: the lines that waited are flushed before their mark goes.
void LearningRecord::catchUp()
{
    m_syncOwed = false;
    if (const int error = m_file.sync(); error != 0) {
        m_file.close();
        return failToKeep(error);
    }
    removeName(m_folder, std::exchange(m_unwrittenMark, {}));
    syncFolder(m_folder);
}

void LearningRecord::holdBack(int error)
{
    markUnwritten(error);
    if (m_file.isOpen())
        return failToWrite(error);
    m_unwritten.clear();
    failToKeep(error);
}

// An empty file: it may still find room where a line does not. When even it
// cannot be made, the next start tells the attempt as interrupted.
void LearningRecord::markUnwritten(int error)
{
    if (!m_unwrittenMark.isEmpty() || m_file.name().isEmpty())
        return;
    const QString mark = unwrittenMarkName(m_file.name(), unwrittenEnding(error));
    if (createFile(m_folder, mark, Readers::UserAlone, Writes::FromStart).isOpen()) {
        m_unwrittenMark = mark;
        syncFolder(m_folder);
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

// The class folder's copy of the attempt so far, in place of the one before;
// its mark stays for the copy after the attempt's end.
void LearningRecord::copyRunning()
{
    m_newsTimer.stop();
    if (m_classCopy.folder.isEmpty() || !m_statements.isOpen())
        return;
    m_pointsSinceCopy = 0;
    m_sinceCopy.start();
    m_handIns.add({m_classCopy, m_setup.dataHome, m_handInMark, false});
}

// News waits at most newsWaitMs after the copy before, so that a student who
// stops clicking is shown as she is.
void LearningRecord::newsWritten()
{
    if (m_classCopy.folder.isEmpty() || m_newsTimer.isActive() || !QCoreApplication::instance())
        return;
    m_newsTimer.start(int(std::max<qint64>(0, m_setup.newsWaitMs - m_sinceCopy.elapsed())));
}

void LearningRecord::failHandIn(const QString &folder, int error)
{
    if (m_handInFailureTold || !m_setup.tellFailure)
        return;
    m_handInFailureTold = true;
    // The attempt keeps its mark: the next start of the program hands it in.
    const QString text =
        closing() ? QCoreApplication::translate("Record", "学習の記録をクラスのフォルダー「%1」に写せませんでした（%2）。"
                                                          "記録はこのコンピューターに残っていて、次にこのプログラムを"
                                                          "起動したときにもう一度写します")
                  : QCoreApplication::translate("Record", "学習の記録をクラスのフォルダー「%1」に写せませんでした（%2）。"
                                                          "練習はこのまま続けられます");
    m_setup.tellFailure(text.arg(QDir::toNativeSeparators(folder), reasonFor(error)));
}

// zuvela/ or records/, whichever is the link, so that the student can find it.
QString LearningRecord::refusedLink() const
{
    for (const QString &path : {m_setup.dataHome + QStringLiteral("/zuvela"), folderPath()}) {
        const QFileInfo folder(path);
        if (folder.isSymbolicLink() || folder.isJunction())
            return path;
    }
    return folderPath();
}

// The attempt's file cannot be had, or takes nothing more. A class folder
// still gets the whole attempt, from memory: the hand-in needs nothing of the
// records folder.
void LearningRecord::failToKeep(int error)
{
    m_file.close();
    if (std::exchange(m_failureTold, true) || !m_setup.tellFailure)
        return;
    const bool toClass = !m_classCopy.folder.isEmpty();
    QString text;
    if (closing())
        text = toClass ? QCoreApplication::translate("Record", "学習の記録を「%1」に書けませんでした（%2）。"
                                                               "記録はこのコンピューターには残りませんが、"
                                                               "クラスのフォルダーには写します")
                       : QCoreApplication::translate("Record", "学習の記録を「%1」に書けませんでした（%2）。"
                                                               "この練習の記録は残りません");
    else
        text = toClass ? QCoreApplication::translate("Record", "学習の記録を「%1」に書けませんでした（%2）。"
                                                               "練習はこのまま続けられます。記録はこのコンピューターには"
                                                               "残りませんが、クラスのフォルダーには写します")
                       : QCoreApplication::translate("Record", "学習の記録を「%1」に書けませんでした（%2）。"
                                                               "練習はこのまま続けられますが、記録は残りません");
    m_setup.tellFailure(
        text.arg(QDir::toNativeSeparators(error == ELOOP ? refusedLink() : folderPath()), reasonFor(error)));
}

void LearningRecord::failToWrite(int error)
{
    if (std::exchange(m_failureTold, true) || !m_setup.tellFailure)
        return;
    // At the end nothing more comes to write the waiting lines: the next
    // start tells the attempt as cut short.
    const QString text =
        closing() ? QCoreApplication::translate("Record", "学習の記録を「%1」に書けませんでした（%2）。"
                                                          "書けなかった分は残りません。次にこのプログラムを起動したときに、"
                                                          "記録が途中までであることを知らせます")
                  : QCoreApplication::translate("Record", "学習の記録を「%1」に書けませんでした（%2）。"
                                                          "練習はこのまま続けられます。書けなかった分は、"
                                                          "書けるようになりしだい書き足します");
    m_setup.tellFailure(text.arg(QDir::toNativeSeparators(folderPath()), reasonFor(error)));
}

} // namespace zuvela
