// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/singleinstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>

namespace zuvela {

namespace {

const QString applicationInterface = QStringLiteral("org.freedesktop.Application");
// How long a second program waits for the first to answer before it opens a
// window of its own: the first one answers at once unless it hangs.
constexpr int answerMilliseconds = 10000;

} // namespace

SingleInstance::SingleInstance(const QString &appId, QObject *parent)
    : QObject(parent), m_service(appId),
      m_path(QLatin1Char('/') + QString(appId).replace(QLatin1Char('.'), QLatin1Char('/')))
{
}

SingleInstance::Claim SingleInstance::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return Claim::Alone;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus.interface()->registerService(
        m_service, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return Claim::Alone;
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered)
        return Claim::Another;
    if (!bus.registerObject(m_path, this, QDBusConnection::ExportScriptableSlots))
        return Claim::Alone;
    return Claim::First;
}

bool SingleInstance::handOver(const QString &courseFile)
{
    QDBusMessage call;
    const QVariantMap platformData;
    if (courseFile.isEmpty()) {
        call = QDBusMessage::createMethodCall(m_service, m_path, applicationInterface, QStringLiteral("Activate"));
        call << platformData;
    } else {
        // The running program has another working folder: the path goes whole.
        const QString uri = QUrl::fromLocalFile(QFileInfo(courseFile).absoluteFilePath()).toString();
        call = QDBusMessage::createMethodCall(m_service, m_path, applicationInterface, QStringLiteral("Open"));
        call << QStringList{uri} << platformData;
    }
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, answerMilliseconds);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void SingleInstance::Activate(const QVariantMap &)
{
    QMetaObject::invokeMethod(
        this, [this] { emit activated(); }, Qt::QueuedConnection);
}

void SingleInstance::Open(const QStringList &uris, const QVariantMap &)
{
    for (const QString &uri : uris) {
        const QUrl url(uri);
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        QMetaObject::invokeMethod(
            this, [this, path] { emit fileOpened(path); }, Qt::QueuedConnection);
    }
    Activate({});
}

// The program has no actions of its own; the call only brings it forward.
void SingleInstance::ActivateAction(const QString &, const QVariantList &, const QVariantMap &)
{
    Activate({});
}

} // namespace zuvela
