// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window tells of a practice course as it happens, for the learning
// record to keep. The window only reports; what becomes of a report is the
// record's business.

#include "practice/coursefile.h"
#include "practice/readanswer.h"

#include <QPoint>

#include <optional>

namespace zuvela {

/// How an attempt at a course ended.
enum class CourseEnd {
    Stopped,      // やめる
    Quit,         // 終わり
    WindowClosed, // the window closed some other way
    OtherCourse,  // another course was opened
    Restarted,    // 練習問題 again while the course ran
};

/// A click on the plane during the course, as the point check judged it.
struct CheckedClick
{
    QPoint pixel;          // client pixels
    bool onGraph = false;  // on the problem's line, within its interval
    bool counted = false;  // counted as a new point
    int pointsCounted = 0; // points counted on the problem after it
};

/// A constant typed for a problem to read, as it was judged.
struct CheckedAnswer
{
    QString typed;     // the constant field's text
    ReadVerdict verdict;
};

class CourseEvents
{
public:
    virtual ~CourseEvents() = default;
    /// "練習問題" started `course` (nothing: the built-in problems).
    virtual void courseStarted(const std::optional<PracticeCourse> &course) = 0;
    /// Problem `number` (1-based) came on show.
    virtual void problemShown(int number) = 0;
    virtual void clickChecked(const CheckedClick &click) = 0;
    /// An answer to a problem to read; the record keeps it from its next version on.
    virtual void answerChecked(const CheckedAnswer &answer) { static_cast<void>(answer); }
    /// The problem on show has just been solved.
    virtual void problemSolved() = 0;
    /// The course stopped running; a report with no course running is ignored.
    virtual void courseEnded(CourseEnd how) = 0;
};

} // namespace zuvela
