// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/handin.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace zuvela {

namespace {

constexpr QLatin1StringView markSuffix(".handin");
constexpr int closingWait = 30'000;
/// A process's exit status keeps a byte: an errno fits in it.
constexpr int largestStatus = 255;

QByteArray readWhole(const FileHandle &file)
{
    QByteArray bytes;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = readSome(file, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, n);
    }
}

// A mark another program is handing in, or has handed in already, is left
// to it. Held open for appending, to note the copy's temporary names.
FileHandle claimMark(const FileHandle &folder, const QString &mark)
{
    FileHandle file = openFile(folder, mark, Access::ReadAndAppend);
    FileStatus status;
    if (!file.isOpen() || !tryLockFile(file, Lock::Exclusive) || !statusOf(file, status) || status.links == 0)
        return {};
    return file;
}

/// A mark's first line tells the attempt; each later line a temporary name
/// that one of its copies was written under, or the name a copy was given
/// once it was in, with the temporary names still left then (the others
/// are gone). A line cut short tells nothing.
struct MarkContent
{
    QJsonObject about;
    std::vector<QString> parts;
    QString named; // empty: no copy is in yet
};

MarkContent readMark(const QByteArray &bytes)
{
    MarkContent content;
    const QList<QByteArray> lines = bytes.split('\n');
    content.about = QJsonDocument::fromJson(lines.value(0)).object();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QJsonObject line = QJsonDocument::fromJson(lines[i]).object();
        if (const QString part = line.value("part").toString(); !part.isEmpty()) {
            content.parts.push_back(part);
        } else if (const QString named = line.value("named").toString(); !named.isEmpty()) {
            content.named = named;
            content.parts.clear();
            for (const QJsonValue left : line.value("partsLeft").toArray())
                content.parts.push_back(left.toString());
        }
    }
    return content;
}

// On the disk before the file is made, so that a copy killed at any moment
// leaves no name that its mark does not tell. A mark that takes no note
// keeps none, and the copy goes on: the copy matters more than its litter.
void notePart(const FileHandle &mark, const QString &part)
{
    const QByteArray line = '\n' + QJsonDocument(QJsonObject{{"part", part}}).toJson(QJsonDocument::Compact);
    if (systemWrite(mark, line.constData(), line.size()) == line.size())
        syncFile(mark);
}

// One line, so that the mark never tells the name without what is left.
void noteNamed(const FileHandle &mark, const CopyOutcome &outcome)
{
    QJsonArray left;
    for (const QString &part : outcome.partsLeft)
        left.append(part);
    const QByteArray line =
        '\n' + QJsonDocument(QJsonObject{{"named", outcome.name}, {"partsLeft", left}}).toJson(QJsonDocument::Compact);
    if (systemWrite(mark, line.constData(), line.size()) == line.size())
        syncFile(mark);
}

bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String("..");
}

} // namespace

QString handInMarkName(const QString &recordName)
{
    return recordName + markSuffix;
}

int markForHandIn(const FileHandle &folder, const QString &recordName, const ClassCopy &copy)
{
    const QByteArray content = QJsonDocument(QJsonObject{{"folder", copy.folder},
                                                         {"login", copy.login},
                                                         {"start", copy.start.toUTC().toString(Qt::ISODate)},
                                                         {"name", copy.name}})
                                   .toJson(QJsonDocument::Compact);
    const FileHandle file =
        createFile(folder, handInMarkName(recordName), Readers::UserAlone, Writes::FromStart);
    if (!file.isOpen())
        return errno;
    if (systemWrite(file, content.constData(), content.size()) != content.size())
        return errno != 0 ? errno : ENOSPC;
    return syncFile(file);
}

int deliverHandIn(const HandIn &handIn, const CopyCalls &calls, const RandomCall &random)
{
    FileHandle records, mark;
    ClassCopy copy = handIn.copy;
    PartNamed partNamed;
    if (!handIn.mark.isEmpty()) {
        records = openRecordFolder(handIn.dataHome);
        if (records.isOpen())
            mark = claimMark(records, handIn.mark);
        if (!mark.isOpen())
            return 0;
        const MarkContent content = readMark(readWhole(mark));
        copy.earlierParts = content.parts;
        if (!content.named.isEmpty()) {
            copy.name = content.named;
            copy.nameGiven = true;
        }
        partNamed = [&mark](const QString &part) { notePart(mark, part); };
    }
    CopyOutcome outcome;
    const int error = copyToClassFolder(copy, calls, random, partNamed, &outcome);
    if (error == 0 && mark.isOpen()) {
        if (!handIn.attemptEnded) {
            noteNamed(mark, outcome);
            return 0;
        }
        removeName(records, handIn.mark);
        syncFolder(records);
    }
    return error;
}

QString attemptKey(const HandIn &handIn)
{
    return QStringList{handIn.copy.folder, handIn.copy.login, handIn.copy.start.toString(Qt::ISODateWithMs),
                       handIn.dataHome, handIn.mark, handIn.copy.name}
        .join(u'\n');
}

HandInProgram ownHandInProgram()
{
    return {QCoreApplication::applicationFilePath(), {QString::fromLatin1(handInArgument)}};
}

// One line of JSON, then the copy's bytes: nothing of the course's file
// reaches the command line.
QByteArray handInMessage(const HandIn &handIn)
{
    const QJsonObject about{{"folder", handIn.copy.folder},
                            {"login", handIn.copy.login},
                            {"start", handIn.copy.start.toUTC().toString(Qt::ISODateWithMs)},
                            {"dataHome", handIn.dataHome},
                            {"mark", handIn.mark},
                            {"name", handIn.copy.name},
                            {"ended", handIn.attemptEnded},
                            {"size", double(handIn.copy.content.size())}};
    return QJsonDocument(about).toJson(QJsonDocument::Compact) + '\n' + handIn.copy.content;
}

// A message cut short (its program ended while it was given) is no hand-in.
bool readHandInMessage(const QByteArray &message, HandIn &handIn)
{
    const qsizetype end = message.indexOf('\n');
    if (end < 0)
        return false;
    const QJsonObject about = QJsonDocument::fromJson(message.left(end)).object();
    handIn.copy.folder = about.value("folder").toString();
    handIn.copy.login = about.value("login").toString();
    handIn.copy.start = QDateTime::fromString(about.value("start").toString(), Qt::ISODateWithMs);
    handIn.copy.content = message.mid(end + 1);
    handIn.dataHome = about.value("dataHome").toString();
    handIn.mark = about.value("mark").toString();
    handIn.copy.name = about.value("name").toString(); // used only where it is the attempt's (isCopyNameOf)
    handIn.attemptEnded = about.value("ended").toBool(true);
    const bool markTold =
        handIn.mark.isEmpty() ||
        (isPlainName(handIn.mark) && handIn.mark.endsWith(markSuffix) && !handIn.dataHome.isEmpty());
    return !handIn.copy.folder.isEmpty() && handIn.copy.start.isValid() && markTold &&
           about.value("size").toDouble(-1) == double(handIn.copy.content.size());
}

int runHandIn(int argc, char **argv, const CopyCalls &calls, RandomCall random)
{
    QCoreApplication app(argc, argv);
    if (!random)
        random = [] { return QRandomGenerator::system()->generate(); };
    const FileHandle input = standardInput();
    HandIn handIn;
    if (!input.isOpen() || !readHandInMessage(readWhole(input), handIn))
        return EINVAL;
    const int error = deliverHandIn(handIn, calls, random);
    return error >= 0 && error <= largestStatus ? error : EIO;
}

std::vector<HandIn> leftHandIns(const FileHandle &folder, const QString &dataHome)
{
    std::vector<HandIn> left;
    int error = 0;
    for (const QString &mark : listNames(folder, error)) {
        if (!mark.endsWith(markSuffix) || mark.startsWith(u'.'))
            continue;
        const QString recordName = mark.chopped(markSuffix.size());
        const FileHandle record = openFile(folder, recordName, Access::Read);
        if (!record.isOpen()) {
            if (errno == ENOENT) // the attempt had no whole statement, and the repair removed it
                removeName(folder, mark);
            continue;
        }
        if (!tryLockFile(record, Lock::Shared)) // its attempt is still running
            continue;
        const FileHandle markFile = openFile(folder, mark, Access::Read);
        const MarkContent content = markFile.isOpen() ? readMark(readWhole(markFile)) : MarkContent();
        const QJsonObject &about = content.about;
        HandIn handIn;
        // A copy killed before it noted its name may still be under the one chosen.
        handIn.copy.name = content.named.isEmpty() ? about.value("name").toString() : content.named;
        handIn.copy.nameGiven = !content.named.isEmpty();
        handIn.copy.folder = about.value("folder").toString();
        handIn.copy.login = about.value("login").toString();
        handIn.copy.start = QDateTime::fromString(about.value("start").toString(), Qt::ISODate);
        if (handIn.copy.folder.isEmpty() || !handIn.copy.start.isValid())
            continue; // not a mark this program wrote
        handIn.copy.content = readWhole(record);
        handIn.dataHome = dataHome;
        handIn.mark = mark;
        left.push_back(std::move(handIn));
    }
    return left;
}

struct HandInQueue::Shared
{
    std::mutex mutex;
    std::condition_variable work, idle;
    std::deque<HandIn> queue;
    bool busy = false, stopping = false, alive = true;
    std::vector<std::pair<QString, int>> failures; // not told yet
    CopyCalls calls;
    RandomCall random;
    Failed failed;

    // On the queue's own thread: every failure so far, told.
    void tellFailures()
    {
        std::vector<std::pair<QString, int>> told;
        {
            const std::lock_guard lock(mutex);
            told.swap(failures);
        }
        if (failed)
            for (const auto &[folder, error] : told)
                failed(folder, error);
    }
};

/// A copy made by a process of its own.
struct HandInQueue::Copying
{
    std::unique_ptr<QProcess> process;
    HandIn handIn;
    QString attempt; // attemptKey
    bool ended = false;
};

namespace {

// Kept until told from the event loop, which posts it while the queue still
// owns `failed`: what is told may open a dialog, whose own event loop must
// not run inside a copy's signal. Called with the mutex held.
void keepFailure(const std::shared_ptr<HandInQueue::Shared> &shared, const QString &folder, int error)
{
    shared->failures.emplace_back(folder, error);
    if (shared->alive && QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [shared] {
                if (shared->alive)
                    shared->tellFailures();
            },
            Qt::QueuedConnection);
}

// Matches no QRegularExpression (see lookAtFolderLater): the thread ends.
void work(const std::shared_ptr<HandInQueue::Shared> &shared)
{
    std::unique_lock lock(shared->mutex);
    for (;;) {
        shared->work.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
        if (shared->queue.empty())
            return;
        const HandIn handIn = std::move(shared->queue.front());
        shared->queue.pop_front();
        shared->busy = true;
        lock.unlock();
        const int error = deliverHandIn(handIn, shared->calls, shared->random);
        lock.lock();
        shared->busy = false;
        if (error != 0)
            keepFailure(shared, handIn.copy.folder, error);
        shared->idle.notify_all();
    }
}

// A copy's process still running when its queue goes is left to end by
// itself: QProcess's destructor would kill it, and with it a copy that a
// file server may still take. Its object is never destroyed, and stays
// reachable from here (no leak to a leak checker) until the program ends.
std::vector<QProcess *> &processesLeftRunning()
{
    static auto *left = new std::vector<QProcess *>;
    return *left;
}

int remainingMilliseconds(const QDeadlineTimer &deadline)
{
    return deadline.isForever() ? -1 : int(deadline.remainingTime());
}

} // namespace

HandInQueue::HandInQueue(WriteCall write, RandomCall random, Failed failed, HandInProgram program)
    : m_shared(std::make_shared<Shared>()), m_program(std::move(program))
{
    m_shared->calls.write = write;
    m_shared->random = std::move(random);
    m_shared->failed = std::move(failed);
}

HandInQueue::~HandInQueue()
{
    waitForDone(closingWait);
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->stopping = true;
    }
    m_shared->work.notify_all();
    m_shared->tellFailures();
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->alive = false;
    }
    leaveRunning();
}

void HandInQueue::add(HandIn handIn)
{
    forgetEnded();
    if (m_program.program.isEmpty())
        return onThread(std::move(handIn));
    const QString attempt = attemptKey(handIn);
    if (std::any_of(m_copying.begin(), m_copying.end(),
                    [&](const std::unique_ptr<Copying> &c) { return !c->ended && c->attempt == attempt; }))
        m_waiting.insert_or_assign(attempt, std::move(handIn));
    else
        inProcess(std::move(handIn));
}

// Started from the end of the copy before it, also while the queue waits
// for its copies at the program's end.
void HandInQueue::startWaiting(const QString &attempt)
{
    const auto waiting = m_waiting.find(attempt);
    if (waiting == m_waiting.end())
        return;
    HandIn next = std::move(waiting->second);
    m_waiting.erase(waiting);
    if (m_program.program.isEmpty())
        onThread(std::move(next));
    else
        inProcess(std::move(next));
}

// The thread starts with the first copy, so a program whose courses name no
// class folder runs none. It ends by itself once the queue is closed and
// empty; one held up by a hung file server is left behind at the exit.
void HandInQueue::onThread(HandIn handIn)
{
    {
        const std::lock_guard lock(m_shared->mutex);
        std::deque<HandIn> &queue = m_shared->queue;
        const QString attempt = attemptKey(handIn);
        const auto waiting =
            std::find_if(queue.begin(), queue.end(), [&](const HandIn &h) { return attemptKey(h) == attempt; });
        if (waiting != queue.end())
            *waiting = std::move(handIn);
        else
            queue.push_back(std::move(handIn));
    }
    if (!m_started) {
        m_started = true;
        std::thread(work, m_shared).detach();
    }
    m_shared->work.notify_one();
}

// The process is given the hand-in on its standard input, and answers with
// its exit status. One that cannot be started leaves its copy to a thread.
void HandInQueue::inProcess(HandIn handIn)
{
    auto copying = std::make_unique<Copying>();
    Copying *c = copying.get();
    c->handIn = std::move(handIn);
    c->attempt = attemptKey(c->handIn);
    c->process = std::make_unique<QProcess>();
    QProcess *process = c->process.get();
    process->setProgram(m_program.program);
    process->setArguments(m_program.arguments);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [this, c](int status, QProcess::ExitStatus how) {
        if (std::exchange(c->ended, true))
            return;
        const int error = how == QProcess::NormalExit ? status : EIO;
        if (error != 0) {
            const std::lock_guard lock(m_shared->mutex);
            keepFailure(m_shared, c->handIn.copy.folder, error);
        }
        startWaiting(c->attempt);
    });
    // From then on every copy goes to the thread, which makes one at a time.
    QObject::connect(process, &QProcess::errorOccurred, process, [this, c](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || std::exchange(c->ended, true))
            return;
        m_program = {};
        onThread(c->handIn);
        startWaiting(c->attempt);
    });
    const QByteArray message = handInMessage(c->handIn);
    m_copying.push_back(std::move(copying));
    process->start();
    process->write(message);
    process->closeWriteChannel();
}

void HandInQueue::forgetEnded()
{
    std::erase_if(m_copying, [](const std::unique_ptr<Copying> &c) {
        return c->ended && c->process->state() == QProcess::NotRunning;
    });
}

void HandInQueue::leaveRunning()
{
    for (const std::unique_ptr<Copying> &c : m_copying) {
        if (c->process->state() == QProcess::NotRunning)
            continue;
        c->process->disconnect();
        processesLeftRunning().push_back(c->process.release());
    }
    m_copying.clear();
}

bool HandInQueue::waitForDone(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    for (std::size_t i = 0; i < m_copying.size(); ++i) {
        if (!m_copying[i]->ended)
            m_copying[i]->process->waitForFinished(remainingMilliseconds(deadline));
    }
    forgetEnded();
    std::unique_lock lock(m_shared->mutex);
    const auto done = [&] { return m_shared->queue.empty() && !m_shared->busy; };
    if (deadline.isForever())
        m_shared->idle.wait(lock, done);
    const bool threadDone =
        m_shared->idle.wait_for(lock, std::chrono::milliseconds(remainingMilliseconds(deadline)), done);
    return threadDone && m_copying.empty() && m_waiting.empty();
}

} // namespace zuvela
