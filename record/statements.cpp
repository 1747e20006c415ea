// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/statements.h"

#include "plane/geometry.h"
#include "practice/problems.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdlib>

namespace zuvela {

namespace {

const QString base = QString::fromUtf16(xapiBase);

QDateTime parseTime(const QJsonValue &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
}

QString timestamp(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

QJsonObject verb(const QString &name)
{
    return {{"id", QStringLiteral("http://adlnet.gov/expapi/verbs/") + name},
            {"display", QJsonObject{{"en-US", name}}}};
}

QJsonObject withExtensions(QJsonObject result, const QJsonObject &extensions)
{
    result.insert("extensions", extensions);
    return result;
}

QJsonObject score(int raw, int max)
{
    return {{"raw", raw}, {"min", 0}, {"max", max}, {"scaled", max > 0 ? double(raw) / max : 0.0}};
}

QJsonObject point(double x, double y)
{
    return {{"x", x}, {"y", y}};
}

} // namespace

QString extensionIri(const QString &name)
{
    return base + QStringLiteral("extension/") + name;
}

ClickMiss clickMiss(const CheckedClick &click, double a, double xmin, double xmax)
{
    return clickMiss(click, Graph{GraphKind::Proportion, a}, xmin, xmax);
}

ClickMiss clickMiss(const CheckedClick &click, const Graph &graph, double xmin, double xmax)
{
    if (click.onGraph)
        return click.counted ? ClickMiss::None : ClickMiss::TooNear;
    const int x = click.pixel.x(), y = click.pixel.y();
    if (graph.kind == GraphKind::Inverse && x == originColumn)
        return ClickMiss::AtXZero;
    if (columnInInterval(x, xmin, xmax))
        return ClickMiss::OffLine;
    try {
        const std::optional<std::int64_t> row = rowAt(graph, x);
        return row && std::llabs(*row - y) < 4 ? ClickMiss::OutsideInterval : ClickMiss::OffLine;
    } catch (...) { // a row beyond the 64-bit range is no graph's continuation on the plane
        return ClickMiss::OffLine;
    }
}

QString missName(ClickMiss miss)
{
    switch (miss) {
    case ClickMiss::None:
        return {};
    case ClickMiss::OffLine:
        return QStringLiteral("off-line");
    case ClickMiss::OutsideInterval:
        return QStringLiteral("outside-interval");
    case ClickMiss::TooNear:
        return QStringLiteral("too-near");
    case ClickMiss::AtXZero:
        return QStringLiteral("x-zero");
    case ClickMiss::WrongAnswer:
        return QStringLiteral("wrong-answer");
    }
    return {};
}

QString endingName(CourseEnd how)
{
    switch (how) {
    case CourseEnd::Stopped:
        return QStringLiteral("stopped");
    case CourseEnd::Quit:
        return QStringLiteral("quit");
    case CourseEnd::WindowClosed:
        return QStringLiteral("window-closed");
    case CourseEnd::OtherCourse:
        return QStringLiteral("other-course");
    case CourseEnd::Restarted:
        return QStringLiteral("restarted");
    }
    return {};
}

QString isoDuration(qint64 milliseconds)
{
    const qint64 hundredths = std::max<qint64>(milliseconds, 0) / 10;
    const qint64 hours = hundredths / 360000, minutes = hundredths / 6000 % 60;
    const qint64 seconds = hundredths / 100 % 60, fraction = hundredths % 100;
    QString text = QStringLiteral("PT");
    if (hours > 0)
        text += QString::number(hours) + u'H';
    if (hours > 0 || minutes > 0)
        text += QString::number(minutes) + u'M';
    text += QString::number(seconds);
    if (fraction > 0)
        text += u'.' + (fraction % 10 == 0 ? QString::number(fraction / 10)
                                           : QStringLiteral("%1").arg(fraction, 2, 10, QChar(u'0')));
    return text + u'S';
}

RecordedCourse recordedCourse(const std::optional<PracticeCourse> &course)
{
    RecordedCourse recorded;
    if (!course) {
        recorded.key = QStringLiteral("builtin");
        recorded.title = QStringLiteral("練習問題");
        recorded.points = pointsPerProblem;
        for (int number = 1; number <= problemCount; ++number)
            recorded.problems.push_back({problem(number).constant, -13, 13, problem(number).equation, {}});
        return recorded;
    }
    QString content = course->title + u'\n' + QString::number(course->points) + u'\n';
    for (const CourseProblem &p : course->problems) {
        // A line's problem keeps the key it had before curves were known.
        content += p.constantText + u' ' + p.xminText + u' ' + p.xmaxText +
                   (p.kind == GraphKind::Inverse ? QStringLiteral(" inverse") : QString()) +
                   (p.task == ProblemTask::Read ? QStringLiteral(" read") : QString()) + u'\n';
        recorded.problems.push_back({p.constant, p.xmin, p.xmax, courseEquationText(p),
                                     p.hasInterval ? courseIntervalText(p) : QString(), p.kind, p.task});
    }
    recorded.key =
        QString::fromLatin1(QCryptographicHash::hash(content.toUtf8(), QCryptographicHash::Sha256).toHex());
    recorded.title = course->title;
    recorded.points = course->points;
    return recorded;
}

QString courseIri(const QString &key)
{
    return base + QStringLiteral("course/") + key;
}

QString problemIri(const QString &key, int number)
{
    return courseIri(key) + QStringLiteral("/problem/") + QString::number(number);
}

AttemptStatements::AttemptStatements(QJsonObject actor, NewId newId)
    : m_actor(std::move(actor)), m_newId(std::move(newId))
{
}

QJsonObject AttemptStatements::courseObject() const
{
    return {{"objectType", "Activity"},
            {"id", courseIri(m_course.key)},
            {"definition",
             QJsonObject{{"type", "http://adlnet.gov/expapi/activities/course"},
                         {"name", QJsonObject{{"ja", m_course.title}}},
                         {"extensions", QJsonObject{{extensionIri("problems"), int(m_course.problems.size())},
                                                    {extensionIri("points"), m_course.points}}}}}};
}

QJsonObject AttemptStatements::problemObject() const
{
    const RecordedProblem &p = m_course.problems[std::size_t(m_problem - 1)];
    QJsonObject definition{{"type", "http://adlnet.gov/expapi/activities/question"},
                           {"name", QJsonObject{{"und", p.equation}}},
                           {"extensions", QJsonObject{{extensionIri("constant"), p.constant},
                                                      {extensionIri("xmin"), p.xmin},
                                                      {extensionIri("xmax"), p.xmax}}}};
    if (!p.interval.isEmpty())
        definition.insert("description", QJsonObject{{"und", p.interval}});
    if (p.kind == GraphKind::Inverse || p.task == ProblemTask::Read) {
        QJsonObject extensions = definition.value("extensions").toObject();
        if (p.kind == GraphKind::Inverse)
            extensions.insert(extensionIri("kind"), QStringLiteral("inverse"));
        if (p.task == ProblemTask::Read)
            extensions.insert(extensionIri("task"), QStringLiteral("read"));
        definition.insert("extensions", extensions);
    }
    return {
        {"objectType", "Activity"}, {"id", problemIri(m_course.key, m_problem)}, {"definition", definition}};
}

// Statements about a problem name the course as their parent; all of an
// attempt share its registration.
QJsonObject AttemptStatements::statement(const QString &verbName, const QJsonObject &object,
                                         const QJsonObject &result, const QDateTime &at, bool inCourse) const
{
    QJsonObject context{{"registration", m_registration.toString(QUuid::WithoutBraces)},
                        {"platform", "zuvela"}};
    if (inCourse)
        context.insert("contextActivities",
                       QJsonObject{{"parent", QJsonArray{QJsonObject{{"objectType", "Activity"},
                                                                     {"id", courseIri(m_course.key)}}}}});
    QJsonObject s{{"id", m_newId().toString(QUuid::WithoutBraces)},
                  {"actor", m_actor},
                  {"verb", verb(verbName)},
                  {"object", object},
                  {"context", context},
                  {"timestamp", timestamp(at)},
                  {"version", "1.0.3"}};
    if (!result.isEmpty())
        s.insert("result", result);
    return s;
}

QJsonObject AttemptStatements::start(RecordedCourse course, const QDateTime &at)
{
    m_open = true;
    m_registration = m_newId();
    m_course = std::move(course);
    m_startedAt = at;
    m_problem = 0;
    m_solved = false;
    m_pointsCounted = 0;
    m_score = 0;
    m_first = 1;
    return statement("attempted", courseObject(), {}, at, false);
}

std::vector<QJsonObject> AttemptStatements::leaveProblem(const QString &how, const QDateTime &at)
{
    if (m_problem == 0 || m_solved)
        return {};
    const QJsonObject result{{"success", false},
                             {"completion", false},
                             {"duration", isoDuration(m_shownAt.msecsTo(at))},
                             {"extensions", QJsonObject{{extensionIri("counted"), m_pointsCounted},
                                                        {extensionIri("ending"), how}}}};
    return {statement("failed", problemObject(), result, at, true)};
}

std::vector<QJsonObject> AttemptStatements::show(int number, const QDateTime &at)
{
    if (!m_open || number < 1 || number > int(m_course.problems.size()))
        return {};
    std::vector<QJsonObject> statements = leaveProblem(QStringLiteral("next"), at);
    if (m_problem == 0 && number > 1) {
        m_first = number;
        m_score = number - 1;
    }
    m_problem = number;
    m_shownAt = at;
    m_solved = false;
    m_pointsCounted = 0;
    return statements;
}

QJsonObject AttemptStatements::click(const CheckedClick &click, const QDateTime &at)
{
    if (!m_open || m_problem == 0)
        return {};
    m_pointsCounted = click.pointsCounted;
    const RecordedProblem &p = m_course.problems[std::size_t(m_problem - 1)];
    const ClickMiss miss = clickMiss(click, Graph{p.kind, p.constant}, p.xmin, p.xmax);
    QJsonObject extensions{
        {extensionIri("point"), point(double(planeX(click.pixel.x())), double(planeY(click.pixel.y())))},
        {extensionIri("pixel"), point(click.pixel.x(), click.pixel.y())},
        {extensionIri("counted"), click.pointsCounted}};
    if (miss != ClickMiss::None)
        extensions.insert(extensionIri("miss"), missName(miss));
    return statement("answered", problemObject(),
                     withExtensions(QJsonObject{{"success", miss == ClickMiss::None}}, extensions), at, true);
}

QJsonObject AttemptStatements::answer(const CheckedAnswer &answer, const QDateTime &at)
{
    if (!m_open || m_problem == 0)
        return {};
    const bool right = answer.verdict.outcome == ReadVerdict::Right;
    QJsonObject extensions;
    if (answer.verdict.answer)
        extensions.insert(extensionIri("value"), fractionText(*answer.verdict.answer));
    if (!right) {
        extensions.insert(extensionIri("miss"), missName(ClickMiss::WrongAnswer));
        if (answer.verdict.mistake != ReadMistake::None)
            extensions.insert(extensionIri("mistake"), readMistakeKey(answer.verdict.mistake));
    }
    return statement("answered", problemObject(),
                     withExtensions(QJsonObject{{"success", right}, {"response", answer.typed}}, extensions), at,
                     true);
}

std::vector<QJsonObject> AttemptStatements::solve(const QDateTime &at)
{
    if (!m_open || m_problem == 0 || m_solved)
        return {};
    m_solved = true;
    ++m_score;
    std::vector<QJsonObject> statements{
        statement("passed", problemObject(),
                  {{"success", true}, {"completion", true}, {"duration", isoDuration(m_shownAt.msecsTo(at))}},
                  at, true)};
    const int length = int(m_course.problems.size());
    if (m_score == length)
        statements.push_back(statement("completed", courseObject(),
                                       withFirst({{"success", true},
                                                  {"completion", true},
                                                  {"score", score(m_score, length)},
                                                  {"duration", isoDuration(m_startedAt.msecsTo(at))}}),
                                       at, false));
    return statements;
}

// An attempt that began past the first problem says where, beside a score
// that counts the problems before it.
QJsonObject AttemptStatements::withFirst(QJsonObject result) const
{
    if (m_first > 1) {
        QJsonObject extensions = result.value("extensions").toObject();
        extensions.insert(extensionIri("first"), m_first);
        result.insert("extensions", extensions);
    }
    return result;
}

std::vector<QJsonObject> AttemptStatements::end(CourseEnd how, const QDateTime &at)
{
    if (!m_open)
        return {};
    const QString ending = endingName(how);
    std::vector<QJsonObject> statements = leaveProblem(ending, at);
    const int length = int(m_course.problems.size());
    statements.push_back(statement("terminated", courseObject(),
                                   withFirst({{"completion", m_score == length},
                                              {"score", score(m_score, length)},
                                              {"duration", isoDuration(m_startedAt.msecsTo(at))},
                                              {"extensions", QJsonObject{{extensionIri("ending"), ending}}}}),
                                   at, false));
    m_open = false;
    return statements;
}

QJsonObject closingStatement(const QJsonObject &first, const QJsonObject &last, const QString &ending,
                             const QDateTime &at, const QUuid &id)
{
    // The course is the object of the attempt's first statement (attempted).
    QJsonObject result{{"completion", false}, {"extensions", QJsonObject{{extensionIri("ending"), ending}}}};
    const QDateTime started = parseTime(first.value("timestamp"));
    if (started.isValid() && started <= at)
        result.insert("duration", isoDuration(started.msecsTo(at)));
    QJsonObject context{{"registration", last.value("context").toObject().value("registration")},
                        {"platform", "zuvela"}};
    return {{"id", id.toString(QUuid::WithoutBraces)},
            {"actor", last.value("actor")},
            {"verb", verb("terminated")},
            {"object", first.value("object")},
            {"result", result},
            {"context", context},
            {"timestamp", timestamp(at)},
            {"version", "1.0.3"}};
}

bool closesAttempt(const QJsonObject &statement)
{
    return statement.value("verb").toObject().value("id").toString() ==
           QStringLiteral("http://adlnet.gov/expapi/verbs/terminated");
}

QByteArray recordLine(const QJsonObject &statement)
{
    return QJsonDocument(statement).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace zuvela
