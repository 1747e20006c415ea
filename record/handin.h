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
// A running attempt is copied again and again, each copy in place of the
// one before (classcopy.h); its mark stays until the copy made after its
// end is in. Copies of one attempt never run side by side: one that comes
// due while another runs waits for it, and a later one takes its place.

#include "record/classcopy.h"

#include <QStringList>

#include <functional>
#include <map>
#include <memory>

namespace zuvela {

struct HandIn
{
    ClassCopy copy;
    /// The data home whose records/ holds `mark`; the mark goes once the copy is in.
    QString dataHome;
    QString mark; // empty: nothing to remove
    /// False for a copy of an attempt still running: its mark stays.
    bool attemptEnded = true;
};

/// The mark's name for the record file `recordName`.
QString handInMarkName(const QString &recordName);

/// Marks the record `recordName` in the records folder `folder` for handing in
/// `copy` (its folder, login and start; not its content). Returns 0 or the errno.
int markForHandIn(const FileHandle &folder, const QString &recordName, const ClassCopy &copy);

/// Hands `handIn` in: takes its mark first (if another program holds it,
/// or has handed the attempt in, does nothing), notes in the mark each
/// temporary name before it is made, removes what the mark names of earlier
/// copies, gives the copy the name the mark tells an earlier copy was
/// given, and once the copy is in removes the mark (the attempt ended) or
/// notes the copy's name in it. Returns 0 or the errno.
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
/// What tells one attempt's copies from another's.
QString attemptKey(const HandIn &handIn);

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
    /// go on by itself, holding its attempt's mark until its copy is in; a
    /// copy of the same attempt due after it is not made (two would race
    /// for the name), and the mark has the next start hand the attempt in.
    ~HandInQueue();

    /// Copies `handIn`, at once or, while a copy of its attempt still runs,
    /// once that one has ended, in place of any copy that waited before it.
    void add(HandIn handIn);
    /// Waits up to `milliseconds` for every copy added so far; true when done.
    bool waitForDone(int milliseconds);

    struct Shared;
    struct Copying;

private:
    void onThread(HandIn handIn);
    void inProcess(HandIn handIn);
    void startWaiting(const QString &attempt);
    void forgetEnded();
    void leaveRunning();

    std::shared_ptr<Shared> m_shared;
    HandInProgram m_program;
    std::vector<std::unique_ptr<Copying>> m_copying;
    /// By attempt (attemptKey): the copy due once the one running has ended.
    std::map<QString, HandIn> m_waiting;
    bool m_started = false;
};

} // namespace zuvela
