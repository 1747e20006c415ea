// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/singleinstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

namespace zuvela {

namespace {

const QString applicationInterface = QStringLiteral("org.freedesktop.Application");
// How long a second program waits for the first to answer before it opens a
// window of its own: the first one answers at once unless it hangs.
constexpr int answerMilliseconds = 10000;

// org.freedesktop.Application as the running program answers it, for its
// SingleInstance. Each call answers at once; what it asks of the window
// follows from the event loop.
class BusApplication : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit BusApplication(SingleInstance *instance) : QObject(instance), m_instance(instance) {}

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap &)
    {
        QMetaObject::invokeMethod(
            m_instance, [instance = m_instance] { emit instance->activated(); }, Qt::QueuedConnection);
    }

    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &)
    {
        for (const QString &uri : uris) {
            const QUrl url(uri);
            if (!url.isLocalFile())
                continue;
            QMetaObject::invokeMethod(
                m_instance,
                [instance = m_instance, path = url.toLocalFile()] { emit instance->fileOpened(path); },
                Qt::QueuedConnection);
        }
        Activate({});
    }

    // The program has no actions of its own; the call only brings it forward.
    Q_SCRIPTABLE void ActivateAction(const QString &, const QVariantList &, const QVariantMap &)
    {
        Activate({});
    }

private:
    SingleInstance *m_instance;
};

} // namespace

// A connection of this object's own, so that the name it takes on the bus is
// let go with it, and two in one process meet as two programs do.
struct SingleInstance::Meeting
{
    QString connection;
    QString service;
    QString path;

    QDBusConnection bus() const
    {
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection);
    }
    ~Meeting() { QDBusConnection::disconnectFromBus(connection); }
};

SingleInstance::SingleInstance(const QString &appId, QObject *parent)
    : QObject(parent), m_meeting(std::make_unique<Meeting>())
{
    m_meeting->connection = QStringLiteral("zuvela-single-instance-%1").arg(quintptr(this), 0, 16);
    m_meeting->service = appId;
    m_meeting->path = QLatin1Char('/') + QString(appId).replace(QLatin1Char('.'), QLatin1Char('/'));
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim()
{
    QDBusConnection bus = m_meeting->bus();
    if (!bus.isConnected() || !bus.interface())
        return Claim::Alone;
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(m_meeting->service, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        return Claim::Alone;
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered)
        return Claim::Another;
    if (!bus.registerObject(m_meeting->path, new BusApplication(this),
                            QDBusConnection::ExportScriptableSlots))
        return Claim::Alone;
    return Claim::First;
}

bool SingleInstance::handOver(const QString &courseFile)
{
    QDBusMessage call;
    const QVariantMap platformData;
    if (courseFile.isEmpty()) {
        call = QDBusMessage::createMethodCall(m_meeting->service, m_meeting->path, applicationInterface,
                                              QStringLiteral("Activate"));
        call << platformData;
    } else {
        // The running program has another working folder: the path goes whole.
        const QString uri = QUrl::fromLocalFile(QFileInfo(courseFile).absoluteFilePath()).toString();
        call = QDBusMessage::createMethodCall(m_meeting->service, m_meeting->path, applicationInterface,
                                              QStringLiteral("Open"));
        call << QStringList{uri} << platformData;
    }
    const QDBusMessage reply = m_meeting->bus().call(call, QDBus::Block, answerMilliseconds);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace zuvela

#include "singleinstance_unix.moc"
