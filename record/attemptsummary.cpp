// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/attemptsummary.h"

#include "accessibility/speechtext.h"

#include <QCoreApplication>

#include <algorithm>

namespace zuvela {

namespace {

struct MinutesSeconds
{
    qint64 minutes, seconds;
};

// Whole seconds, rounded: a problem solved in 0.4 s took "0秒".
MinutesSeconds split(qint64 milliseconds)
{
    const qint64 seconds = (std::max<qint64>(milliseconds, 0) + 500) / 1000;
    return {seconds / 60, seconds % 60};
}

} // namespace

int ProblemSummary::tooNearCount() const
{
    return int(std::count(misses.begin(), misses.end(), ClickMiss::TooNear));
}

int ProblemSummary::mistakeCount() const
{
    return int(misses.size()) - tooNearCount();
}

int CourseSummary::missCount() const
{
    int count = 0;
    for (const ProblemSummary &problem : problems)
        count += problem.mistakeCount();
    return count;
}

QString durationText(qint64 milliseconds)
{
    const auto [minutes, seconds] = split(milliseconds);
    return minutes > 0 ? QCoreApplication::translate("zuvela::Summary", "%1分%2秒").arg(minutes).arg(seconds)
                       : QCoreApplication::translate("zuvela::Summary", "%1秒").arg(seconds);
}

QString spokenDuration(qint64 milliseconds)
{
    const auto [minutes, seconds] = split(milliseconds);
    return minutes > 0
               ? QCoreApplication::translate("zuvela::Summary", "%1 ふん %2 びょう").arg(minutes).arg(seconds)
               : QCoreApplication::translate("zuvela::Summary", "%1 びょう").arg(seconds);
}

QString missReasonText(ClickMiss miss)
{
    switch (miss) {
    case ClickMiss::None:
        return {};
    case ClickMiss::OffLine:
        return QCoreApplication::translate("zuvela::Summary", "線の上ではない");
    case ClickMiss::OutsideInterval:
        return QCoreApplication::translate("zuvela::Summary", "変域の外");
    case ClickMiss::TooNear:
        return QCoreApplication::translate("zuvela::Summary", "前の点に近すぎる");
    case ClickMiss::AtXZero:
        return QCoreApplication::translate("zuvela::Summary", "x が 0 のところ");
    case ClickMiss::WrongAnswer:
        return QCoreApplication::translate("zuvela::Summary", "答えがちがう");
    }
    return {};
}

namespace {

QString spokenMissReason(ClickMiss miss)
{
    switch (miss) {
    case ClickMiss::None:
        return {};
    case ClickMiss::OffLine:
        return QCoreApplication::translate("zuvela::Summary", "せんの うえでは ない");
    case ClickMiss::OutsideInterval:
        return QCoreApplication::translate("zuvela::Summary", "はんいの そと");
    case ClickMiss::TooNear:
        return QCoreApplication::translate("zuvela::Summary", "まえの てんに ちかすぎる");
    case ClickMiss::AtXZero:
        return QCoreApplication::translate("zuvela::Summary", "x が 0 の ところ");
    case ClickMiss::WrongAnswer:
        return QCoreApplication::translate("zuvela::Summary", "こたえが ちがう");
    }
    return {};
}

QString spokenMisconception(Misconception kind)
{
    switch (kind) {
    case Misconception::Sign:
        return QCoreApplication::translate("zuvela::Summary", "ふごうの とりちがえ");
    case Misconception::Reciprocal:
        return QCoreApplication::translate("zuvela::Summary", "ぎゃくすうとの とりちがえ");
    case Misconception::OutsideInterval:
        return QCoreApplication::translate("zuvela::Summary", "はんいの そと");
    case Misconception::OffByOne:
        return QCoreApplication::translate("zuvela::Summary", "ひとめもりの ずれ");
    case Misconception::ProportionConfused:
        return QCoreApplication::translate("zuvela::Summary", "ひれいとの とりちがえ");
    }
    return {};
}

using LabelOf = QString (*)(ClickMiss, const std::vector<Misconception> &);

// Each label once, with how often, in the order they first came.
QStringList labelCounts(const ProblemSummary &problem, LabelOf label, const QString &format)
{
    QStringList labels;
    std::vector<int> counts;
    for (std::size_t k = 0; k < problem.misses.size(); ++k) {
        if (problem.misses[k] == ClickMiss::TooNear)
            continue;
        const QString name =
            label(problem.misses[k],
                  k < problem.missKinds.size() ? problem.missKinds[k] : std::vector<Misconception>());
        const qsizetype at = labels.indexOf(name);
        if (at < 0) {
            labels << name;
            counts.push_back(1);
        } else {
            ++counts[std::size_t(at)];
        }
    }
    QStringList parts;
    for (qsizetype k = 0; k < labels.size(); ++k)
        parts << format.arg(labels[k]).arg(counts[std::size_t(k)]);
    return parts;
}

} // namespace

QString missLabel(ClickMiss reason, const std::vector<Misconception> &kinds)
{
    return kinds.empty() ? missReasonText(reason) : misconceptionName(kinds.front());
}

QString spokenMissLabel(ClickMiss reason, const std::vector<Misconception> &kinds)
{
    return kinds.empty() ? spokenMissReason(reason) : spokenMisconception(kinds.front());
}

QString missesText(const ProblemSummary &problem)
{
    QString text = labelCounts(problem, missLabel, QStringLiteral("%1 %2"))
                       .join(QCoreApplication::translate("zuvela::Summary", "、"));
    if (const int near = problem.tooNearCount(); near > 0)
        text += QCoreApplication::translate("zuvela::Summary", "（%1 %2）")
                    .arg(missReasonText(ClickMiss::TooNear), QString::number(near));
    return text;
}

QString summaryHeadline(const CourseSummary &summary)
{
    return QCoreApplication::translate("zuvela::Summary", "%1 問中 %2 問 正解　時間 %3　まちがい %4 回")
        .arg(summary.length)
        .arg(summary.solved)
        .arg(durationText(summary.milliseconds))
        .arg(summary.missCount());
}

QString spokenSummaryHeadline(const CourseSummary &summary)
{
    return QCoreApplication::translate("zuvela::Summary",
                                       "%1 もん ちゅう %2 もん せいかい じかん %3 まちがい %4 かい")
        .arg(summary.length)
        .arg(summary.solved)
        .arg(spokenDuration(summary.milliseconds))
        .arg(summary.missCount());
}

QString spokenProblemSummary(const ProblemSummary &problem)
{
    QString formula = problem.problem.equation;
    if (!problem.problem.interval.isEmpty())
        formula += QStringLiteral(", ") + problem.problem.interval;
    QString text = QCoreApplication::translate("zuvela::Summary", "もんだい %1 %2 %3 まちがい %4 かい")
                       .arg(problem.number)
                       .arg(spokenFormula(formula), spokenDuration(problem.milliseconds))
                       .arg(problem.mistakeCount());
    const QString counted = QCoreApplication::translate("zuvela::Summary", "%1 %2 かい");
    for (const QString &part : labelCounts(problem, spokenMissLabel, counted))
        text += u' ' + part;
    if (const int near = problem.tooNearCount(); near > 0)
        text += u' ' + counted.arg(spokenMissReason(ClickMiss::TooNear)).arg(near);
    if (!problem.solved)
        text += u' ' + QCoreApplication::translate("zuvela::Summary", "とけていない");
    return text;
}

AttemptSummary::AttemptSummary(Finished finished, Clock clock)
    : m_finished(std::move(finished)), m_clock(std::move(clock))
{
}

QDateTime AttemptSummary::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

void AttemptSummary::courseStarted(const std::optional<PracticeCourse> &course)
{
    m_course = recordedCourse(course);
    m_problemOpen = false;
    CourseSummary summary;
    summary.title = m_course.title;
    summary.length = int(m_course.problems.size());
    m_summary = std::move(summary);
}

void AttemptSummary::closeProblem(const QDateTime &at)
{
    if (!m_summary || !m_problemOpen)
        return;
    m_problemOpen = false;
    m_summary->problems.back().milliseconds = m_shownAt.msecsTo(at);
}

void AttemptSummary::problemShown(int number)
{
    if (!m_summary || number < 1 || number > int(m_course.problems.size()))
        return;
    // A teacher's try from a later problem: the summary is of what is played.
    if (m_summary->problems.empty())
        m_summary->length = int(m_course.problems.size()) - (number - 1);
    const QDateTime at = now();
    closeProblem(at);
    ProblemSummary problem;
    problem.number = number;
    problem.problem = m_course.problems[std::size_t(number - 1)];
    m_summary->problems.push_back(std::move(problem));
    m_shownAt = at;
    m_problemOpen = true;
}

void AttemptSummary::clickChecked(const CheckedClick &click)
{
    if (!m_summary || !m_problemOpen)
        return;
    ProblemSummary &problem = m_summary->problems.back();
    const Graph graph{problem.problem.kind, problem.problem.constant};
    const ClickMiss miss = clickMiss(click, graph, problem.problem.xmin, problem.problem.xmax);
    if (miss == ClickMiss::None)
        return;
    problem.misses.push_back(miss);
    problem.missPixels.push_back(click.pixel);
    problem.missKinds.push_back(
        misconceptionsOf(click.pixel, graph, problem.problem.xmin, problem.problem.xmax));
}

void AttemptSummary::answerChecked(const CheckedAnswer &answer)
{
    if (!m_summary || !m_problemOpen || answer.verdict.outcome != ReadVerdict::Wrong)
        return;
    ProblemSummary &problem = m_summary->problems.back();
    problem.misses.push_back(ClickMiss::WrongAnswer);
    problem.missPixels.push_back(QPoint());
    const std::optional<Misconception> kind = misconceptionOfReading(answer.verdict.mistake);
    problem.missKinds.push_back(kind ? std::vector{*kind} : std::vector<Misconception>());
}

void AttemptSummary::problemSolved()
{
    if (!m_summary || !m_problemOpen)
        return;
    const QDateTime at = now();
    m_summary->problems.back().solved = true;
    closeProblem(at);
    ++m_summary->solved;
    if (m_summary->solved < m_summary->length)
        return;
    m_summary->milliseconds = 0;
    for (const ProblemSummary &problem : m_summary->problems)
        m_summary->milliseconds += problem.milliseconds;
    const CourseSummary finished = std::move(*m_summary);
    m_summary.reset();
    if (m_finished)
        m_finished(finished);
}

void AttemptSummary::courseEnded(CourseEnd)
{
    m_summary.reset();
    m_problemOpen = false;
}

void CourseEventsFanout::courseStarted(const std::optional<PracticeCourse> &course)
{
    for (const auto &receiver : m_receivers)
        receiver->courseStarted(course);
}

void CourseEventsFanout::problemShown(int number)
{
    for (const auto &receiver : m_receivers)
        receiver->problemShown(number);
}

void CourseEventsFanout::clickChecked(const CheckedClick &click)
{
    for (const auto &receiver : m_receivers)
        receiver->clickChecked(click);
}

void CourseEventsFanout::answerChecked(const CheckedAnswer &answer)
{
    for (const auto &receiver : m_receivers)
        receiver->answerChecked(answer);
}

void CourseEventsFanout::problemSolved()
{
    for (const auto &receiver : m_receivers)
        receiver->problemSolved();
}

void CourseEventsFanout::courseEnded(CourseEnd how)
{
    for (const auto &receiver : m_receivers)
        receiver->courseEnded(how);
}

} // namespace zuvela
