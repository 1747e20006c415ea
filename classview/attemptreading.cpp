// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/attemptreading.h"

#include "record/statements.h"

#include "classview/classviewtext.h"
#include "classview/saturatingsum.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace zuvela {

namespace {

// More problems than any course file may hold would only be a damaged record.
constexpr int problemLimit = 1000;
// No screen reaches a million pixels (nor the plane a million units) from the origin.
constexpr double placeLimit = 1e6;
// The refused statements of a file listed one by one; the rest are counted.
constexpr int refusedListed = 5;

struct Names
{
    QString verbs = QStringLiteral("http://adlnet.gov/expapi/verbs/");
    QString courses = QString::fromUtf16(xapiBase) + QStringLiteral("course/");
    QString problemsExtension = extensionIri(QStringLiteral("problems"));
    QString constant = extensionIri(QStringLiteral("constant"));
    QString xmin = extensionIri(QStringLiteral("xmin"));
    QString xmax = extensionIri(QStringLiteral("xmax"));
    QString kind = extensionIri(QStringLiteral("kind"));
    QString mistake = extensionIri(QStringLiteral("mistake"));
    QString pixel = extensionIri(QStringLiteral("pixel"));
    QString point = extensionIri(QStringLiteral("point"));
    QString miss = extensionIri(QStringLiteral("miss"));
    QString ending = extensionIri(QStringLiteral("ending"));
};
const Names &names()
{
    // Built at the first call, not at program start, and shared by all later ones.
    static const Names n;
    return n;
}

// "PT1H2M3.45S", the form the record writes (any part left out, not all),
// in milliseconds to the nearest, a half up; nothing for any other form. Read
// as decimals, digit by digit: a part past a day is held just past it, so
// that a time of any length is told too long and none wraps.
std::optional<qint64> durationMs(const QString &text)
{
    static const QRegularExpression iso(
        QStringLiteral(R"(^PT(?:([0-9]+)H)?(?:([0-9]+)M)?(?:([0-9]+)(?:\.([0-9]+))?S)?$)"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch() || text.size() == 2)
        return std::nullopt;
    const auto part = [&](int group, qint64 unitMs) {
        qint64 units = 0;
        for (QChar digit : m.capturedView(group)) {
            units = units * 10 + (digit.unicode() - u'0');
            if (units * unitMs > longestProblemMs)
                return longestProblemMs + 1;
        }
        return units * unitMs;
    };
    const QStringView fraction = m.capturedView(4);
    qint64 fractionMs = 0;
    for (qsizetype i = 0; i < 3; ++i)
        fractionMs = fractionMs * 10 + (i < fraction.size() ? fraction[i].unicode() - u'0' : 0);
    if (fraction.size() > 3 && fraction[3] >= u'5')
        ++fractionMs;
    return part(1, 3'600'000) + part(2, 60'000) + part(3, 1000) + fractionMs;
}

QDateTime timeOf(const QJsonObject &statement)
{
    // A missing or unreadable timestamp gives an invalid QDateTime, not a fault.
    return QDateTime::fromString(statement.value(QLatin1String("timestamp")).toString(), Qt::ISODateWithMs);
}

QString verbOf(const QJsonObject &statement)
{
    const QString id = statement.value(QLatin1String("verb")).toObject().value(QLatin1String("id")).toString();
    // A verb from elsewhere becomes an empty text, which matches none of the verbs compared below.
    return id.startsWith(names().verbs) ? id.mid(names().verbs.size()) : QString();
}

// The first text of a language map, Japanese preferred.
QString languageText(const QJsonValue &map)
{
    // Anything but an object reads as an empty one, so a missing map ends as an empty text.
    const QJsonObject texts = map.toObject();
    if (texts.contains(QLatin1String("ja")))
        return texts.value(QLatin1String("ja")).toString();
    return texts.isEmpty() ? QString() : texts.begin().value().toString();
}

// The problem's number in `iri` = ".../course/KEY/problem/N"; 0 for an IRI
// of no problem of the course, -1 for a number that is none.
int problemNumber(const QString &iri, const QString &courseIri)
{
    static const QString infix = QStringLiteral("/problem/");
    if (!iri.startsWith(courseIri) || QStringView(iri).mid(courseIri.size(), infix.size()) != infix)
        return 0;
    bool ok = false;
    const int n = QStringView(iri).mid(courseIri.size() + infix.size()).toInt(&ok);
    return ok && n > 0 ? n : -1;
}

// The coordinates x and y of `place`, each a number within placeLimit.
std::optional<std::pair<double, double>> coordinates(const QJsonValue &place)
{
    const QJsonObject xy = place.toObject();
    const double x = xy.value(QLatin1String("x")).toDouble(NAN), y = xy.value(QLatin1String("y")).toDouble(NAN);
    if (!(std::abs(x) <= placeLimit) || !(std::abs(y) <= placeLimit))
        return std::nullopt;
    return std::pair(x, y);
}

// Where the click was, in client pixels: the record's pixel, else its plane
// point, else nothing known. A place that no window could have (not whole
// pixels, beyond any screen) sets `possible` false.
std::optional<QPoint> clickPixel(const QJsonObject &extensions, bool &possible)
{
    possible = true;
    if (const QJsonValue pixel = extensions.value(names().pixel); !pixel.isUndefined()) {
        const auto xy = coordinates(pixel);
        possible = xy && xy->first == std::trunc(xy->first) && xy->second == std::trunc(xy->second);
        return possible ? std::optional(QPoint(int(xy->first), int(xy->second))) : std::nullopt;
    }
    if (const QJsonValue point = extensions.value(names().point); !point.isUndefined()) {
        const auto xy = coordinates(point);
        possible = xy.has_value();
        return possible ? std::optional(QPoint(int(std::lround(540 + 20 * xy->first)),
                                               int(std::lround(300 - 20 * xy->second))))
                        : std::nullopt;
    }
    return std::nullopt;
}

// A problem as its statement's object defines it: a line unless it says otherwise.
RecordedProblem problemDefinition(const QJsonObject &definition)
{
    const QJsonObject line = definition.value(QLatin1String("extensions")).toObject();
    RecordedProblem problem;
    problem.constant = line.value(names().constant).toDouble(NAN);
    problem.xmin = line.value(names().xmin).toDouble(-13);
    problem.xmax = line.value(names().xmax).toDouble(13);
    problem.equation = languageText(definition.value(QLatin1String("name")));
    problem.interval = languageText(definition.value(QLatin1String("description")));
    if (line.value(names().kind).toString() == QLatin1String("inverse"))
        problem.kind = GraphKind::Inverse;
    if (line.value(extensionIri(QStringLiteral("task"))).toString() == QLatin1String("read"))
        problem.task = ProblemTask::Read;
    return problem;
}

// A score as the record gives one: whole points from 0 to the course's problems.
bool scoreFits(const QJsonValue &score, int problems)
{
    if (score.isUndefined())
        return true;
    const QJsonObject parts = score.toObject();
    const auto whole = [&](const char *name, int from, int to, bool needed) {
        const QJsonValue value = parts.value(QLatin1String(name));
        const double number = value.toDouble(NAN);
        return value.isUndefined() ? !needed : number == std::trunc(number) && number >= from && number <= to;
    };
    const double scaled = parts.value(QLatin1String("scaled")).toDouble(0);
    return whole("raw", 0, problems, true) && whole("min", 0, 0, false) && whole("max", problems, problems, false) &&
           scaled >= 0 && scaled <= 1;
}

// The attempt's first statement: attempted, with the course as its object.
QString startFault(const QJsonObject &first, AttemptRecord &record)
{
    const QJsonObject object = first.value(QLatin1String("object")).toObject();
    const QString id = object.value(QLatin1String("id")).toString();
    if (verbOf(first) != QLatin1String("attempted") || !id.startsWith(names().courses))
        return ClassViewText::tr("学習の記録ではありません（練習の始まりがありません）");
    record.courseKey = id.mid(names().courses.size());
    const QJsonObject definition = object.value(QLatin1String("definition")).toObject();
    const int count = definition.value(QLatin1String("extensions")).toObject().value(names().problemsExtension).toInt();
    if (record.courseKey.isEmpty() || record.courseKey.contains(u'/') || count < 1 || count > problemLimit)
        return ClassViewText::tr("学習の記録ではありません（コースが読めません）");
    record.courseTitle = languageText(definition.value(QLatin1String("name")));
    const QJsonObject actor = first.value(QLatin1String("actor")).toObject();
    record.name = actor.value(QLatin1String("name")).toString();
    record.login = actor.value(QLatin1String("account")).toObject().value(QLatin1String("name")).toString();
    if (record.login.isEmpty() && record.name.isEmpty())
        return ClassViewText::tr("学習の記録ではありません（だれの記録かわかりません）");
    record.registration = first.value(QLatin1String("context"))[QLatin1String("registration")].toString();
    record.started = timeOf(first);
    if (!record.started.isValid())
        return ClassViewText::tr("学習の記録ではありません（始まりの時刻が読めません）");
    record.problems.resize(std::size_t(count));
    record.problemNames.resize(std::size_t(count));
    record.definitions.resize(std::size_t(count));
    return {};
}

// Reads the statements after the first into `record`.
class StatementReader
{
public:
    // The course IRI is built from the record's key, so startFault must have filled the record
    // first. The record is held by reference and has to stay in place while statements are read.
    explicit StatementReader(AttemptRecord &record)
        : m_record(record), m_courseIri(names().courses + record.courseKey)
    {
    }

    /// Counts `statement` in; why it cannot be true when it is left out.
    QString read(const QJsonObject &statement)
    {
        const QDateTime at = timeOf(statement);
        if (!at.isValid())
            return ClassViewText::tr("時刻が読めません");
        if (at < m_record.started)
            return ClassViewText::tr("時刻が練習の始まりより前です");
        const QJsonObject result = statement.value(QLatin1String("result")).toObject();
        if (!scoreFits(result.value(QLatin1String("score")), int(m_record.problems.size())))
            return ClassViewText::tr("点数がありえない値です");
        const QString verb = verbOf(statement);
        if (verb == QLatin1String("terminated")) {
            m_record.closed = true;
            m_record.ending = result.value(QLatin1String("extensions")).toObject().value(names().ending).toString();
            return {};
        }
        const QJsonObject object = statement.value(QLatin1String("object")).toObject();
        const int number = problemNumber(object.value(QLatin1String("id")).toString(), m_courseIri);
        if (number == 0)
            return {};
        if (number < 0 || number > int(m_record.problems.size()))
            return ClassViewText::tr("問題の番号がコースにありません");
        const QJsonObject definition = object.value(QLatin1String("definition")).toObject();
        if (verb == QLatin1String("answered"))
            return click(number, at, definition, result);
        if (verb == QLatin1String("passed") || verb == QLatin1String("failed"))
            return end(number, at, definition, result, verb == QLatin1String("passed"));
        return {};
    }

    // A problem still open when the record stops was timed by no statement:
    // from the end of the one before (or the start) to its last click, if
    // that is a problem's time at all.
    void finish()
    {
        for (const auto &[number, since] : m_openSince) {
            ProblemResult &problem = m_record.problems[std::size_t(number - 1)];
            const QDateTime from = since.isValid() ? since : m_record.started;
            const qint64 shown = from.msecsTo(m_lastClick[number]);
            if (shown >= 0 && shown <= longestProblemMs)
                problem.milliseconds = saturatingSum(problem.milliseconds, shown, timeCeilingMs);
            if (m_record.closed)
                problem.state = ProblemState::Left;
        }
    }

private:
    QString click(int number, const QDateTime &at, const QJsonObject &definition, const QJsonObject &result)
    {
        const bool counted = result.value(QLatin1String("success")).toBool();
        bool possible = true;
        const std::optional<QPoint> pixel =
            counted ? std::nullopt : clickPixel(result.value(QLatin1String("extensions")).toObject(), possible);
        if (!possible)
            return ClassViewText::tr("クリックの位置がありえない値です");
        ProblemResult &problem = m_record.problems[std::size_t(number - 1)];
        nameProblem(number, definition);
        if (problem.state == ProblemState::NotReached) {
            problem.state = ProblemState::InProgress;
            m_openSince[number] = m_boundary;
        }
        m_lastClick[number] = at;
        const QJsonObject extensions = result.value(QLatin1String("extensions")).toObject();
        if (const std::optional<QPoint> place = counted ? clickPixel(extensions, possible) : pixel)
            m_record.clicks.push_back({number, *place, counted, extensions.value(names().miss).toString()});
        if (!counted)
            countMiss(problem.misses, definition, pixel, result);
        return {};
    }

    QString end(int number, const QDateTime &at, const QJsonObject &definition, const QJsonObject &result, bool passed)
    {
        const std::optional<qint64> shown = durationMs(result.value(QLatin1String("duration")).toString());
        if (!shown)
            return ClassViewText::tr("かかった時間が読めません");
        if (*shown > longestProblemMs)
            return ClassViewText::tr("かかった時間が 1 日を超えています");
        // A copy made by another tool may round to the second.
        if (*shown > m_record.started.msecsTo(at) + 1000)
            return ClassViewText::tr("かかった時間が練習の始まりからの時間より長くなっています");
        ProblemResult &problem = m_record.problems[std::size_t(number - 1)];
        nameProblem(number, definition);
        problem.state = passed || problem.state == ProblemState::Solved ? ProblemState::Solved : ProblemState::Left;
        problem.milliseconds = saturatingSum(problem.milliseconds, *shown, timeCeilingMs);
        m_openSince.erase(number);
        m_lastClick.erase(number);
        m_boundary = at;
        return {};
    }

    void nameProblem(int number, const QJsonObject &definition)
    {
        if (std::optional<RecordedProblem> &defined = m_record.definitions[std::size_t(number - 1)]; !defined)
            defined = problemDefinition(definition);
        QString &name = m_record.problemNames[std::size_t(number - 1)];
        if (!name.isEmpty())
            return;
        name = languageText(definition.value(QLatin1String("name")));
        const QString interval = languageText(definition.value(QLatin1String("description")));
        if (!interval.isEmpty())
            name += QStringLiteral("　") + interval;
    }

    static void countMiss(MissCounts &misses, const QJsonObject &definition, const std::optional<QPoint> &pixel,
                          const QJsonObject &result)
    {
        // A click on the line but too near the point before is no mistake.
        if (result.value(QLatin1String("extensions"))[names().miss].toString() == missName(ClickMiss::TooNear)) {
            misses.tooNear = saturatingSum(misses.tooNear, 1);
            return;
        }
        misses.total = saturatingSum(misses.total, 1);
        // A wrong constant read off a graph names its mistake itself.
        const QJsonValue mistake = result.value(QLatin1String("extensions"))[names().mistake];
        if (const std::optional<Misconception> kind = misconceptionOfReading(mistake.toString()); kind && !pixel) {
            int &count = misses.byKind[std::size_t(*kind)];
            count = saturatingSum(count, 1);
            return;
        }
        const QJsonObject line = definition.value(QLatin1String("extensions")).toObject();
        const QJsonValue a = line.value(names().constant);
        if (!a.isDouble() || !pixel)
            return;
        // A problem of y = a/x says so; any other is a line.
        const GraphKind graphKind = line.value(names().kind).toString() == QLatin1String("inverse")
                                        ? GraphKind::Inverse
                                        : GraphKind::Proportion;
        for (Misconception kind :
             misconceptionsOf(*pixel, Graph{graphKind, a.toDouble()}, line.value(names().xmin).toDouble(-13),
                              line.value(names().xmax).toDouble(13))) {
            int &count = misses.byKind[std::size_t(kind)];
            count = saturatingSum(count, 1);
        }
    }

    AttemptRecord &m_record;
    QString m_courseIri;
    QDateTime m_boundary; // when the last problem ended; invalid: the attempt's start
    std::map<int, QDateTime> m_openSince, m_lastClick;
};

// The whole lines of `content`: each ends with a newline; what follows the
// last newline is still being written.
template<typename Each>
bool forEachLine(const QByteArray &content, Each each)
{
    qsizetype from = 0;
    int number = 0;
    for (qsizetype end; (end = content.indexOf('\n', from)) >= 0; from = end + 1)
        if (!each(++number, QByteArrayView(content).sliced(from, end - from)))
            return false;
    return true;
}

} // namespace

std::vector<std::pair<Misconception, int>> MissCounts::ranked() const
{
    std::vector<std::pair<Misconception, int>> kinds;
    for (int i = 0; i < misconceptionCount; ++i)
        if (byKind[std::size_t(i)] > 0)
            kinds.emplace_back(Misconception(i), byKind[std::size_t(i)]);
    // Stable, so kinds with equal counts keep their enum order: counts of 1, 3 and 1 come out as
    // second, first, third.
    std::stable_sort(kinds.begin(), kinds.end(), [](const auto &x, const auto &y) { return x.second > y.second; });
    return kinds;
}

int MissCounts::unnamed() const
{
    int named = 0;
    for (int count : byKind)
        named = saturatingSum(named, count);
    return std::max(total - named, 0);
}

MissCounts &MissCounts::operator+=(const MissCounts &other)
{
    total = saturatingSum(total, other.total);
    tooNear = saturatingSum(tooNear, other.tooNear);
    for (std::size_t i = 0; i < byKind.size(); ++i)
        byKind[i] = saturatingSum(byKind[i], other.byKind[i]);
    return *this;
}

AttemptReading readAttempt(const QByteArray &content)
{
    AttemptRecord record;
    std::optional<StatementReader> reader;
    QString fault;
    std::vector<QString> refused;
    int refusedCount = 0;
    int lines = 0;
    std::map<QString, int> lineOfId; // a statement handed in twice counts once
    forEachLine(content, [&](int number, QByteArrayView line) {
        lines = number;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            fault = ClassViewText::tr("%1 行目が記録の文として読めません").arg(number);
            return false;
        }
        const QJsonObject statement = document.object();
        const QString id = statement.value(QLatin1String("id")).toString();
        if (const auto [seen, first] = lineOfId.try_emplace(id, number); !id.isEmpty() && !first) {
            if (++refusedCount <= refusedListed)
                refused.push_back(ClassViewText::tr("%1 行目は数えていません（%2 行目と同じ文です）")
                                      .arg(QString::number(number), QString::number(seen->second)));
            return true;
        }
        ++record.statements;
        if (!reader) {
            fault = startFault(statement, record);
            reader.emplace(record);
            return fault.isEmpty();
        }
        if (const QString why = reader->read(statement); !why.isEmpty() && ++refusedCount <= refusedListed)
            refused.push_back(ClassViewText::tr("%1 行目は数えていません（%2）").arg(QString::number(number), why));
        return true;
    });
    // A hand-in lands whole, its lines ended: a file that stops inside a line
    // was cut (a copy broken off, a full disk), and what it holds may be a
    // part of anything, so none of it is counted.
    if (fault.isEmpty() && !content.isEmpty() && !content.endsWith('\n'))
        fault = ClassViewText::tr("%1 行目の途中で切れています（%2 バイト目まで）")
                    .arg(QString::number(lines + 1), QString::number(content.size()));
    if (fault.isEmpty() && !reader)
        fault = ClassViewText::tr("空のファイルです");
    if (!fault.isEmpty())
        return {std::nullopt, fault, {}};
    reader->finish();
    if (refusedCount > refusedListed)
        refused.push_back(ClassViewText::tr("ほかに %1 行を数えていません").arg(refusedCount - refusedListed));
    return {std::move(record), {}, std::move(refused)};
}

std::vector<QByteArray> statementLines(const QByteArray &content)
{
    std::vector<QByteArray> lines;
    std::set<QString> ids;
    forEachLine(content, [&](int, QByteArrayView line) {
        const QString id = QJsonDocument::fromJson(line.toByteArray()).object().value(QLatin1String("id")).toString();
        if (!line.trimmed().isEmpty() && (id.isEmpty() || ids.insert(id).second))
            lines.push_back(line.toByteArray());
        return true;
    });
    return lines;
}

} // namespace zuvela
