// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/attemptreading.h"

#include "record/statements.h"

#include "classview/classviewtext.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace zuvela {

namespace {

// More problems than any course file may hold would only be a damaged record.
constexpr int problemLimit = 1000;

// The full IRIs that the statements' verbs, courses and extra fields are looked up by. They are
// built once because each statement needs several of them.
struct Names
{
    QString verbs = QStringLiteral("http://adlnet.gov/expapi/verbs/");
    QString courses = QString::fromUtf16(xapiBase) + QStringLiteral("course/");
    QString problemsExtension = extensionIri(QStringLiteral("problems"));
    QString constant = extensionIri(QStringLiteral("constant"));
    QString xmin = extensionIri(QStringLiteral("xmin"));
    QString xmax = extensionIri(QStringLiteral("xmax"));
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

// "PT1H2M3.45S" in milliseconds; 0 for anything else.
qint64 durationMs(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral(R"(^PT(?:(\d+)H)?(?:(\d+)M)?(?:(\d+(?:\.\d+)?)S)?$)"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch())
        return 0;
    // A part that is absent captures an empty text, which converts to 0. "PT1H2M3.45S" gives 3600
    // + 120 + 3.45 = 3723.45 seconds, so 3,723,450 ms.
    const double seconds = m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble();
    // Rounded, not cut off, as a decimal fraction of a second may have no exact double. A number
    // too long for a double becomes infinite and counts as 0.
    return std::isfinite(seconds) ? qint64(std::llround(seconds * 1000)) : 0;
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

// The problem's number in `iri` = ".../course/KEY/problem/N", or 0.
int problemNumber(const QString &iri, const QString &courseIri)
{
    static const QString infix = QStringLiteral("/problem/");
    // The infix must follow the course at once: for course "a", the IRI of problem 3 in course
    // "ab" also starts with the course's IRI, but goes on with "b/problem/" and is refused.
    if (!iri.startsWith(courseIri) || QStringView(iri).mid(courseIri.size(), infix.size()) != infix)
        return 0;
    bool ok = false;
    const int n = QStringView(iri).mid(courseIri.size() + infix.size()).toInt(&ok);
    // Text after the number, or no number, makes the conversion fail. A negative number does pass
    // here; the caller's range check drops it.
    return ok ? n : 0;
}

// Where the click was, in client pixels: the record's pixel, else its plane point.
std::optional<QPoint> clickPixel(const QJsonObject &extensions)
{
    const QJsonObject pixel = extensions.value(names().pixel).toObject();
    if (pixel.value(QLatin1String("x")).isDouble() && pixel.value(QLatin1String("y")).isDouble())
        return QPoint(pixel.value(QLatin1String("x")).toInt(), pixel.value(QLatin1String("y")).toInt());
    const QJsonObject point = extensions.value(names().point).toObject();
    // NAN stands in for a coordinate that is missing or no number, so the finiteness test below
    // catches it.
    const double x = point.value(QLatin1String("x")).toDouble(NAN), y = point.value(QLatin1String("y")).toDouble(NAN);
    // The bound keeps the conversion to int in range: 540 + 20 * 1e6 is 20,000,540.
    if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > 1e6 || std::abs(y) > 1e6)
        return std::nullopt;
    // The plane's origin is at pixel (540, 300), with 20 pixels to a unit and y growing downwards:
    // the point (10.5, -2) becomes (750, 340).
    return QPoint(int(std::lround(540 + 20 * x)), int(std::lround(300 - 20 * y)));
}

// The attempt's first statement: attempted, with the course as its object.
QString startFault(const QJsonObject &first, AttemptRecord &record)
{
    // Returns an empty text when all is well. The record is filled along the way, so after a fault
    // it is only partly set and the caller must drop it.
    const QJsonObject object = first.value(QLatin1String("object")).toObject();
    const QString id = object.value(QLatin1String("id")).toString();
    if (verbOf(first) != QLatin1String("attempted") || !id.startsWith(names().courses))
        return ClassViewText::tr("学習の記録ではありません（練習の始まりがありません）");
    record.courseKey = id.mid(names().courses.size());
    const QJsonObject definition = object.value(QLatin1String("definition")).toObject();
    const int count = definition.value(QLatin1String("extensions")).toObject().value(names().problemsExtension).toInt();
    // A missing count reads as 0 and is refused here. The upper limit also bounds the resizing
    // below, whose size comes straight from the file.
    if (record.courseKey.isEmpty() || record.courseKey.contains(u'/') || count < 1 || count > problemLimit)
        return ClassViewText::tr("学習の記録ではありません（コースが読めません）");
    record.courseTitle = languageText(definition.value(QLatin1String("name")));
    const QJsonObject actor = first.value(QLatin1String("actor")).toObject();
    record.name = actor.value(QLatin1String("name")).toString();
    record.login = actor.value(QLatin1String("account")).toObject().value(QLatin1String("name")).toString();
    if (record.login.isEmpty() && record.name.isEmpty())
        return ClassViewText::tr("学習の記録ではありません（だれの記録かわかりません）");
    record.started = timeOf(first);
    // Both lists have one entry for each problem of the course, reached or not; problem N is at
    // index N - 1.
    record.problems.resize(std::size_t(count));
    record.problemNames.resize(std::size_t(count));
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

    // Statements must come in file order, as the times of open problems rest on what was read
    // before. Verbs other than those tested here change nothing.
    void read(const QJsonObject &statement, const QString &timestamp)
    {
        const QString verb = verbOf(statement);
        if (verb == QLatin1String("terminated")) {
            m_record.closed = true;
            m_record.ending = statement.value(QLatin1String("result"))
                                  .toObject()
                                  .value(QLatin1String("extensions"))
                                  .toObject()
                                  .value(names().ending)
                                  .toString();
            return;
        }
        const QJsonObject object = statement.value(QLatin1String("object")).toObject();
        const int number = problemNumber(object.value(QLatin1String("id")).toString(), m_courseIri);
        // Drops 0, which means no problem of this course, and numbers that would index past the
        // lists.
        if (number < 1 || number > int(m_record.problems.size()))
            return;
        ProblemResult &problem = m_record.problems[std::size_t(number - 1)];
        const QJsonObject result = statement.value(QLatin1String("result")).toObject();
        const QJsonObject definition = object.value(QLatin1String("definition")).toObject();
        if (verb == QLatin1String("answered")) {
            nameProblem(number, definition);
            // The first click opens the problem, timed from the end of the one before it. Clicks
            // on a problem already solved or left do not open it again.
            if (problem.state == ProblemState::NotReached) {
                problem.state = ProblemState::InProgress;
                m_openSince[number] = m_boundary;
            }
            m_lastClick[number] = timestamp;
            // An answer with no success value counts as a miss.
            if (!result.value(QLatin1String("success")).toBool())
                countMiss(problem.misses, definition, result.value(QLatin1String("extensions")).toObject());
        } else if (verb == QLatin1String("passed") || verb == QLatin1String("failed")) {
            nameProblem(number, definition);
            // Once solved, a problem stays solved, even if a later visit to it fails.
            problem.state = verb == QLatin1String("passed") ? ProblemState::Solved
                            : problem.state == ProblemState::Solved ? ProblemState::Solved
                                                                    : ProblemState::Left;
            // Added, not set: two visits of 30 and 12 seconds make 42.
            problem.milliseconds += durationMs(result.value(QLatin1String("duration")).toString());
            m_openSince.erase(number);
            m_lastClick.erase(number);
            m_boundary = timestamp;
        }
    }

    // A problem still open when the record stops was timed by no statement:
    // from the end of the one before (or the start) to its last click.
    void finish(const QString &startTimestamp)
    {
        // Each number here has a last click too, since read sets both on an answer and erases both
        // at the problem's end. With the last problem ended at 09:02:00 and the last click at
        // 09:02:45, 45,000 ms are added.
        for (const auto &[number, since] : m_openSince) {
            ProblemResult &problem = m_record.problems[std::size_t(number - 1)];
            const QDateTime from = QDateTime::fromString(since.isEmpty() ? startTimestamp : since, Qt::ISODateWithMs);
            const QDateTime to = QDateTime::fromString(m_lastClick[number], Qt::ISODateWithMs);
            // If the clock was set back in between, no time is added rather than a negative one.
            if (from.isValid() && to.isValid() && from <= to)
                problem.milliseconds += from.msecsTo(to);
            // Without a terminated statement the attempt may still be going on, so the problem
            // stays in progress.
            if (m_record.closed)
                problem.state = ProblemState::Left;
        }
    }

private:
    // The first name found is kept; while it is empty, later statements may still supply it.
    void nameProblem(int number, const QJsonObject &definition)
    {
        QString &name = m_record.problemNames[std::size_t(number - 1)];
        if (!name.isEmpty())
            return;
        name = languageText(definition.value(QLatin1String("name")));
        const QString interval = languageText(definition.value(QLatin1String("description")));
        if (!interval.isEmpty())
            name += QStringLiteral("　") + interval;
    }

    static void countMiss(MissCounts &misses, const QJsonObject &definition, const QJsonObject &extensions)
    {
        // Counted before the kind is looked for, so the total includes misses that cannot be
        // explained. It need not equal the sum of the kinds, as one miss may count under several
        // or none.
        ++misses.total;
        const QJsonObject line = definition.value(QLatin1String("extensions")).toObject();
        const QJsonValue a = line.value(names().constant);
        const std::optional<QPoint> pixel = clickPixel(extensions);
        if (!a.isDouble() || !pixel)
            return;
        // Ends missing from the record are taken as -13 and 13.
        for (Misconception kind : misconceptionsOf(*pixel, a.toDouble(), line.value(names().xmin).toDouble(-13),
                                                   line.value(names().xmax).toDouble(13)))
            ++misses.byKind[std::size_t(kind)];
    }

    AttemptRecord &m_record;
    QString m_courseIri;
    QString m_boundary; // when the last problem ended; empty: the attempt's start
    // By problem number, as timestamp text that finish parses; an empty start means the attempt's
    // own.
    std::map<int, QString> m_openSince, m_lastClick;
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

MissCounts &MissCounts::operator+=(const MissCounts &other)
{
    total += other.total;
    for (std::size_t i = 0; i < byKind.size(); ++i)
        byKind[i] += other.byKind[i];
    return *this;
}

// Walks the whole lines once: the first sets up the record through startFault, the others go to
// the StatementReader, and finish settles the problems left open. A single bad line rejects the
// entire file, and the result holds either a record or a fault text.
AttemptReading readAttempt(const QByteArray &content)
{
    AttemptRecord record;
    // Empty until the first statement has been read, which is also how the loop tells that
    // statement from the rest.
    std::optional<StatementReader> reader;
    QString fault, startTimestamp;
    forEachLine(content, [&](int number, QByteArrayView line) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
        // An empty line fails here as well, as does valid JSON that is no object.
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            fault = ClassViewText::tr("%1 行目が記録の文として読めません").arg(number);
            return false;
        }
        const QJsonObject statement = document.object();
        const QString timestamp = statement.value(QLatin1String("timestamp")).toString();
        if (!reader) {
            fault = startFault(statement, record);
            startTimestamp = timestamp;
            // Only after startFault, which fills the course key the reader needs. After a fault
            // the reader goes unused.
            reader.emplace(record);
            return fault.isEmpty();
        }
        reader->read(statement, timestamp);
        return true;
    });
    // No line was complete: either there is nothing at all, or only a first line without its
    // newline.
    if (fault.isEmpty() && !reader)
        fault = content.isEmpty() ? ClassViewText::tr("空のファイルです") : ClassViewText::tr("1 行目がまだ書き終わっていません");
    if (!fault.isEmpty())
        return {std::nullopt, fault};
    // Must precede the move below, since the reader writes into this record.
    reader->finish(startTimestamp);
    return {std::move(record), {}};
}

std::vector<QByteArray> statementLines(const QByteArray &content)
{
    std::vector<QByteArray> lines;
    forEachLine(content, [&](int, QByteArrayView line) {
        // Trimmed only for the test; the line itself is copied byte for byte, without being
        // parsed.
        if (!line.trimmed().isEmpty())
            lines.push_back(line.toByteArray());
        return true;
    });
    return lines;
}

} // namespace zuvela
