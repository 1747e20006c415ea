// SPDX-License-Identifier: GPL-3.0-or-later
// The learning record's pure part: which statements a course's events make,
// what they say, how a click's miss is named, and how a left record is mended.

#include "coursefixture.h"
#include "plane/geometry.h"
#include "record/agent.h"
#include "record/repair.h"
#include "record/statements.h"
#include "testprogram.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace tst_statements {

using namespace zuvela;
using namespace zuvela::test;

namespace {

const QDateTime startTime =
    QDateTime::fromString(QStringLiteral("2026-12-16T09:00:00.000Z"), Qt::ISODateWithMs);

// Ids in the order they are asked for, so statements compare.
AttemptStatements::NewId countingIds()
{
    auto next = std::make_shared<int>(0);
    return [next] { return QUuid(quint32(++*next), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); };
}

PracticeCourse twoProblemCourse()
{
    PracticeCourse course;
    course.title = QStringLiteral("分数");
    course.points = 1;
    course.problems = {intervalProblem(0.5, QStringLiteral("1/2"), 0, 6), wholePlaneProblem(2, QStringLiteral("2"))};
    return course;
}

QString verbOf(const QJsonObject &statement)
{
    return statement.value("verb").toObject().value("id").toString().section(u'/', -1);
}

QString endingOf(const QJsonObject &statement)
{
    return statement.value("result")
        .toObject()
        .value("extensions")
        .toObject()
        .value(extensionIri("ending"))
        .toString();
}

/// Plays `events`, one a second: "start" (the built-in course), "start file"
/// (twoProblemCourse), "show N", "hit" (a counted point), "near" (on the line,
/// not counted), "miss", "solve", "end HOW" with HOW as endingName gives it.
std::vector<QJsonObject> play(const QStringList &events)
{
    AttemptStatements attempt(agent("Hanako", "hanako", "pc01"), countingIds());
    std::vector<QJsonObject> out;
    QDateTime at = startTime;
    int counted = 0;
    const auto add = [&](const std::vector<QJsonObject> &statements) {
        out.insert(out.end(), statements.begin(), statements.end());
    };
    for (const QString &event : events) {
        const QString verb = event.section(u' ', 0, 0), argument = event.section(u' ', 1);
        if (verb == "start") {
            counted = 0;
            out.push_back(attempt.start(
                recordedCourse(argument == "file" ? std::optional(twoProblemCourse()) : std::nullopt), at));
        } else if (verb == "show") {
            counted = 0;
            add(attempt.show(argument.toInt(), at));
        } else if (verb == "hit" || verb == "near" || verb == "miss") {
            counted += verb == "hit";
            const QJsonObject answered =
                attempt.click({QPoint(600, 300), verb != "miss", verb == "hit", counted}, at);
            if (!answered.isEmpty())
                out.push_back(answered);
        } else if (verb == "solve") {
            add(attempt.solve(at));
        } else if (verb == "end") {
            for (CourseEnd how : {CourseEnd::Stopped, CourseEnd::Quit, CourseEnd::WindowClosed,
                                  CourseEnd::OtherCourse, CourseEnd::Restarted})
                if (endingName(how) == argument)
                    add(attempt.end(how, at));
        }
        at = at.addSecs(1);
    }
    return out;
}

QByteArray lines(const std::vector<QJsonObject> &statements)
{
    QByteArray bytes;
    for (const QJsonObject &s : statements)
        bytes += recordLine(s);
    return bytes;
}

} // namespace

class TestStatements : public QObject
{
    Q_OBJECT

private slots:
    void verbsOfEvents_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("verbs");
        QTest::addColumn<QString>("lastEnding");
        QTest::newRow("problem solved with five points")
            << QStringList{"start", "show 1", "hit", "hit", "hit", "hit", "hit", "solve"}
            << "attempted answered answered answered answered answered passed"
            << "";
        QTest::newRow("problem left unsolved with やめる")
            << QStringList{"start", "show 1", "miss", "end stopped"} << "attempted answered failed terminated"
            << "stopped";
        QTest::newRow("solved problem left with 次の問題 fails nothing")
            << QStringList{"start file", "show 1", "hit", "solve", "show 2", "end quit"}
            << "attempted answered passed failed terminated"
            << "quit";
        QTest::newRow("unsolved problem left for the next one")
            << QStringList{"start", "show 1", "near", "show 2"} << "attempted answered failed"
            << "next";
        QTest::newRow("last problem solved completes the course")
            << QStringList{"start file", "show 1", "hit",   "solve",
                           "show 2",     "hit",    "solve", "end window-closed"}
            << "attempted answered passed answered passed completed terminated"
            << "window-closed";
        QTest::newRow("a solved problem scores once")
            << QStringList{"start file", "show 1", "hit", "solve", "solve"} << "attempted answered passed"
            << "";
        QTest::newRow("events without a running course make nothing")
            << QStringList{"show 1", "hit", "solve", "end stopped"} << ""
            << "";
        QTest::newRow("a course ends once")
            << QStringList{"start", "end other-course", "end stopped"} << "attempted terminated"
            << "other-course";
        QTest::newRow("a problem the course lacks is not shown")
            << QStringList{"start file", "show 3", "hit", "end restarted"} << "attempted terminated"
            << "restarted";
    }
    void verbsOfEvents()
    {
        QFETCH(QStringList, events);
        QFETCH(QString, verbs);
        QFETCH(QString, lastEnding);
        const std::vector<QJsonObject> statements = play(events);
        QStringList got;
        for (const QJsonObject &s : statements)
            got << verbOf(s);
        QCOMPARE(got.join(u' '), verbs);
        if (!statements.empty())
            QCOMPARE(endingOf(statements.back()), lastEnding);
    }

    // One attempt: one registration, the course as the parent of every problem
    // statement, ids that differ, times as given.
    void statementsOfOneAttempt()
    {
        const std::vector<QJsonObject> s =
            play({"start file", "show 1", "miss", "hit", "solve", "end stopped"});
        QCOMPARE(s.size(), 5u);
        const QString registration = s[0].value("context").toObject().value("registration").toString();
        const QString course = courseIri(recordedCourse(twoProblemCourse()).key);
        QSet<QString> ids;
        for (const QJsonObject &statement : s) {
            const QJsonObject context = statement.value("context").toObject();
            QCOMPARE(context.value("registration").toString(), registration);
            QCOMPARE(statement.value("actor").toObject().value("account").toObject().value("name"), "hanako");
            QCOMPARE(statement.value("version").toString(), "1.0.3");
            ids.insert(statement.value("id").toString());
            const QString object = statement.value("object").toObject().value("id").toString();
            if (object == course)
                QVERIFY(!context.contains("contextActivities"));
            else
                QCOMPARE(context.value("contextActivities")["parent"][0]["id"].toString(), course);
        }
        QCOMPARE(ids.size(), 5);
        QVERIFY(!ids.contains(registration));
        QCOMPARE(s[1].value("object")["id"].toString(), course + "/problem/1");
        QCOMPARE(s[1].value("object")["definition"]["description"]["und"].toString(), "0 ≦ x ≦ 6");
        QCOMPARE(s[3].value("timestamp").toString(), "2026-12-16T09:00:04.000Z");
        QCOMPARE(s[3].value("result")["duration"].toString(), "PT3S"); // shown at 1 s, solved at 4 s
        QCOMPARE(s[4].value("result")["duration"].toString(), "PT5S");
        QCOMPARE(s[4].value("result")["score"]["raw"].toInt(), 1);
        QCOMPARE(s[4].value("result")["score"]["max"].toInt(), 2);
        QCOMPARE(s[4].value("result")["completion"].toBool(), false);
    }

    void answeredClick_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<bool>("onGraph");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<QString>("miss");
        // y = 1/2 x over 0 ≦ x ≦ 6: column 580 is x = 2, column 700 is x = 8.
        const int row580 = int(rowAt(0.5, 580)), row700 = int(rowAt(0.5, 700));
        QTest::newRow("counted point") << QPoint(580, row580) << true << true << "";
        QTest::newRow("too near a counted point") << QPoint(580, row580) << true << false << "too-near";
        QTest::newRow("off the line within the interval")
            << QPoint(580, row580 - 20) << false << false << "off-line";
        QTest::newRow("on the line beyond the interval")
            << QPoint(700, row700) << false << false << "outside-interval";
        QTest::newRow("3 rows off the line beyond it")
            << QPoint(700, row700 + 3) << false << false << "outside-interval";
        QTest::newRow("off the line beyond the interval")
            << QPoint(700, row700 + 4) << false << false << "off-line";
        QTest::newRow("left of the plane") << QPoint(-5000, 300) << false << false << "off-line";
    }
    void answeredClick()
    {
        QFETCH(QPoint, pixel);
        QFETCH(bool, onGraph);
        QFETCH(bool, counted);
        QFETCH(QString, miss);
        AttemptStatements attempt(agent("a", "a", "h"), countingIds());
        attempt.start(recordedCourse(twoProblemCourse()), startTime);
        attempt.show(1, startTime);
        const QJsonObject answered = attempt.click({pixel, onGraph, counted, 2}, startTime);
        const QJsonObject result = answered.value("result").toObject();
        const QJsonObject extensions = result.value("extensions").toObject();
        QCOMPARE(result.value("success").toBool(), miss.isEmpty());
        QCOMPARE(extensions.value(extensionIri("miss")).toString(), miss);
        QCOMPARE(extensions.value(extensionIri("counted")).toInt(), 2);
        QCOMPARE(extensions.value(extensionIri("point"))["x"].toDouble(), double(planeX(pixel.x())));
        QCOMPARE(extensions.value(extensionIri("point"))["y"].toDouble(), double(planeY(pixel.y())));
        QCOMPARE(extensions.value(extensionIri("pixel"))["y"].toInt(), pixel.y());
    }

    void isoDuration_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << "PT0S";
        QTest::newRow("under a hundredth") << qint64(9) << "PT0S";
        QTest::newRow("hundredths") << qint64(50) << "PT0.05S";
        QTest::newRow("tenths") << qint64(500) << "PT0.5S";
        QTest::newRow("seconds and hundredths") << qint64(1234) << "PT1.23S";
        QTest::newRow("a minute and a second") << qint64(61000) << "PT1M1S";
        QTest::newRow("an hour") << qint64(3600000) << "PT1H0M0S";
        QTest::newRow("all parts") << qint64(3723450) << "PT1H2M3.45S";
        QTest::newRow("a clock set back") << qint64(-2000) << "PT0S";
    }
    void isoDuration()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(zuvela::isoDuration(milliseconds), text);
    }

    void agentName_data()
    {
        QTest::addColumn<QByteArray>("gecos");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("name");
        QTest::newRow("full name and rooms") << QByteArray("Hanako Yamada,,,") << "hanako"
                                             << "Hanako Yamada";
        QTest::newRow("Japanese name") << QByteArray("山田 花子,3-1") << "hanako"
                                       << "山田 花子";
        QTest::newRow("no GECOS") << QByteArray() << "taro"
                                  << "taro";
        QTest::newRow("only commas") << QByteArray(",,,") << "taro"
                                     << "taro";
        QTest::newRow("ampersand for the login") << QByteArray("& Smith") << "john"
                                                 << "John Smith";
    }
    void agentName()
    {
        QFETCH(QByteArray, gecos);
        QFETCH(QString, login);
        QFETCH(QString, name);
        QCOMPARE(zuvela::agentName(gecos, login), name);
    }

    void agentHomePage_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("homePage");
        QTest::newRow("host name") << "pc01"
                                   << "file://pc01/";
        QTest::newRow("no host name") << ""
                                      << "file://localhost/";
        QTest::newRow("not a host name") << "bad host/x"
                                         << "file://localhost/";
    }
    void agentHomePage()
    {
        QFETCH(QString, host);
        QFETCH(QString, homePage);
        const QJsonObject a = agent("n", "login", host);
        QCOMPARE(a.value("account")["homePage"].toString(), homePage);
        QCOMPARE(a.value("account")["name"].toString(), "login");
    }

    // A course's identity is its content: the same course read twice is one
    // activity, a changed constant another.
    void courseKeys()
    {
        QCOMPARE(recordedCourse(std::nullopt).key, "builtin");
        QCOMPARE(recordedCourse(std::nullopt).problems.size(), 15u);
        const QString key = recordedCourse(twoProblemCourse()).key;
        QCOMPARE(key.size(), 64);
        QCOMPARE(recordedCourse(twoProblemCourse()).key, key);
        PracticeCourse changed = twoProblemCourse();
        changed.problems[1].constantText = QStringLiteral("3");
        QVERIFY(recordedCourse(changed).key != key);
    }

    void planRepair_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("action");
        QTest::addColumn<qint64>("keepBytes");
        QTest::addColumn<QString>("ending");
        const std::vector<QJsonObject> s = play({"start", "show 1", "hit", "end stopped"});
        QCOMPARE(s.size(), 4u);
        const QByteArray started = lines({s[0], s[1], s[2]});
        const QByteArray closing = recordLine(s[3]);
        const auto keep = int(RepairPlan::Action::Keep), close = int(RepairPlan::Action::Close);
        const auto remove = int(RepairPlan::Action::Remove);
        QTest::newRow("closed record") << started + closing << keep << qint64(0) << "";
        QTest::newRow("last line cut")
            << started + closing.left(40) << close << qint64(started.size()) << "killed";
        QTest::newRow("whole lines, not closed")
            << started << close << qint64(started.size()) << "interrupted";
        QTest::newRow("closed, then a cut line")
            << started + closing + closing.left(9) << close << qint64(started.size() + closing.size()) << "";
        QTest::newRow("empty file") << QByteArray() << remove << qint64(0) << "";
        QTest::newRow("only a cut line") << started.left(30) << remove << qint64(0) << "";
        QTest::newRow("not a record") << QByteArray("some notes\nmore\n") << keep << qint64(0) << "";
    }
    void planRepair()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, action);
        QFETCH(qint64, keepBytes);
        QFETCH(QString, ending);
        const RepairPlan plan = zuvela::planRepair(content, content, content.size());
        QCOMPARE(int(plan.action), action);
        if (plan.action == RepairPlan::Action::Close) {
            QCOMPARE(plan.keepBytes, keepBytes);
            QCOMPARE(plan.ending, ending);
        }
    }

    // A file longer than what the repair reads of it: its head and its tail.
    void planRepairOfLongRecord()
    {
        QStringList events{"start", "show 1"};
        for (int i = 0; i < 200; ++i)
            events << "near";
        const QByteArray content = lines(play(events));
        const QByteArray cut = content.left(content.size() - 25);
        const RepairPlan plan = zuvela::planRepair(cut.left(4096), cut.right(4096), cut.size());
        QCOMPARE(plan.action, RepairPlan::Action::Close);
        QCOMPARE(plan.keepBytes, qint64(cut.lastIndexOf('\n') + 1));
        QCOMPARE(verbOf(plan.first), "attempted");
        QCOMPARE(verbOf(plan.last), "answered");
    }

    // The closing statement belongs to the attempt: its registration, its
    // course, the time from its start.
    void closingStatementOfLeftAttempt()
    {
        const std::vector<QJsonObject> s = play({"start", "show 1", "miss"});
        const QDateTime at = startTime.addSecs(90);
        const QJsonObject closing = closingStatement(s.front(), s.back(), "killed", at, QUuid::createUuid());
        QVERIFY(closesAttempt(closing));
        QCOMPARE(closing.value("object")["id"].toString(), courseIri("builtin"));
        QCOMPARE(closing.value("context")["registration"], s.front().value("context")["registration"]);
        QCOMPARE(closing.value("actor"), s.front().value("actor"));
        QCOMPARE(closing.value("result")["duration"].toString(), "PT1M30S");
        QCOMPARE(endingOf(closing), "killed");
        QCOMPARE(closing.value("timestamp").toString(), "2026-12-16T09:01:30.000Z");
    }
};

} // namespace tst_statements

ZUVELA_QTEST_GUILESS_MAIN(tst_statements, TestStatements)
#include "tst_statements.moc"
