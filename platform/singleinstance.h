// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One window for the student: a course opened while the program runs (a
// double click in the file manager, `zuvela FILE` in a terminal) goes to the
// window that is already there, over the session bus. The first program to
// start takes the desktop id as its name on the bus and answers the
// freedesktop org.freedesktop.Application interface; a later one calls it and
// ends. Without a session bus every program has a window of its own.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace zuvela {

class SingleInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    enum class Claim {
        First,   // this program has the name: it keeps the window
        Another, // another program has it: hand the course over to it
        Alone,   // no session bus: a window of its own
    };

    /// `appId` is the desktop id, "io.github.zuvela.Zuvela".
    explicit SingleInstance(const QString &appId, QObject *parent = nullptr);

    /// Takes the name on the session bus if no other program holds it.
    Claim claim();
    /// Gives the running program `courseFile` to open, or asks it to come to
    /// the front when there is none; whether it took it.
    bool handOver(const QString &courseFile);

public slots:
    // org.freedesktop.Application, as the running program answers it. Each
    // answers at once; what it asks of the window follows from the event loop,
    // so that a question the window asks does not hold the caller.
    Q_SCRIPTABLE void Activate(const QVariantMap &platformData);
    Q_SCRIPTABLE void Open(const QStringList &uris, const QVariantMap &platformData);
    Q_SCRIPTABLE void ActivateAction(const QString &name, const QVariantList &parameter,
                                     const QVariantMap &platformData);

signals:
    void activated();
    /// A local course file to open.
    void fileOpened(const QString &path);

private:
    QString m_service;
    QString m_path;
};

} // namespace zuvela
