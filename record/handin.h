// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Handing attempts in to class folders, on a thread of its own: the class
// folder is often on the school's file server, and a slow or hung server
// must never hold up the student's window. An attempt to be handed in has a
// mark beside its local record until its copy is in, so that one whose
// program ended first (killed, or the server away) is handed in at a later
// start.

#include "record/classcopy.h"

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

/// The marked records of `folder` that no running attempt holds, each with
/// its whole content, ready to be handed in; a mark whose record is gone is
/// removed. Run after the records are repaired, so each is closed.
std::vector<HandIn> leftHandIns(const FileHandle &folder, const QString &dataHome);

class HandInQueue
{
public:
    /// Told on the thread that made the queue, from its event loop.
    using Failed = std::function<void(const QString &folder, int error)>;
    HandInQueue(WriteCall write, RandomCall random, Failed failed);
    /// Waits for the copies under way (up to half a minute: a hung file
    /// server keeps its copy for the next start) and tells their failures.
    ~HandInQueue();

    void add(HandIn handIn);
    /// Waits up to `milliseconds` for every copy added so far; true when done.
    bool waitForDone(int milliseconds);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    bool m_started = false;
};

} // namespace zuvela
