// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The learning record: every attempt at a course kept as xAPI statements,
// one file an attempt, each statement on the disk before the next event is
// handled; a course that names a class folder gets a copy of each attempt
// there that follows it while it runs (at each solved problem, every few
// counted points, and soon after any other news) and once more when it ends. Statements that the disk refuses (it is full) wait in
// memory and are written first at each later write; what is still waiting
// when the attempt ends is marked for the next start to tell. A record that
// cannot be written is told once, and so is a class folder that takes no
// copy; the course goes on.

#include "record/classcopy.h"
#include "record/courseevents.h"
#include "record/handin.h"
#include "record/recordfolder.h"
#include "record/statements.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

namespace zuvela {

struct RecordSetup
{
    /// The folder the record goes under: DATA_HOME/zuvela/records.
    QString dataHome;
    /// Who the record is about; the desktop account's agent when empty.
    QJsonObject actor;
    /// Tells the student that the record could not be written.
    std::function<void(const QString &message)> tellFailure;
    WriteCall write = nullptr; // systemWrite when none
    std::function<QDateTime()> clock;
    RandomCall random; // the class copies' random names; the system's when none
    /// The copies' own processes (ownHandInProgram); none: on a thread of
    /// this one, written with `write`.
    HandInProgram handInProgram;
    /// The longest news of a running attempt (a miss, a problem shown) waits
    /// for the class folder's copy, counted from the copy before: ms.
    int newsWaitMs = 5000;
};

class LearningRecord : public CourseEvents
{
public:
    explicit LearningRecord(RecordSetup setup);
    /// An attempt still open ends as the window closing.
    ~LearningRecord() override;

    /// The account's own data folder (desktopDataHome).
    static QString defaultDataHome();
    /// DATA_HOME/zuvela/records.
    QString folderPath() const;

    /// Closes the attempts that earlier programs left open, and hands in to
    /// their class folders those that were not handed in; once a program,
    /// here or at the first start of a course. Makes no folder.
    void mendEarlierAttempts();
    /// Waits up to `milliseconds` for the copies under way to the class folders.
    bool waitForHandIns(int milliseconds) { return m_handIns.waitForDone(milliseconds); }

    void courseStarted(const std::optional<PracticeCourse> &course) override;
    void problemShown(int number) override;
    void clickChecked(const CheckedClick &click) override;
    void answerChecked(const CheckedAnswer &answer) override;
    void problemSolved() override;
    void courseEnded(CourseEnd how) override;

private:
    enum class Sync { No, Yes };
    void openAttemptFile(const QDateTime &start);
    void write(const std::vector<QJsonObject> &statements, Sync sync);
    void holdBack(int error);
    void markUnwritten(int error);
    void catchUp();
    void repairOnce();
    void handIn();
    void copyRunning();
    void newsWritten();
    void failToKeep(int error);
    void failToWrite(int error);
    void failHandIn(const QString &folder, int error);
    /// Tells, once, a class folder that will not take the attempt.
    void lookAtClassFolder();
    /// The last attempt ended with the program: no "go on" in what is told.
    bool closing() const;
    QString refusedLink() const;
    QDateTime now() const;

    RecordSetup m_setup;
    AttemptStatements m_statements;
    FileHandle m_folder;
    RecordFile m_file;
    /// The attempt's lines that its file has not taken yet, in order.
    std::deque<QByteArray> m_unwritten;
    bool m_syncOwed = false;
    QString m_unwrittenMark; // beside the attempt's file while lines wait
    bool m_failureTold = false;
    /// The attempt as the class folder gets it: every line, also those that
    /// the local file could not take.
    ClassCopy m_classCopy;
    QString m_handInMark; // beside the attempt's file, until its copy is in
    bool m_handInFailureTold = false;
    bool m_repaired = false;
    /// Counted points since the running attempt's last copy, and its time.
    int m_pointsSinceCopy = 0;
    QElapsedTimer m_sinceCopy;
    QTimer m_newsTimer;
    CourseEnd m_lastEnd = CourseEnd::Stopped;
    /// Where the looks at the class folder come back; none after the record goes.
    QObject m_folderLooks;
    /// Last, so that it goes first, while what it tells of is still here.
    HandInQueue m_handIns;
};

} // namespace zuvela
