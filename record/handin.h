// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Handing attempts in to class folders, each copy in a process of its own:
// the class folder is often on the school's file server, and a slow or hung
// server must never hold up the student's window, nor keep her program from
// ending (a thread blocked in the kernel by a hung mount would keep its
// whole process, and with it the program's name on the session bus). An
// attempt to be handed in has a mark beside its local record until its copy
// is in, so that one whose program ended first (killed, or the server away)
// is handed in at a later start; the copy's process holds the mark with a
// lock, so that no later start hands the attempt in while it still runs.

#include "record/classcopy.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace zuvela {

struct HandIn
{
    ClassCopy copy;
    /// The data home whose records/ holds `mark`; the mark goes once the copy is in.
    QString dataHome;
    QString mark; // empty: nothing to remove
};

/// The mark's name for the record file `recordName`.
QString handInMarkName(const QString &recordName);

/// Marks the record `recordName` in the records folder `folder` for handing in
/// `copy` (its folder, login and start; not its content). Returns 0 or the errno.
int markForHandIn(const FileHandle &folder, const QString &recordName, const ClassCopy &copy);

/// Hands `handIn` in: takes its mark first (if another program holds it,
/// or has handed the attempt in, does nothing), notes in the mark each
/// temporary name before it is made, removes what the mark names of earlier
/// copies, and removes the mark once the copy is in. Returns 0 or the errno.
int deliverHandIn(const HandIn &handIn, const CopyCalls &calls, const RandomCall &random);

/// How a copy is made in a process of its own: `program` with `arguments`,
/// the hand-in given on its standard input. An empty program: on a thread of
/// the program that hands in.
struct HandInProgram
{
    QString program;
    QStringList arguments;
};

/// The argument that starts the program in its hand-in mode.
inline constexpr char handInArgument[] = "--hand-in";
/// The running program itself, in its hand-in mode.
HandInProgram ownHandInProgram();

/// What the hand-in mode reads on its standard input, and its reading; false
/// for what is not one whole hand-in.
QByteArray handInMessage(const HandIn &handIn);
bool readHandInMessage(const QByteArray &message, HandIn &handIn);

/// main() of the hand-in mode: hands in the one hand-in on standard input.
/// Returns 0 when it is in (or another program holds it), else its errno.
int runHandIn(int argc, char **argv, const CopyCalls &calls = {}, RandomCall random = {});

/// The marked records of `folder` that no running attempt holds, each with
/// its whole content, ready to be handed in; a mark whose record is gone is
/// removed. Run after the records are repaired, so each is closed.
std::vector<HandIn> leftHandIns(const FileHandle &folder, const QString &dataHome);

class HandInQueue
{
public:
    /// Told on the thread that made the queue, from its event loop.
    using Failed = std::function<void(const QString &folder, int error)>;
    /// Each copy is made by `program`, or on the queue's thread with `write`
    /// when it names none (or cannot be started).
    HandInQueue(WriteCall write, RandomCall random, Failed failed, HandInProgram program = {});
    /// Waits for the copies under way (up to half a minute) and tells their
    /// failures. A copy's process that a hung file server holds is left to
    /// go on by itself, holding its attempt's mark until its copy is in.
    ~HandInQueue();

    void add(HandIn handIn);
    /// Waits up to `milliseconds` for every copy added so far; true when done.
    bool waitForDone(int milliseconds);

    struct Shared;
    struct Copying;

private:
    void onThread(HandIn handIn);
    void inProcess(HandIn handIn);
    void forgetEnded();
    void leaveRunning();

    std::shared_ptr<Shared> m_shared;
    HandInProgram m_program;
    std::vector<std::unique_ptr<Copying>> m_copying;
    bool m_started = false;
};

} // namespace zuvela
