// SPDX-License-Identifier: GPL-3.0-or-later
// Every miss told once: the one mistake a click fits (the reciprocal line
// y = x/a being also the swapped x = a y, named once), the clicks too near
// the point before and the clicks on no known line counted apart, and the
// student's summary, the class table and its CSV telling the same counts
// and the same time.

#include "classview/attemptreading.h"
#include "classview/classexport.h"
#include "classview/classresults.h"
#include "classview/classtablemodel.h"
#include "coursefixture.h"
#include "practice/problems.h"
#include "record/attemptsummary.h"
#include "recordfixture.h"
#include "testprogram.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tst_missnames {

using namespace zuvela;
using namespace zuvela::test;

namespace {

const RecordedCourse line2 = fixtureCourse(QStringLiteral("f00d"), QStringLiteral("比例"), {{2}});
const QPoint reciprocalOf2(700, 220); // on y = x/2, which is x = 2y too
const QPoint strayOf2(440, 160);      // on no line a mistake of y = 2x draws

// The column whose header reads `title`; -1 when none does.
int columnTitled(const QAbstractItemModel &model, const QString &title)
{
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() == title)
            return column;
    return -1;
}

// The CSV's rows of fields from its row of column names on.
QList<QStringList> csvTable(const QByteArray &csv)
{
    QList<QStringList> rows;
    for (const QString &line : QString::fromUtf8(csv).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"))) {
        if (line.isEmpty())
            continue;
        QStringList fields = line.mid(1, line.size() - 2).split(QStringLiteral("\",\""));
        if (!rows.isEmpty() || fields.value(0) == QStringLiteral("名前"))
            rows << fields;
    }
    return rows;
}

QString csvField(const QList<QStringList> &table, int row, const QString &column)
{
    const qsizetype at = table.value(0).indexOf(column);
    return at < 0 ? QStringLiteral("(no column %1)").arg(column) : table.value(row).value(at);
}

StudentRow onlyStudent(const QByteArray &record)
{
    const ClassResults results = classResults({{QStringLiteral("hanako.jsonl"), readAttempt(record)}});
    if (results.courses.size() != 1 || results.courses[0].students.size() != 1)
        return {};
    return results.courses[0].students[0];
}

} // namespace

class TestMissNames : public QObject
{
    Q_OBJECT

private slots:
    void oneNamePerMiss_data();
    void oneNamePerMiss();
    void tooNearAndStrayCountedApart();
    void summaryTableAndCsvAgree();
};

void TestMissNames::oneNamePerMiss_data()
{
    QTest::addColumn<bool>("curve"); // y = a/x, else y = a x
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("xmin");
    QTest::addColumn<double>("xmax");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QString>("name"); // the one name, or "" for none

    const QString reciprocal = QStringLiteral("逆数との取り違え");
    // y = 2x: (8, 4) is on y = x/2, and (4, 8) swapped is on the line.
    QTest::newRow("y = 2x, on y = x/2 = x = 2y") << false << 2.0 << -13.0 << 13.0 << reciprocalOf2 << reciprocal;
    QTest::newRow("y = 2x, 3 rows off y = x/2") << false << 2.0 << -13.0 << 13.0 << QPoint(700, 223) << reciprocal;
    // Measured across, as on the swapped plane: off y = 2x by 3 columns.
    QTest::newRow("y = x/2, 3 columns off y = 2x") << false << 0.5 << -13.0 << 13.0 << QPoint(623, 140) << reciprocal;
    // y = -3x: (6, -2) is on y = -x/3.
    QTest::newRow("y = -3x, on y = -x/3") << false << -3.0 << -13.0 << 13.0 << QPoint(660, 340) << reciprocal;
    QTest::newRow("y = 2x, on y = -2x") << false << 2.0 << -13.0 << 13.0 << QPoint(580, 380)
                                        << QStringLiteral("符号の取り違え");
    QTest::newRow("y = 2x over 0..6, on it at x = -3")
        << false << 2.0 << 0.0 << 6.0 << QPoint(480, 420) << QStringLiteral("変域の外");
    QTest::newRow("y = 2x, a unit below (3, 6)") << false << 2.0 << -13.0 << 13.0 << QPoint(600, 200)
                                                 << QStringLiteral("1 目もりのずれ");
    // Two wrong lines meet there: which mistake it was cannot be told.
    QTest::newRow("y = x, on y = -x and a unit off") << false << 1.0 << -13.0 << 13.0 << QPoint(550, 310)
                                                     << QString();
    QTest::newRow("y = 2x, on no known line") << false << 2.0 << -13.0 << 13.0 << strayOf2 << QString();
    QTest::newRow("y = 2x, on the line: no miss") << false << 2.0 << -13.0 << 13.0 << QPoint(580, 220) << QString();
    QTest::newRow("y = 1x, y = x/1 is the line") << false << 1.0 << -13.0 << 13.0 << QPoint(640, 200) << QString();
    QTest::newRow("y = 6/x, on y = -6/x") << true << 6.0 << -13.0 << 13.0 << QPoint(580, 360)
                                          << QStringLiteral("符号の取り違え");
}

void TestMissNames::oneNamePerMiss()
{
    QFETCH(bool, curve);
    QFETCH(double, a);
    QFETCH(double, xmin);
    QFETCH(double, xmax);
    QFETCH(QPoint, pixel);
    QFETCH(QString, name);
    const std::vector<Misconception> kinds =
        misconceptionsOf(pixel, Graph{curve ? GraphKind::Inverse : GraphKind::Proportion, a}, xmin, xmax);
    QStringList names;
    for (Misconception kind : kinds)
        names << misconceptionName(kind);
    QCOMPARE(names.join(u'+'), name);
}

// A miss on y = x/2, one on no line, a click too near the point before: two
// misses, one named; the too near click no miss, but shown in its own column.
void TestMissNames::tooNearAndStrayCountedApart()
{
    const QByteArray record = AttemptScript(line2, "hanako", "山田 花子", lesson)
                                  .show(1).miss(reciprocalOf2).miss(strayOf2).hit().tooNear().hit().solve()
                                  .end(CourseEnd::Quit).bytes();
    const ClassResults results = classResults({{QStringLiteral("hanako.jsonl"), readAttempt(record)}});
    QCOMPARE(results.courses.size(), 1u);
    ClassTableModel model;
    model.setCourse(results.courses[0]);
    const auto cell = [&](const QString &title) {
        const int column = columnTitled(model, title);
        return column < 0 ? QStringLiteral("(no column %1)").arg(title) : model.index(0, column).data().toString();
    };
    QCOMPARE(cell(QStringLiteral("ミス")), QStringLiteral("2"));
    QCOMPARE(cell(QStringLiteral("ほかのミス")), QStringLiteral("1"));
    QCOMPARE(cell(QStringLiteral("近すぎ")), QStringLiteral("1"));
    QCOMPARE(cell(QStringLiteral("多いつまずき")), QStringLiteral("逆数との取り違え"));
    const int misses = columnTitled(model, QStringLiteral("ミス"));
    QCOMPARE(model.index(0, misses).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("山田 花子、ミス 2 回（逆数との取り違え 1、ほかのミス 1）"));
    // The header says how the misses add up.
    QVERIFY(model.headerData(misses, Qt::Horizontal, Qt::ToolTipRole).toString().contains(QStringLiteral("近すぎ")));
    const int problem = columnTitled(model, QStringLiteral("問1"));
    QVERIFY(problem >= 0);
    QCOMPARE(model.index(0, problem).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("山田 花子、問題 1、y = 2 x：解けた、6秒、ミス 2 回（逆数との取り違え 1、ほかのミス 1）、"
                            "前の点に近すぎる 1 回"));

    const QList<QStringList> csv = csvTable(classCsv(results.courses[0]));
    QCOMPARE(csvField(csv, 1, QStringLiteral("ミス")), QStringLiteral("2"));
    QCOMPARE(csvField(csv, 1, QStringLiteral("逆数との取り違え")), QStringLiteral("1"));
    QCOMPARE(csvField(csv, 1, QStringLiteral("ほかのミス")), QStringLiteral("1"));
    QCOMPARE(csvField(csv, 1, QStringLiteral("近すぎ")), QStringLiteral("1"));
    QCOMPARE(csv.value(0).indexOf(QStringLiteral("x と y の入れかえ")), -1);
}

// One attempt told to the summary and to the record at the same times,
// with pauses between a problem solved and the next shown: the summary, the
// table, the CSV and the exported statements tell one total time and one
// count of misses.
void TestMissNames::summaryTableAndCsvAgree()
{
    PracticeCourse course;
    course.title = QStringLiteral("比例");
    course.points = 2;
    course.problems = {wholePlaneProblem(2, QStringLiteral("2")), wholePlaneProblem(-1, QStringLiteral("-1"))};
    QDateTime at = lesson;
    std::optional<CourseSummary> told;
    AttemptSummary summary([&](const CourseSummary &s) { told = s; }, [&] { return at; });
    AttemptStatements statements(agent(QStringLiteral("山田 花子"), QStringLiteral("hanako"), QStringLiteral("pc01")),
                                 [] { return QUuid::createUuid(); });
    QByteArray record;
    const auto write = [&](const std::vector<QJsonObject> &made) {
        for (const QJsonObject &statement : made)
            if (!statement.isEmpty())
                record += recordLine(statement);
    };
    const auto clickAt = [&](QPoint pixel, bool onGraph, bool counted, int points) {
        const CheckedClick click{pixel, onGraph, counted, points};
        summary.clickChecked(click);
        write({statements.click(click, at)});
    };
    summary.courseStarted(course);
    write({statements.start(recordedCourse(course), at)});
    at = at.addSecs(5); // the first problem comes after a look at the plane
    summary.problemShown(1);
    write(statements.show(1, at));
    at = at.addMSecs(2'300);
    clickAt(reciprocalOf2, false, false, 0);
    at = at.addMSecs(3'000);
    clickAt(QPoint(560, 260), true, true, 1);
    at = at.addMSecs(1'000);
    clickAt(QPoint(560, 260), true, false, 1); // too near
    at = at.addMSecs(4'000);
    clickAt(QPoint(580, 220), true, true, 2);
    summary.problemSolved();
    write(statements.solve(at));
    at = at.addSecs(5); // read the praise, then 次の問題
    summary.problemShown(2);
    write(statements.show(2, at));
    at = at.addMSecs(6'200);
    clickAt(strayOf2, false, false, 0);
    at = at.addMSecs(2'000);
    clickAt(QPoint(560, 320), true, true, 1);
    at = at.addMSecs(2'000);
    clickAt(QPoint(580, 340), true, true, 2);
    summary.problemSolved();
    write(statements.solve(at));
    at = at.addSecs(3);
    write(statements.end(CourseEnd::Quit, at));

    QVERIFY(told);
    const StudentRow student = onlyStudent(record);
    QCOMPARE(student.solved, 2);
    QCOMPARE(student.milliseconds, qint64(20'500));
    QCOMPARE(told->milliseconds, student.milliseconds);
    QCOMPARE(told->missCount(), 2);
    QCOMPARE(student.misses.total, told->missCount());
    QCOMPARE(summaryHeadline(*told), QStringLiteral("2 問中 2 問 正解　時間 21秒　まちがい 2 回"));
    QCOMPARE(missesText(told->problems[0]), QStringLiteral("逆数との取り違え 1（前の点に近すぎる 1）"));

    CourseResults results = classResults({{QStringLiteral("hanako.jsonl"), readAttempt(record)}}).courses.at(0);
    const QList<QStringList> csv = csvTable(classCsv(results));
    QCOMPARE(csvField(csv, 1, QStringLiteral("時間（秒）")), QStringLiteral("21"));
    QCOMPARE(csvField(csv, 1, QStringLiteral("ミス")), QStringLiteral("2"));
    ClassTableModel model;
    model.setCourse(results);
    QVERIFY(model.index(0, columnTitled(model, QStringLiteral("問1"))).data().toString().endsWith(QStringLiteral("ミス 1")));

    // The exported statements time each problem; their times add up the same.
    qint64 exported = 0;
    for (const QByteArray &line : statementLines(record)) {
        const QJsonObject statement = QJsonDocument::fromJson(line).object();
        const QString verb = statement.value("verb").toObject().value("id").toString().section(u'/', -1);
        if (verb == QLatin1String("passed") || verb == QLatin1String("failed")) {
            const QString duration = statement.value("result").toObject().value("duration").toString();
            exported += qint64(duration.mid(2, duration.size() - 3).toDouble() * 1000 + 0.5);
        }
    }
    QCOMPARE(exported, student.milliseconds);
}

} // namespace tst_missnames

ZUVELA_QTEST_MAIN(tst_missnames, TestMissNames)
#include "tst_missnames.moc"
