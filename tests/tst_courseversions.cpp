// SPDX-License-Identifier: GPL-3.0-or-later
// Versions of one course shown as one table: a corrected problem does not
// split the class, the unchanged problems' results stay together, and the
// chooser names each course readably and opens on the one most students did.

#include "classview/classwindow.h"
#include "classview/courseversions.h"
#include "recordfixture.h"
#include "testprogram.h"

#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTableView>
#include <QTemporaryDir>

namespace tst_courseversions {

using namespace zuvela;
using namespace zuvela::test;

namespace {


// The course, then the same with one interval end of problem 2 changed.
const RecordedCourse before =
    fixtureCourse(QStringLiteral("k1"), QStringLiteral("比例"), {{2}, {0.5, 0, 6}, {-3}});
// Same title and two of three problems shared, under a new key. The title has to stay equal, since
// the "another title" row of versionsJoined_data keeps two courses with identical problems apart.
const RecordedCourse after = fixtureCourse(QStringLiteral("k2"), QStringLiteral("比例"), {{2}, {0.5, 0, 5}, {-3}});

// Plays problems 1 to 3 in order, so the course passed in needs at least three. With two hits on
// each, the record holds six clicks, and clicks[0], [2] and [4] are the first ones on problems 1,
// 2 and 3. The test of moved clicks relies on those positions.
QByteArray wholeCourse(const RecordedCourse &course, const QString &login, const QString &name, const QDateTime &at)
{
    return AttemptScript(course, login, name, at)
        .show(1).hit().hit().solve()
        .show(2).hit().hit().solve()
        .show(3).hit().hit().solve()
        .end(CourseEnd::Quit).bytes();
}

// Parses the bytes straight from memory, so tests of the grouping need no file on disk; the name
// is just carried along with the result.
RecordFileReading reading(const QString &fileName, const QByteArray &bytes)
{
    return {fileName, readAttempt(bytes)};
}

// Two did the course before the correction, one after it.
std::vector<RecordFileReading> correctedLesson()
{
    // The order and the times both matter. Hanako's whole k1 attempt comes first because
    // grouped[0] is read as hers, and jiro's starts an hour later, which makes k2 the newest
    // version. Taro stops after problem 1, so he has no result for either form of problem 2.
    return {reading("hanako-1.jsonl", wholeCourse(before, "hanako", "山田 花子", lesson)),
            reading("taro-1.jsonl", AttemptScript(before, "taro", "佐藤 太郎", lesson).show(1).hit().hit().solve()
                                        .end(CourseEnd::Quit).bytes()),
            reading("jiro-1.jsonl", wholeCourse(after, "jiro", "田中 次郎", lesson.addSecs(3600)))};
}

// Returns a reference into the course's own students, so the course must outlive its use.
const StudentRow &row(const CourseResults &course, const QString &login)
{
    for (const StudentRow &student : course.students)
        if (student.login == login)
            return student;
    // Static, so that the reference returned for an unknown login still refers to a living object.
    static const StudentRow none;
    // qFail records the failure but doesn't leave the function, hence the return after it.
    QTest::qFail("no such student", __FILE__, __LINE__);
    return none;
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls versionsJoined once for each row
// of versionsJoined_data. Every test builds its own records or folder, so none depends on what
// another left behind.
class TestCourseVersions : public QObject
{
    Q_OBJECT

private slots:
    void correctedCourseIsOneTable();
    void versionsJoined_data();
    void versionsJoined();
    void chooserNamesAndOpensOnTheMostStudied();
    void windowShowsTheCorrectedCourseTogether();
};

// Follows the two versions from record files to groups, to results, to the table model, checking
// the columns at each stage.
void TestCourseVersions::correctedCourseIsOneTable()
{
    const std::vector<RecordFileReading> files = correctedLesson();
    const std::vector<CourseGroup> groups = courseGroups(files);
    QCOMPARE(groups.size(), std::size_t(1));
    const CourseGroup &group = groups.front();
    QCOMPARE(group.key, QStringLiteral("k2")); // the newest version names the table
    // Newest first, the reverse of the order in which the files were given.
    QCOMPARE(group.versions, (std::vector<QString>{"k2", "k1"}));
    QCOMPARE(group.students, 3);
    // The corrected problem's old form is a column beside the new one.
    QCOMPARE(columnLabels(group), (std::vector<QString>{"問1", "問2", "問2（旧）", "問3"}));

    // The records are first moved into their group's key and columns, so that classResults counts
    // both versions as one course. The labels come from the groups and are put on afterwards.
    ClassResults results = classResults(inGroups(files, groups));
    labelColumns(results, groups);
    QCOMPARE(results.courses.size(), std::size_t(1));
    const CourseResults &course = results.courses.front();
    QCOMPARE(course.students.size(), std::size_t(3));
    // Four columns for a course of three problems: k2's three and the old form of problem 2.
    QCOMPARE(course.problemCount(), 4);
    QCOMPARE(course.problemLabels, columnLabels(group));
    QCOMPARE(course.problemNames[1], QStringLiteral("y = 0.5 x　0 ≦ x ≦ 5"));
    QCOMPARE(course.problemNames[2], QStringLiteral("y = 0.5 x　0 ≦ x ≦ 6"));
    // The unchanged problems' results together, whichever version was done.
    for (const QString login : {"hanako", "taro", "jiro"})
        QCOMPARE(row(course, login).problems[0].state, ProblemState::Solved);
    QCOMPARE(row(course, "hanako").problems[3].state, ProblemState::Solved);
    QCOMPARE(row(course, "jiro").problems[3].state, ProblemState::Solved);
    // Each student of problem 2 under the form they did.
    QCOMPARE(row(course, "hanako").problems[1].state, ProblemState::NotReached);
    QCOMPARE(row(course, "hanako").problems[2].state, ProblemState::Solved);
    QCOMPARE(row(course, "jiro").problems[1].state, ProblemState::Solved);
    QCOMPARE(row(course, "jiro").problems[2].state, ProblemState::NotReached);
    QCOMPARE(row(course, "hanako").solved, 3);
    QCOMPARE(row(course, "jiro").solved, 3);
    // Each did the whole course: progress counts the course's problems, not its columns.
    QCOMPARE(course.problemTotal(), 3);
    ClassTableModel model;
    model.setCourse(course);
    // Looks the student up by name, so the check doesn't rest on the order of the rows. The last
    // five characters are exactly "3 / 3"; text before them is left out of the comparison.
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.index(r, ClassTableModel::NameColumn).data().toString() == QStringLiteral("山田 花子"))
            QCOMPARE(model.index(r, ClassTableModel::ProgressColumn).data().toString().right(5),
                     QStringLiteral("3 / 3"));
    // The clicks follow their problems into the group's columns.
    const std::vector<RecordFileReading> grouped = inGroups(files, groups);
    const AttemptRecord &moved = *grouped[0].reading.record;
    QCOMPARE(moved.courseKey, QStringLiteral("k2"));
    QCOMPARE(moved.clicks.size(), std::size_t(6));
    // Hanako's clicks were on problems 1, 1, 2, 2, 3, 3 of k1. Her problem 2 is the old form, now
    // column 3, and her problem 3 is pushed on to column 4.
    QCOMPARE(moved.clicks[2].problem, 3);
    QCOMPARE(moved.clicks[4].problem, 4);
}

// The columns expected are those of the group that holds the first course. When joined, that is
// its four problems plus each new one of the other course; when not, its own four.
void TestCourseVersions::versionsJoined_data()
{
    QTest::addColumn<QString>("otherTitle");
    QTest::addColumn<QVector<double>>("otherConstants");
    QTest::addColumn<bool>("joined");
    QTest::addColumn<int>("columns");
    // The first course: y = 2x, y = 3x, y = -x, y = 4x, all over the whole plane.
    QTest::newRow("the same problems, reordered") << "比例" << QVector<double>{4, 3, 2, -1} << true << 4;
    QTest::newRow("one problem corrected") << "比例" << QVector<double>{2, 3, -1, 5} << true << 5;
    // Two of four shared is still enough to join. The columns are 2, 3, -1 and 4 from the first
    // course and 6 and 7 from the other, six in all.
    QTest::newRow("half of them kept") << "比例" << QVector<double>{2, 3, 6, 7} << true << 6;
    QTest::newRow("less than half kept") << "比例" << QVector<double>{2, 6, 7, 8} << false << 4;
    QTest::newRow("nothing in common") << "比例" << QVector<double>{5, 6} << false << 4;
    QTest::newRow("another title") << "反比例" << QVector<double>{2, 3, -1, 4} << false << 4;
    QTest::newRow("a problem added") << "比例" << QVector<double>{2, 3, -1, 4, 5} << true << 5;
}

void TestCourseVersions::versionsJoined()
{
    QFETCH(QString, otherTitle);
    QFETCH(QVector<double>, otherConstants);
    QFETCH(bool, joined);
    QFETCH(int, columns);
    const RecordedCourse first = fixtureCourse("first", "比例", {{2}, {3}, {-1}, {4}});
    std::vector<FixtureProblem> problems;
    // Only the constant is given, so the interval is left at its default, as it is for the first
    // course's problems; otherwise equal constants would not make equal problems.
    for (double a : otherConstants)
        problems.push_back({a});
    const RecordedCourse other = fixtureCourse("other", otherTitle, problems);
    // Every problem tried in both, so that each is known; the first is older.
    const auto everyProblem = [](const RecordedCourse &course, const QDateTime &at) {
        AttemptScript script(course, "hanako", "山田 花子", at);
        for (int n = 1; n <= int(course.problems.size()); ++n)
            script.show(n).hit();
        return script.end(CourseEnd::Quit).bytes();
    };
    const std::vector<RecordFileReading> files = {reading("a.jsonl", everyProblem(first, lesson)),
                                                  reading("b.jsonl", everyProblem(other, lesson.addSecs(60)))};
    const std::vector<CourseGroup> groups = courseGroups(files);
    QCOMPARE(groups.size(), std::size_t(joined ? 1 : 2));
    // Looked up by key because there are two groups when the courses aren't joined.
    const CourseGroup *group = groupHolding(groups, "first");
    QVERIFY(group);
    QCOMPARE(int(group->columns.size()), columns);
    // Whatever joined, each version's problems have columns of their own.
    for (const auto &[key, map] : group->columnOf) {
        // Sorted in a copy, since adjacent_find sees equal values only side by side: columns 3, 1,
        // 3 become 1, 3, 3 and the repeat is found.
        std::vector<int> sorted = map;
        std::sort(sorted.begin(), sorted.end());
        QVERIFY(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    }
}

void TestCourseVersions::chooserNamesAndOpensOnTheMostStudied()
{
    QTemporaryDir folder;
    const RecordedCourse fractions = fixtureCourse("f1", "分数", {{2}});
    const RecordedCourse warmup = fixtureCourse("w1", "準備", {{1}});
    QVERIFY(writeFixtureFile(folder.path(), "a.jsonl", AttemptScript(fractions, "hanako", "山田 花子", lesson).show(1).hit().bytes()));
    QVERIFY(writeFixtureFile(folder.path(), "b.jsonl", AttemptScript(warmup, "taro", "佐藤 太郎", lesson).show(1).hit().bytes()));
    QVERIFY(writeFixtureFile(folder.path(), "c.jsonl", AttemptScript(warmup, "jiro", "田中 次郎", lesson).show(1).hit().bytes()));
    ClassWindow window(folder.path());
    QCOMPARE(window.courseChooser()->count(), 2);
    // Taken in local time, as the date in the chooser's text is expected to be, so the test holds
    // in any time zone.
    const QString day = lesson.toLocalTime().date().toString("yyyy/MM/dd");
    QCOMPARE(window.courseChooser()->itemText(0), QStringLiteral("分数（%1、1 人）").arg(day));
    QCOMPARE(window.courseChooser()->itemText(1), QStringLiteral("準備（%1、2 人）").arg(day));
    // Opened on the course most students did, though it comes second.
    QCOMPARE(window.courseChooser()->currentIndex(), 1);
    QCOMPARE(window.model().rowCount(), 2);
    // The teacher's choice stays as the folder changes.
    window.courseChooser()->setCurrentIndex(0);
    // Setting the index from code doesn't emit activated, which QComboBox keeps for a choice by
    // the user, so the signal is sent by hand.
    emit window.courseChooser()->activated(0);
    // A third student for 準備 against one for 分数: opening on the most studied course again would
    // move the chooser to index 1.
    QVERIFY(writeFixtureFile(folder.path(), "d.jsonl", AttemptScript(warmup, "saburo", "鈴木 三郎", lesson).show(1).hit().bytes()));
    window.refresh();
    QCOMPARE(window.courseChooser()->currentIndex(), 0);
    QCOMPARE(window.model().course().title, QStringLiteral("分数"));
}

void TestCourseVersions::windowShowsTheCorrectedCourseTogether()
{
    QTemporaryDir folder;
    QVERIFY(writeFixtureFile(folder.path(), "hanako.jsonl", wholeCourse(before, "hanako", "山田 花子", lesson)));
    QVERIFY(writeFixtureFile(folder.path(), "taro.jsonl", wholeCourse(before, "taro", "佐藤 太郎", lesson)));
    ClassWindow window(folder.path());
    QCOMPARE(window.model().rowCount(), 2);
    // The teacher corrects the course; a student starts the new version.
    QVERIFY(writeFixtureFile(folder.path(), "jiro.jsonl", wholeCourse(after, "jiro", "田中 次郎", lesson.addSecs(600))));
    window.refresh();
    // isHidden rather than isVisible, because the window isn't shown here and isVisible would be
    // false whatever the chooser's own state.
    QVERIFY(window.courseChooser()->isHidden()); // still one course
    QCOMPARE(window.model().rowCount(), 3);
    QCOMPARE(window.model().course().key, QStringLiteral("k2"));
    const QString day = lesson.toLocalTime().date().toString("yyyy/MM/dd");
    QCOMPARE(window.courseChooser()->itemText(0), QStringLiteral("比例（%1、3 人、2 版）").arg(day));
    // The third problem column, after 問1 and the new 問2.
    QCOMPARE(window.model().headerData(ClassTableModel::FirstProblemColumn + 2, Qt::Horizontal, Qt::DisplayRole)
                 .toString(),
             QStringLiteral("問2（旧）"));
    QCOMPARE(window.model().headerData(ClassTableModel::FirstProblemColumn + 2, Qt::Horizontal, Qt::ToolTipRole)
                 .toString(),
             QStringLiteral("<qt>問2（旧）、y = 0.5 x　0 ≦ x ≦ 6</qt>"));
    // The export holds every version's statements, each once.
    QTemporaryDir saved;
    // A folder of its own, so the export doesn't land among the records the window reads.
    const QString path = QDir(saved.path()).filePath("class.json");
    // Stands in for the file dialog. The path is captured by reference and must still exist when
    // exportStatements asks for it.
    window.setSaveChooser([&](const QString &, const QString &, const QString &) { return path; });
    QVERIFY(window.exportStatements());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray statements = QJsonDocument::fromJson(file.readAll()).array();
    // One statement is expected for each line of the three records. Login and name don't change
    // the number of lines, so "x" serves for both.
    const int lines = int((wholeCourse(before, "x", "x", lesson) + wholeCourse(before, "x", "x", lesson) +
                           wholeCourse(after, "x", "x", lesson)).count('\n'));
    QCOMPARE(statements.size(), lines);
}

} // namespace tst_courseversions

ZUVELA_QTEST_MAIN(tst_courseversions, TestCourseVersions)
#include "tst_courseversions.moc"
