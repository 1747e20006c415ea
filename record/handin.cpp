// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/handin.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace zuvela {

namespace {

constexpr QLatin1StringView markSuffix(".handin");
constexpr int closingWait = 30'000;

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

// A mark another program is handing in, or has handed in already, is left to it.
FileHandle claimMark(const FileHandle &folder, const QString &mark)
{
    FileHandle file = openFile(folder, mark, Access::Read);
    FileStatus status;
    if (!file.isOpen() || !tryLockFile(file, Lock::Exclusive) || !statusOf(file, status) || status.links == 0)
        return {};
    return file;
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
                                                         {"start", copy.start.toUTC().toString(Qt::ISODate)}})
                                   .toJson(QJsonDocument::Compact);
    const FileHandle file =
        createFile(folder, handInMarkName(recordName), Readers::UserAlone, Writes::FromStart);
    if (!file.isOpen())
        return errno;
    if (systemWrite(file, content.constData(), content.size()) != content.size())
        return errno != 0 ? errno : ENOSPC;
    return syncFile(file);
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
        const QJsonObject about =
            markFile.isOpen() ? QJsonDocument::fromJson(readWhole(markFile)).object() : QJsonObject();
        HandIn handIn;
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
    WriteCall write;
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

namespace {

int deliver(const HandIn &handIn, WriteCall write, const RandomCall &random)
{
    FileHandle records, mark;
    if (!handIn.mark.isEmpty()) {
        records = openRecordFolder(handIn.dataHome);
        if (records.isOpen())
            mark = claimMark(records, handIn.mark);
        if (!mark.isOpen())
            return 0;
    }
    const int error = copyToClassFolder(handIn.copy, write, random);
    if (error == 0 && mark.isOpen()) {
        removeName(records, handIn.mark);
        syncFolder(records);
    }
    return error;
}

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
        const int error = deliver(handIn, shared->write, shared->random);
        lock.lock();
        shared->busy = false;
        if (error != 0) {
            shared->failures.emplace_back(handIn.copy.folder, error);
            // Posted while the queue still owns `failed`; told from the event loop.
            if (shared->alive && QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [shared] {
                        if (shared->alive)
                            shared->tellFailures();
                    },
                    Qt::QueuedConnection);
        }
        shared->idle.notify_all();
    }
}

} // namespace

HandInQueue::HandInQueue(WriteCall write, RandomCall random, Failed failed)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->write = write;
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
    const std::lock_guard lock(m_shared->mutex);
    m_shared->alive = false;
}

// The thread starts with the first copy, so a program whose courses name no
// class folder runs none. It ends by itself once the queue is closed and
// empty; one held up by a hung file server is left behind at the exit.
void HandInQueue::add(HandIn handIn)
{
    {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->queue.push_back(std::move(handIn));
    }
    if (!m_started) {
        m_started = true;
        std::thread(work, m_shared).detach();
    }
    m_shared->work.notify_one();
}

bool HandInQueue::waitForDone(int milliseconds)
{
    std::unique_lock lock(m_shared->mutex);
    return m_shared->idle.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                   [&] { return m_shared->queue.empty() && !m_shared->busy; });
}

} // namespace zuvela
