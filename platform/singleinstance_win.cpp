// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <windows.h>

#include <sddl.h>

namespace zuvela {

namespace {

// How long a later program waits for the first to answer before it opens a
// window of its own: the first one answers at once unless it hangs.
constexpr int answerMilliseconds = 10000;
// What a later program says, one line of UTF-8: "activate", or "open " and
// the course file's absolute path; the running program answers "ok".
const QByteArray activateWord = "activate";
const QByteArray openWord = "open ";
const QByteArray okAnswer = "ok\n";
// Longer than any path Windows opens (32,767 UTF-16 units, at most three
// bytes each in UTF-8); a longer line is not one of ours.
constexpr qsizetype longestLine = 100 * 1024;

/// The SID of the user `process` runs as ("S-1-5-21-..."); empty where it
/// cannot be read.
QString processUser(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    QString sid;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    QByteArray user(qsizetype(size), Qt::Uninitialized);
    LPWSTR text = nullptr;
    if (size && GetTokenInformation(token, TokenUser, user.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid, &text)) {
        sid = QString::fromWCharArray(text);
        LocalFree(text);
    }
    CloseHandle(token);
    return sid;
}

/// The desktop session the process `id` runs in; -1 where it cannot be known.
qint64 processSession(DWORD id)
{
    DWORD session = 0;
    return ProcessIdToSessionId(id, &session) ? qint64(session) : -1;
}

/// The process serving the pipe `socket` is connected to, where it runs as
/// `user` in `session`; 0 for any other. Anyone may make a pipe of any name:
/// a course goes only to the user's own window.
DWORD ownServer(const QLocalSocket &socket, const QString &user, qint64 session)
{
    ULONG server = 0;
    if (!GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(socket.socketDescriptor()), &server) ||
        processSession(server) != session)
        return 0;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, server);
    if (!process)
        return 0;
    const bool same = processUser(process) == user;
    CloseHandle(process);
    return same ? server : 0;
}

/// Reads a later program's line from `socket`, answers it and asks the window
/// for what it says, once the event loop comes to it.
void answerLaterProgram(SingleInstance *instance, QLocalSocket *socket)
{
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // One that says nothing is not waited for.
    QTimer::singleShot(answerMilliseconds, socket, [socket] { socket->abort(); });
    auto read = [instance, socket] {
        if (socket->state() != QLocalSocket::ConnectedState)
            return; // answered: one line a program
        if (socket->bytesAvailable() > longestLine) {
            socket->abort();
            return;
        }
        if (!socket->canReadLine())
            return;
        const QByteArray line = socket->readLine().chopped(1);
        if (line.startsWith(openWord)) {
            const QString path = QString::fromUtf8(line.mid(openWord.size()));
            if (!QDir::isAbsolutePath(path)) {
                socket->abort();
                return;
            }
            QMetaObject::invokeMethod(
                instance, [instance, path] { emit instance->fileOpened(path); }, Qt::QueuedConnection);
        } else if (line != activateWord) {
            socket->abort();
            return;
        }
        QMetaObject::invokeMethod(
            instance, [instance] { emit instance->activated(); }, Qt::QueuedConnection);
        socket->write(okAnswer);
        socket->disconnectFromServer(); // once the answer is written
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, read);
    read(); // what came with the connection
}

} // namespace

struct SingleInstance::Meeting
{
    QString user;             // this program's, as a SID
    qint64 session = -1;      // the desktop session's number
    QString name;             // of the pipe and of the claim; empty where the user or session is unknown
    HANDLE claimed = nullptr; // held while this program keeps the window
    std::unique_ptr<QLocalServer> server;

    ~Meeting()
    {
        server.reset(); // no longer listening when the next program claims the window
        if (claimed)
            CloseHandle(claimed);
    }
};

SingleInstance::SingleInstance(const QString &appId, QObject *parent)
    : QObject(parent), m_meeting(std::make_unique<Meeting>())
{
    m_meeting->user = processUser(GetCurrentProcess());
    m_meeting->session = processSession(GetCurrentProcessId());
    if (!m_meeting->user.isEmpty() && m_meeting->session >= 0)
        m_meeting->name = appId + QLatin1Char('.') + m_meeting->user + QLatin1Char('.') +
                          QString::number(m_meeting->session);
}

SingleInstance::~SingleInstance() = default;

// The claim is a named mutex in the session's own namespace: made or found in
// one step, so that of two programs started at once only one keeps the
// window. Its pipe follows; a later program waits for it to listen.
SingleInstance::Claim SingleInstance::claim()
{
    Meeting &m = *m_meeting;
    if (m.claimed)
        return Claim::First;
    if (m.name.isEmpty())
        return Claim::Alone;
    const std::wstring claimName = (QStringLiteral("Local\\") + m.name).toStdWString();
    HANDLE claimed = CreateMutexW(nullptr, FALSE, claimName.c_str());
    if (!claimed)
        return Claim::Alone; // another user's object of that name
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(claimed);
        return Claim::Another;
    }
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption); // no other user may connect
    if (!server->listen(m.name)) {
        CloseHandle(claimed);
        return Claim::Alone;
    }
    QLocalServer *listening = server.get();
    connect(listening, &QLocalServer::newConnection, this, [this, listening] {
        while (QLocalSocket *socket = listening->nextPendingConnection())
            answerLaterProgram(this, socket);
    });
    m.claimed = claimed;
    m.server = std::move(server);
    return Claim::First;
}

bool SingleInstance::handOver(const QString &courseFile)
{
    const Meeting &m = *m_meeting;
    if (m.name.isEmpty())
        return false;
    // The running program has another working folder: the path goes whole.
    QByteArray line =
        courseFile.isEmpty() ? activateWord : openWord + QFileInfo(courseFile).absoluteFilePath().toUtf8();
    if (line.contains('\n') || line.size() > longestLine)
        return false; // no file Windows opens has such a name
    line += '\n';
    const QDeadlineTimer deadline(answerMilliseconds);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(m.name);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        // The running program claimed the window and is about to listen.
        if (socket.error() != QLocalSocket::ServerNotFoundError || deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    const DWORD server = ownServer(socket, m.user, m.session);
    if (!server)
        return false;
    // Windows lets the program the user started last bring a window to the
    // front; the running one may then bring its own.
    AllowSetForegroundWindow(server);
    socket.write(line);
    socket.waitForBytesWritten(int(deadline.remainingTime()));
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() < okAnswer.size()) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        answer += socket.read(okAnswer.size() - answer.size());
    }
    return answer == okAnswer;
}

} // namespace zuvela
