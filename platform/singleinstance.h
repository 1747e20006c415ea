// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One window for the student in a desktop session: a course opened while the
// program runs (a double click in the file manager, `zuvela FILE` in a
// terminal) goes to the window that is already there, and the later program
// ends. The running program answers at once; what it asks of the window
// (opening the course, after asking first when one with progress runs)
// follows from its event loop, so that a question the window asks does not
// hold the later program.
//
// On Linux the programs meet on the session bus: the first takes the desktop
// id as its name there and answers the freedesktop interface
// org.freedesktop.Application; a later one calls it. Without a session bus
// every program has a window of its own.
//
// On Windows they meet at a named pipe whose name holds the desktop id, the
// user's SID and the session's number; only the user may connect to it, and
// a later program hands its course only to a pipe that a program of the same
// user in the same session serves.

#include <QObject>
#include <QString>

#include <memory>

namespace zuvela {

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        First,   // this program keeps the window
        Another, // another program keeps it: hand the course over to it
        Alone,   // no way to meet another program: a window of its own
    };

    /// `appId` is the desktop id, "io.github.zuvela.Zuvela". Several may live
    /// in one process, each as if it were a program of its own.
    explicit SingleInstance(const QString &appId, QObject *parent = nullptr);
    ~SingleInstance() override;

    /// Takes the window for this program if no other program has it. A first
    /// one keeps it until it is destroyed.
    Claim claim();
    /// Gives the running program `courseFile` to open (a path, relative to
    /// this program's working folder or absolute), or asks it to come to the
    /// front when there is none; whether it took it.
    bool handOver(const QString &courseFile);

signals:
    /// The running program is asked to come to the front.
    void activated();
    /// A local course file to open, as an absolute path.
    void fileOpened(const QString &path);

private:
    struct Meeting; // the system's own way for two programs to meet
    std::unique_ptr<Meeting> m_meeting;
};

} // namespace zuvela
