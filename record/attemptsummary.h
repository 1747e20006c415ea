// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a student is told of her own attempt when the course is over: the
// problems solved, the time each took and the clicks that missed, and why.
// Built from the same events as the learning record; pure, so the same
// events and times give the same summary.

#include "record/misconception.h"
#include "record/statements.h"

#include <functional>
#include <optional>
#include <vector>

namespace zuvela {

struct ProblemSummary
{
    int number = 0; // 1-based
    RecordedProblem problem;
    bool solved = false;
    qint64 milliseconds = 0;                           // from its showing to its solving, or to its leaving
    std::vector<ClickMiss> misses;                     // the clicks that did not count, in order
    std::vector<QPoint> missPixels;                    // where they were, client pixels
    std::vector<std::vector<Misconception>> missKinds; // the mistake each fits, or none
    /// The misses that are mistakes: a click too near the point before is
    /// on the line, only too close, and is told apart.
    int mistakeCount() const;
    int tooNearCount() const;
};

struct CourseSummary
{
    QString title;
    int length = 0;
    int solved = 0;
    /// The problems' times added up, as the class view and its CSV add them:
    /// the pauses between a problem solved and the next shown are no one's.
    qint64 milliseconds = 0;
    std::vector<ProblemSummary> problems; // those shown, in order
    /// The mistakes of all the problems, too near clicks not among them.
    int missCount() const;
};

/// "3分5秒"; under a minute "45秒".
QString durationText(qint64 milliseconds);
/// "3 ふん 5 びょう", for a voice.
QString spokenDuration(qint64 milliseconds);
/// Why a click missed, in the student's words.
QString missReasonText(ClickMiss miss);
/// What a miss is called: the first mistake it fits, else why it missed.
QString missLabel(ClickMiss reason, const std::vector<Misconception> &kinds);
QString spokenMissLabel(ClickMiss reason, const std::vector<Misconception> &kinds);
/// Each mistake's label with how often, in the order they first came, and
/// the too near clicks apart: "符号の取り違え 2、線の上ではない 1（前の点に近すぎる 1）";
/// empty when nothing missed.
QString missesText(const ProblemSummary &problem);
/// "15 問中 15 問 正解　時間 3分20秒　まちがい 4 回".
QString summaryHeadline(const CourseSummary &summary);
/// The headline for a voice: "15 もん ちゅう 15 もん せいかい じかん 3 ふん 20 びょう まちがい 4 かい".
QString spokenSummaryHeadline(const CourseSummary &summary);
/// One problem's row for a voice: "もんだい 2 y = 2 x 12 びょう まちがい 1 かい せんの うえでは ない".
QString spokenProblemSummary(const ProblemSummary &problem);

/// Keeps the summary of the running attempt and hands it on when the course's
/// last problem is solved.
class AttemptSummary : public CourseEvents
{
public:
    using Finished = std::function<void(const CourseSummary &summary)>;
    using Clock = std::function<QDateTime()>;
    explicit AttemptSummary(Finished finished, Clock clock = {});

    void courseStarted(const std::optional<PracticeCourse> &course) override;
    void problemShown(int number) override;
    void clickChecked(const CheckedClick &click) override;
    void answerChecked(const CheckedAnswer &answer) override;
    void problemSolved() override;
    void courseEnded(CourseEnd how) override;

    /// The attempt so far; nothing when no course runs.
    const std::optional<CourseSummary> &summary() const { return m_summary; }

private:
    QDateTime now() const;
    void closeProblem(const QDateTime &at);

    Finished m_finished;
    Clock m_clock;
    std::optional<CourseSummary> m_summary;
    RecordedCourse m_course;
    QDateTime m_shownAt;
    bool m_problemOpen = false;
};

/// Hands each course event to every one of `receivers` in turn.
class CourseEventsFanout : public CourseEvents
{
public:
    explicit CourseEventsFanout(std::vector<std::shared_ptr<CourseEvents>> receivers)
        : m_receivers(std::move(receivers))
    {
    }
    void courseStarted(const std::optional<PracticeCourse> &course) override;
    void problemShown(int number) override;
    void clickChecked(const CheckedClick &click) override;
    void answerChecked(const CheckedAnswer &answer) override;
    void problemSolved() override;
    void courseEnded(CourseEnd how) override;

private:
    std::vector<std::shared_ptr<CourseEvents>> m_receivers;
};

} // namespace zuvela
