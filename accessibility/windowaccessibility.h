// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology learns about the main window: names and
// descriptions of its controls, the coordinate plane as an object of its
// own, announcements when the read-outs or the plane change, and the visible
// and announced sign that goes with every beep.

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QStringList>

#include "plane/planedescription.h"

#include <functional>
#include <optional>

class QAccessibleEvent;
class QLabel;

namespace zuvela {

class BeepSign;
class PlaneArea;
class SpokenNote;
class TForm1;

class WindowAccessibility : public QObject
{
    Q_OBJECT

public:
    /// Names the form's controls and adds the plane; the form owns the result.
    explicit WindowAccessibility(TForm1 *form);

    /// The plane's description, from the form's graph list and exercise state.
    QString planeDescription() const;
    /// Announces the plane's description when it changed since the last call,
    /// and speaks what happened since then: a graph drawn, a problem set, a
    /// point counted, a problem solved, and whatever say() was given.
    void announceChanges();
    /// Queues a short text to be spoken at the next announceChanges().
    void say(const QString &text);
    /// The sign for a beep, with a cross at `at` when a click beeped, and
    /// spoken why: `miss` for a click, a full graph list otherwise.
    void signalBeep(std::optional<QPoint> at, Miss miss = Miss::OffTheLine, const QString &why = {});

    /// Gives a read-out label the name "what it is: its text" and announces it.
    void readOutChanged(QLabel *label);

    PlaneArea *plane() const { return m_plane; }
    BeepSign *beepSign() const { return m_sign; }

    /// Where announcements go: the accessibility layer, or a test's recorder.
    using Announcer = std::function<void(QAccessibleEvent *)>;
    void setAnnouncer(Announcer announcer) { m_announce = std::move(announcer); }
    /// Where spoken texts go: the screen reader, or a test's recorder.
    using Speaker = std::function<void(const QString &)>;
    void setSpeaker(Speaker speaker) { m_speak = std::move(speaker); }

private:
    void nameControls();
    PlaneFacts planeFacts() const;
    void sayWhatHappened(const PlaneFacts &facts);

    TForm1 *m_form;
    PlaneArea *m_plane;
    BeepSign *m_sign;
    QByteArray m_describedInputs; // what the last description was built from
    QString m_announcedDescription;
    Announcer m_announce;
    SpokenNote *m_note;
    Speaker m_speak;
    QStringList m_toSay;
    int m_spokenGraphCount = 0; // the exercise as last spoken of
    PlaneFacts m_spokenFacts;
    bool m_planeTookFocus = false; // since the last command: its focus reading tells the problem
};

/// Called whenever a label of the main window changes its text: keeps the
/// read-outs' names in step (see readOutChanged); other labels are left alone.
void captionChanged(QLabel *label);

} // namespace zuvela
