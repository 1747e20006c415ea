// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's view of a class folder: record files read back (whole, cut,
// broken, closed by a later start), put together by course and student,
// sorted, written out as CSV and xAPI, and the window that follows the
// folder as students write into it.

#include "classview/attemptreading.h"
#include "classview/classexport.h"
#include "classview/classfolderreader.h"
#include "classview/classtablemodel.h"
#include "classview/classwindow.h"
#include "recordfixture.h"
#include "testprogram.h"
#include "testsystem.h"

#include <QComboBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>

namespace tst_classview {

using namespace zuvela;
using namespace zuvela::test;

namespace {


// y = 2x; y = x/2 over 0 <= x <= 6; y = -3x. Points in client pixels.
const RecordedCourse fractions =
    fixtureCourse(QStringLiteral("a1b2"), QStringLiteral("分数"), {{2}, {0.5, 0, 6}, {-3}});
const RecordedCourse warmup = fixtureCourse(QStringLiteral("c3d4"), QStringLiteral("準備"), {{1}});
const QPoint reciprocalOf2(700, 220);  // on y = x/2: reciprocal and swapped
const QPoint outsideOfHalf(460, 340);  // on y = x/2 at x = -4
const QPoint noneOfHalf(440, 160);     // fits no mistake of y = x/2
const QPoint signOfMinus3(560, 240);   // on y = 3x
const QPoint oneUnitOf1(600, 260);     // one unit above y = x

// A finished attempt with one miss on each problem. Sign is missed twice and the interval once, so
// sign is the clear common mistake.
QByteArray hanakoFractions()
{
    return AttemptScript(fractions, "hanako", "山田 花子", lesson)
        .show(1).miss(signOf2).hit().hit().solve()
        .show(2).miss(outsideOfHalf).hit().hit().solve()
        .show(3).miss(signOfMinus3).hit().hit().solve()
        .end(CourseEnd::Quit).bytes();
}

// Left problem 1 with one point, still on problem 2: the attempt is open.
QByteArray taroOpen()
{
    // There is no end() here, so no closing statement is written. Clicking the same point twice
    // gives two misses; repeats are not merged.
    return AttemptScript(fractions, "taro", "佐藤 太郎", lesson)
        .show(1).miss(reciprocalOf2).miss(reciprocalOf2).hit()
        .show(2).miss(noneOfHalf).bytes();
}

// A later, faultless attempt: it solves problem 1 in three steps and stops there. Added to the
// open attempt, it must turn problem 1 from left to solved and leave problem 2 in progress.
QByteArray taroAgain()
{
    return AttemptScript(fractions, "taro", "佐藤 太郎", lesson.addSecs(3600))
        .show(1).hit().hit().solve().end(CourseEnd::Stopped).bytes();
}

// Killed after a miss and a point; the next start closed it.
QByteArray saburoKilled()
{
    QByteArray bytes = AttemptScript(fractions, "saburo", "鈴木 三郎", lesson).show(1).miss(signOf2).hit().bytes();
    // The trailing line break is trimmed first. Otherwise split() would end in an empty piece, and
    // the last statement would be read from nothing.
    const QList<QByteArray> lines = bytes.trimmed().split('\n');
    const QJsonObject first = QJsonDocument::fromJson(lines.first()).object();
    const QJsonObject last = QJsonDocument::fromJson(lines.last()).object();
    // The closing line goes after the untrimmed bytes, which still end in a line break, so it
    // stands on a line of its own.
    return bytes + recordLine(closingStatement(first, last, QStringLiteral("killed"), lesson.addSecs(3), QUuid::createUuid()));
}

// Turns counts into short texts such as "sign 2" in the order ranked() gives them, so that a
// comparison checks kinds, counts and order at once. A miss of no known kind leaves no entry.
QStringList keysOf(const MissCounts &misses)
{
    QStringList keys;
    for (const auto &[kind, count] : misses.ranked())
        keys << misconceptionKey(kind) + u' ' + QString::number(count);
    return keys;
}

// The pointer leads into `course.students`, so it holds only while that course lives unchanged. A
// login that is not there gives nullptr, so callers check with QVERIFY before they read a field.
const StudentRow *student(const CourseResults &course, const QString &login)
{
    for (const StudentRow &row : course.students)
        if (row.login == login)
            return &row;
    return nullptr;
}

// The folder of a lesson: two courses, four students, a killed attempt,
// files that are no records, a link (where this system can make one; `link`
// tells) and a hand-in still being written.
void writeLesson(const QString &folder, Made *link = nullptr)
{
    QVERIFY(writeFixtureFile(folder, "hanako-20261216T090000Z-00000001.jsonl", hanakoFractions()));
    QVERIFY(writeFixtureFile(folder, "taro-20261216T090000Z-00000002.jsonl", taroOpen()));
    QVERIFY(writeFixtureFile(folder, "taro-20261216T100000Z-00000003.jsonl", taroAgain()));
    QVERIFY(writeFixtureFile(folder, "saburo-20261216T090000Z-00000004.jsonl", saburoKilled()));
    QVERIFY(writeFixtureFile(folder, "jiro-20261216T090000Z-00000005.jsonl",
                             AttemptScript(warmup, "jiro", "田中 次郎", lesson)
                                 .show(1).hit().hit().solve().end(CourseEnd::Quit).bytes()));
    QVERIFY(writeFixtureFile(folder, "hanako-20261216T093000Z-00000006.jsonl",
                             AttemptScript(warmup, "hanako", "山田 花子", lesson.addSecs(1800))
                                 .show(1).miss(oneUnitOf1).end(CourseEnd::Quit).bytes()));
    QVERIFY(writeFixtureFile(folder, "broken.jsonl", hanakoFractions().split('\n').first() + "\n{\"more\":\n"));
    QVERIFY(writeFixtureFile(folder, "other.jsonl", "{\"verb\":{\"id\":\"x\"}}\n"));
    QVERIFY(writeFixtureFile(folder, ".shiro-20261216T090000Z-00000007.jsonl.part", hanakoFractions()));
    QVERIFY(writeFixtureFile(folder, "notes.txt", "not a record"));
    const Made made = makeLink(QStringLiteral("/etc/passwd"), QDir(folder).filePath("link.jsonl"));
    QVERIFY(made.done || !made.cannot.isEmpty());
    if (link)
        *link = made;
}

/// The lesson written into `folder` and its first course read back, as the window reads it.
CourseResults lessonCourse(const QString &folder)
{
    writeLesson(folder);
    ClassFolderReader reader(folder);
    reader.refresh();
    // The course is returned as a copy and outlives the reader. A test that also needs
    // statementsOf() has to keep a reader of its own, as gathersStatements() does.
    return classResults(reader.files()).courses[0];
}

} // namespace

class TestClassView : public QObject
{
    Q_OBJECT

private slots:
    void readsAttempt_data();
    void readsAttempt();
    void refusesWhatIsNoRecord_data();
    void refusesWhatIsNoRecord();
    void putsTheLessonTogether();
    void ordersStudents();
    void namesInJapaneseCollation();
    void rereadsOnlyWhatChanged();
    void writesCsv();
    void gathersStatements();
    void modelNamesEachCell();
    void tooltipsShowTextsAsWritten();
    void windowShowsAndFollowsTheFolder();
    void sharesAreLookedAt_data();
    void sharesAreLookedAt();
    void headerClickSortsAsTheChooser();
    void windowExports();
};

void TestClassView::readsAttempt_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("states"); // one letter a problem: s solved, l left, p in progress, - not reached
    QTest::addColumn<QList<qint64>>("milliseconds");
    QTest::addColumn<QStringList>("firstMisses");

    QTest::newRow("solved, one sign miss each")
        << hanakoFractions() << true << "quit" << "sss" << QList<qint64>{4000, 4000, 4000} << QStringList{"sign 1"};
    QTest::newRow("open: left one, on the next")
        << taroOpen() << false << "" << "lp-" << QList<qint64>{4000, 1000, 0}
        << QStringList{"reciprocal 2"};
    // Timed from the start to its last click: no statement says when it came on show.
    QTest::newRow("killed and closed by a later start")
        << saburoKilled() << true << "killed" << "l--" << QList<qint64>{3000, 0, 0} << QStringList{"sign 1"};
}

void TestClassView::readsAttempt()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, closed);
    QFETCH(QString, ending);
    QFETCH(QString, states);
    QFETCH(QList<qint64>, milliseconds);
    QFETCH(QStringList, firstMisses);

    const AttemptReading reading = readAttempt(content);
    // A refused file has no record, so this check must come before the dereference below. On
    // failure it prints the reason the reader gave.
    QVERIFY2(reading.record, qPrintable(reading.fault));
    const AttemptRecord &record = *reading.record;
    QCOMPARE(record.courseKey, QStringLiteral("a1b2"));
    QCOMPARE(record.courseTitle, QStringLiteral("分数"));
    QCOMPARE(record.closed, closed);
    QCOMPARE(record.ending, ending);
    // Problems that were never reached have an entry too, so an index here is the number of the
    // problem less one.
    QCOMPARE(record.problems.size(), std::size_t(3));
    QString gotStates;
    QList<qint64> gotTimes;
    for (const ProblemResult &p : record.problems) {
        // The letter is picked by the numeric value of the state: 0 not reached, 1 left, 2 in
        // progress, 3 solved. Reordering the enum means reordering this string.
        gotStates += QStringLiteral("-lps").at(int(p.state));
        gotTimes << p.milliseconds;
    }
    QCOMPARE(gotStates, states);
    QCOMPARE(gotTimes, milliseconds);
    QCOMPARE(keysOf(record.problems[0].misses), firstMisses);
}

void TestClassView::refusesWhatIsNoRecord_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fault");
    const QByteArray good = hanakoFractions();
    const qsizetype second = good.indexOf('\n') + 1;
    QTest::newRow("empty") << QByteArray() << "空のファイルです";
    QTest::newRow("first line not whole") << good.left(50) << "1 行目の途中で切れています（50 バイト目まで）";
    // A hand-in lands whole: a file that stops inside a line was cut, and
    // none of it is counted (it once was, all but the cut line).
    QTest::newRow("cut last line: none of it counted")
        << taroOpen().chopped(40) << QStringLiteral("%1 行目の途中で切れています（%2 バイト目まで）")
                                         .arg(taroOpen().count('\n'))
                                         .arg(taroOpen().size() - 40);
    QTest::newRow("a broken line inside") << good.left(second + 30) + "\n" + good.mid(second)
                                          << "2 行目が記録の文として読めません";
    QTest::newRow("not UTF-8 JSON") << QByteArray("\xff\xfe{}\n") << "1 行目が記録の文として読めません";
    QTest::newRow("starts with a click") << good.mid(second) << "学習の記録ではありません（練習の始まりがありません）";
    QTest::newRow("JSON of something else") << QByteArray("{\"a\": 1}\n")
                                            << "学習の記録ではありません（練習の始まりがありません）";
}

void TestClassView::refusesWhatIsNoRecord()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fault);
    const AttemptReading reading = readAttempt(content);
    // A refusal gives a reason and no record at all, not the part that could be read.
    QVERIFY(!reading.record);
    QCOMPARE(reading.fault, fault);
}

void TestClassView::putsTheLessonTogether()
{
    QTemporaryDir folder;
    Made link;
    writeLesson(folder.path(), &link);
    ClassFolderReader reader(folder.path());
    QVERIFY(reader.refresh());
    const ClassResults results = classResults(reader.files());

    QCOMPARE(results.courses.size(), std::size_t(2));
    const CourseResults &a = results.courses[0];
    const CourseResults &b = results.courses[1];
    QCOMPARE(a.title, QStringLiteral("分数"));
    QCOMPARE(b.title, QStringLiteral("準備"));
    QCOMPARE(a.problemCount(), 3);
    QCOMPARE(a.problemNames[1], QStringLiteral("y = 0.5 x　0 ≦ x ≦ 6"));
    QCOMPARE(a.students.size(), std::size_t(3));
    QCOMPARE(b.students.size(), std::size_t(2));
    QCOMPARE(a.files.size(), std::size_t(4));

    const StudentRow *hanako = student(a, "hanako");
    QVERIFY(hanako);
    QCOMPARE(hanako->name, QStringLiteral("山田 花子"));
    QCOMPARE(hanako->solved, 3);
    QCOMPARE(hanako->misses.total, 3);
    QCOMPARE(keysOf(hanako->misses), (QStringList{"sign 2", "outside-interval 1"}));
    QCOMPARE(hanako->commonMistake(), std::optional(Misconception::Sign));

    // Two attempts add up: the first left problem 1 and is still on 2.
    const StudentRow *taro = student(a, "taro");
    QVERIFY(taro);
    QCOMPARE(taro->attempts, 2);
    QCOMPARE(taro->solved, 1);
    QCOMPARE(taro->problems[0].state, ProblemState::Solved);
    QCOMPARE(taro->problems[0].milliseconds, 4000 + 3000);
    QCOMPARE(taro->problems[0].misses.total, 2);
    QCOMPARE(taro->problems[1].state, ProblemState::InProgress);
    QCOMPARE(taro->problems[1].misses.total, 1);
    QCOMPARE(keysOf(taro->problems[1].misses), QStringList());
    QCOMPARE(taro->problems[2].state, ProblemState::NotReached);
    QCOMPARE(taro->commonMistake(), std::optional(Misconception::Reciprocal)); // a tie goes in the enum's order

    const StudentRow *saburo = student(a, "saburo");
    QVERIFY(saburo);
    QCOMPARE(saburo->problems[0].state, ProblemState::Left);

    // The same student in the other course is a row of that course alone.
    const StudentRow *hanakoB = student(b, "hanako");
    QVERIFY(hanakoB);
    QCOMPARE(hanakoB->solved, 0);
    QCOMPARE(keysOf(hanakoB->misses), QStringList{"off-by-one 1"});
    QCOMPARE(hanakoB->problems[0].state, ProblemState::Left);
    QVERIFY(student(b, "jiro"));

    // What is no record is listed with its reason; a hidden hand-in still
    // being written and other files are no record files at all.
    QStringList unreadable;
    for (const UnreadableRecord &record : results.unreadable)
        unreadable << record.fileName + u' ' + record.reason;
    QStringList expected{"broken.jsonl 2 行目が記録の文として読めません",
                         "link.jsonl シンボリックリンクなので読みません",
                         "other.jsonl 学習の記録ではありません（練習の始まりがありません）"};
    if (!link.done)
        expected.removeAt(1);
    QCOMPARE(unreadable, expected);
    if (!link.done)
        QSKIP(qPrintable(link.cannot));
}

void TestClassView::ordersStudents()
{
    QTemporaryDir folder;
    ClassTableModel model;
    model.setCourse(lessonCourse(folder.path()));
    ClassSortModel sorted;
    sorted.setSourceModel(&model);
    // Reads the names through the sorted model, so each call sees the order of the latest sort().
    const auto names = [&] {
        QStringList got;
        for (int row = 0; row < sorted.rowCount(); ++row)
            got << sorted.index(row, ClassTableModel::NameColumn).data().toString();
        return got;
    };
    // The names are ordered by their characters, not by their readings; by reading, saburo's row
    // would come before hanako's.
    sorted.sort(ClassTableModel::NameColumn, Qt::AscendingOrder);
    QCOMPARE(names(), (QStringList{"佐藤 太郎", "山田 花子", "鈴木 三郎"}));
    sorted.sort(ClassTableModel::ProgressColumn, Qt::AscendingOrder); // 0, 1, 3 solved
    QCOMPARE(names(), (QStringList{"鈴木 三郎", "佐藤 太郎", "山田 花子"}));
    // hanako and taro tie at three misses. The tie comes out as the reverse of the name order
    // above, so it is settled by rule and not by the sort that ran before.
    sorted.sort(ClassTableModel::MissesColumn, Qt::DescendingOrder); // 3, 3, 1 misses
    QCOMPARE(names(), (QStringList{"山田 花子", "佐藤 太郎", "鈴木 三郎"}));
    // The column after the first is problem 2. The order follows how far the student got, not the
    // text of the cell, which is empty for a problem not reached.
    sorted.sort(ClassTableModel::FirstProblemColumn + 1, Qt::AscendingOrder); // 2: -, in progress, solved
    QCOMPARE(names(), (QStringList{"鈴木 三郎", "佐藤 太郎", "山田 花子"}));
}

// Without a roster there are no readings: names go by the Japanese
// collation (kanji as JIS orders them, mostly by their reading), not by the
// characters' codes (伊藤, 佐藤, 山田, 田中, 鈴木, 高橋), whatever the locale.
void TestClassView::namesInJapaneseCollation()
{
    std::vector<RecordFileReading> files;
    for (const char *name : {"鈴木", "田中", "高橋", "伊藤", "山田", "佐藤"})
        files.push_back({QString::fromUtf8(name) + ".jsonl",
                         readAttempt(AttemptScript(warmup, QString::fromUtf8(name), QString::fromUtf8(name), lesson)
                                         .show(1).hit().bytes())});
    ClassTableModel model;
    model.setCourse(classResults(files).courses.at(0));
    ClassSortModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(ClassTableModel::NameColumn, Qt::AscendingOrder);
    QStringList got;
    for (int row = 0; row < sorted.rowCount(); ++row)
        got << sorted.index(row, ClassTableModel::NameColumn).data().toString();
    QCOMPARE(got, (QStringList{"伊藤", "高橋", "佐藤", "山田", "田中", "鈴木"}));
}

void TestClassView::rereadsOnlyWhatChanged()
{
    QTemporaryDir folder;
    const QString name = QStringLiteral("taro-20261216T090000Z-00000002.jsonl");
    QVERIFY(writeFixtureFile(folder.path(), name, taroOpen()));
    ClassFolderReader reader(folder.path());
    QVERIFY(reader.refresh());
    // Nothing was touched in between, so the second look reports no change.
    QVERIFY(!reader.refresh());
    // Lines appended to a record being written: the file is read again.
    QFile file(QDir(folder.path()).filePath(name));
    QVERIFY(file.open(QIODevice::Append));
    file.write(recordLine(closingStatement(QJsonDocument::fromJson(taroOpen().split('\n').first()).object(),
                                           QJsonDocument::fromJson(taroOpen().split('\n').first()).object(),
                                           QStringLiteral("interrupted"), lesson.addSecs(60), QUuid::createUuid())));
    // Closing writes out the buffered line. Before that, the reader might still find the old
    // content.
    file.close();
    QVERIFY(reader.refresh());
    QVERIFY(reader.files().front().reading.record->closed);
    QVERIFY(QFile::remove(file.fileName()));
    // A removed file counts as a change too, and its record must go.
    QVERIFY(reader.refresh());
    QVERIFY(reader.files().empty());
    // A folder that is gone is told, not taken for an empty class.
    ClassFolderReader missing(folder.path() + QStringLiteral("/none"));
    missing.refresh();
    // An empty class and a missing folder both give no files, so the fault text is what tells them
    // apart.
    QVERIFY(!missing.folderFault().isEmpty());
}

void TestClassView::writesCsv()
{
    CourseResults course;
    course.key = "k";
    course.title = "分数";
    course.problemNames = {"y = 2 x", "y = 3 x"};
    StudentRow row;
    row.login = "s01";
    row.name = "=HYPERLINK(\"x\") 山田";
    row.attempts = 1;
    row.problems.resize(2);
    row.problems[0].state = ProblemState::Solved;
    row.problems[0].milliseconds = 61'400;
    row.problems[0].misses.total = 2;
    row.problems[0].misses.byKind[std::size_t(Misconception::Sign)] = 2;
    row.solved = 1;
    row.milliseconds = 61'400;
    row.misses = row.problems[0].misses;
    course.students = {row};

    const QByteArray csv = classCsv(course);
    // The course and its problems above the table, a blank row between.
    const QByteArray head = "\xEF\xBB\xBF\"コース\",\"分数\"\r\n\"問題 1\",\"y = 2 x\"\r\n\"問題 2\",\"y = 3 x\"\r\n\r\n";
    QVERIFY(csv.startsWith(head));
    QVERIFY(csv.mid(head.size()).startsWith("\"名前\",\"ログイン\","));
    QVERIFY(csv.endsWith("\r\n"));
    const QList<QByteArray> lines = csv.mid(head.size()).split('\n');
    QCOMPARE(lines.size(), 3); // header, one student, nothing after the last CR LF
    for (const QByteArray &line : lines.first(2))
        QVERIFY(line.endsWith("\"\r"));
    QCOMPARE(QString::fromUtf8(lines[1].chopped(1)),
             QStringLiteral("\"'=HYPERLINK(\"\"x\"\") 山田\",\"s01\",\"1\",\"1\",\"2\",\"61\",\"2\",\"符号の取り違え\","
                            "\"2\",\"0\",\"0\",\"0\",\"0\",\"0\",\"解けた\",\"61\",\"2\",\"\",\"\",\"\""));
    QVERIFY(lines[0].contains("\"問2 時間（秒）\",\"問2 ミス\"\r"));
}

void TestClassView::gathersStatements()
{
    QTemporaryDir folder;
    writeLesson(folder.path());
    ClassFolderReader reader(folder.path());
    reader.refresh();
    // Keeps the reader alongside the course, as the statements are fetched through the reader and
    // not from the course.
    const CourseResults course = classResults(reader.files()).courses[0];
    const QByteArray json = statementArray(reader.statementsOf(course));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isArray());
    int expected = 0;
    // A record holds one statement a line, so the line breaks of the four files of this course
    // give the size of the array. The warm-up course and the refused files must add nothing.
    for (const QByteArray &bytes : {hanakoFractions(), taroOpen(), taroAgain(), saburoKilled()})
        expected += int(bytes.count('\n'));
    QCOMPARE(document.array().size(), expected);
    for (const QJsonValue &statement : document.array())
        QVERIFY(statement.toObject().value("id").isString());
    // No statements still make a valid, empty JSON array.
    QCOMPARE(statementArray({}), QByteArray("[\n]\n"));
}

void TestClassView::modelNamesEachCell()
{
    QTemporaryDir folder;
    const CourseResults course = lessonCourse(folder.path());
    ClassTableModel model;
    model.setCourse(course);
    QCOMPARE(model.columnCount(), ClassTableModel::FirstProblemColumn + 3);
    QCOMPARE(model.headerData(ClassTableModel::FirstProblemColumn, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("問1"));
    // Rows by name: 佐藤 太郎, 山田 花子, 鈴木 三郎.
    const QModelIndex taroFirst = model.index(0, ClassTableModel::FirstProblemColumn);
    QCOMPARE(taroFirst.data().toString(), QStringLiteral("○ 7秒 ミス 2"));
    QCOMPARE(taroFirst.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("佐藤 太郎、問題 1、y = 2 x：解けた、7秒、ミス 2 回（逆数との取り違え 2）"));
    QCOMPARE(model.index(0, ClassTableModel::FirstProblemColumn + 1).data().toString(), QStringLiteral("△ 1秒 ミス 1"));
    QCOMPARE(model.index(0, ClassTableModel::FirstProblemColumn + 2).data().toString(), QString());
    QCOMPARE(model.index(0, ClassTableModel::FirstProblemColumn + 2).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("佐藤 太郎、問題 3、y = -3 x：まだ"));
    QVERIFY(model.index(0, ClassTableModel::FirstProblemColumn).data(Qt::BackgroundRole).isValid());
    QCOMPARE(model.index(1, ClassTableModel::NameColumn).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("山田 花子：3 問中 3 問 解けた、ミス 3 回、多いつまずき 符号の取り違え"));
    QCOMPARE(model.index(1, ClassTableModel::MistakeColumn).data().toString(), QStringLiteral("符号の取り違え"));

    // The same students and problems again: changed in place, no reset, so
    // the current cell of a screen reader's user stays.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    model.setCourse(course);
    QCOMPARE(resets.size(), 0);
    QCOMPARE(changes.size(), 1);
}

// Names and problem texts come from record files and may hold markup. Qt shows a tooltip that
// looks like HTML as rich text, so the texts must be escaped inside the <qt> wrapper to appear
// letter for letter.
void TestClassView::tooltipsShowTextsAsWritten()
{
    CourseResults course;
    course.key = "k";
    course.problemNames = {"<h1>y</h1>"};
    StudentRow row;
    row.login = "s";
    row.name = "<img src=\"x\">";
    row.problems.resize(1);
    course.students = {row};
    ClassTableModel model;
    model.setCourse(course);
    QCOMPARE(model.index(0, ClassTableModel::FirstProblemColumn).data(Qt::ToolTipRole).toString(),
             QStringLiteral("<qt>&lt;img src=&quot;x&quot;&gt;、問題 1、&lt;h1&gt;y&lt;/h1&gt;：まだ</qt>"));
    QCOMPARE(model.headerData(ClassTableModel::FirstProblemColumn, Qt::Horizontal, Qt::ToolTipRole).toString(),
             QStringLiteral("<qt>問題 1、&lt;h1&gt;y&lt;/h1&gt;</qt>"));
}

void TestClassView::windowShowsAndFollowsTheFolder()
{
    QTemporaryDir folder;
    QVERIFY(writeFixtureFile(folder.path(), "hanako-20261216T090000Z-00000001.jsonl", hanakoFractions()));
    ClassWindow window(folder.path());
    window.show();
    QCOMPARE(window.model().rowCount(), 1);
    // With a single course there is nothing to choose, so the chooser stays out of the way; the
    // list of unreadable files does the same while it is empty.
    QVERIFY(window.courseChooser()->isHidden());
    QVERIFY(window.unreadableList()->isHidden());
    QCOMPARE(window.watch().watchedFiles().size(), 1);
    // Only a folder on another machine is also looked at every so often: what
    // follows comes from the notification alone.
    QCOMPARE(window.watch().looksAtIntervals(), isNetworkFolder(folder.path()));

    // A student hands in: the folder tells, and the table takes the new row.
    const QString taro = QStringLiteral("taro-20261216T090000Z-00000002.jsonl");
    QVERIFY(writeFixtureFile(folder.path(), taro, taroOpen()));
    // Notifications arrive through the event loop. QTRY_COMPARE keeps it running until the value
    // fits or time runs out; a plain QCOMPARE would look too early.
    QTRY_COMPARE(window.model().rowCount(), 2);
    // The new file must be watched as well, or the lines appended to it next would go unnoticed.
    QCOMPARE(window.watch().watchedFiles().size(), 2);
    // Lines appended to that record: its file tells.
    const QModelIndex secondProblem = window.model().index(0, ClassTableModel::FirstProblemColumn + 1);
    QCOMPARE(secondProblem.data().toString(), QStringLiteral("△ 1秒 ミス 1"));
    {
        // The inner block closes the file at its end, which writes the buffered bytes before the
        // wait begins.
        QFile file(QDir(folder.path()).filePath(taro));
        QVERIFY(file.open(QIODevice::Append));
        const QByteArray more = AttemptScript(fractions, "taro", "佐藤 太郎", lesson)
                                    .show(1).miss(reciprocalOf2).miss(reciprocalOf2).hit()
                                    .show(2).miss(noneOfHalf).hit().hit().solve().bytes();
        // The longer script begins with the same calls as taroOpen(), so cutting off that many
        // bytes leaves just the new lines. Changing one script means changing the other.
        file.write(more.mid(taroOpen().size()));
    }
    // Asks for a new index on each try, since a QModelIndex is not meant to be kept across changes
    // of the model. Miss, hit, hit and solve now make 4 seconds.
    QTRY_COMPARE(window.model().index(0, ClassTableModel::FirstProblemColumn + 1).data().toString(),
                 QStringLiteral("○ 4秒 ミス 1"));

    // Another course and a broken file: the chooser and the list show.
    QVERIFY(writeFixtureFile(folder.path(), "jiro-20261216T090000Z-00000005.jsonl",
                             AttemptScript(warmup, "jiro", "田中 次郎", lesson).show(1).hit().bytes()));
    QVERIFY(writeFixtureFile(folder.path(), "broken.jsonl", "{\n"));
    QTRY_COMPARE(window.courseChooser()->count(), 2);
    QVERIFY(!window.courseChooser()->isHidden());
    QTRY_COMPARE(window.unreadableList()->count(), 1);
    QVERIFY(!window.unreadableList()->isHidden());
    QCOMPARE(window.unreadableList()->item(0)->text(), QStringLiteral("broken.jsonl：1 行目が記録の文として読めません"));
    // A course that arrives later must not take over the table: the teacher stays on the one being
    // shown.
    QCOMPARE(window.model().course().title, QStringLiteral("分数"));
    window.courseChooser()->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which QComboBox keeps for a choice made by the
    // user, so the test emits it itself.
    emit window.courseChooser()->activated(1);
    QCOMPARE(window.model().course().title, QStringLiteral("準備"));
    QCOMPARE(window.model().rowCount(), 1);
}

void TestClassView::sharesAreLookedAt_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("onWindows"); // a share there; on Linux no such folder is there at all
    QTest::newRow("a share by its server") << "\\\\server\\share\\2年1組" << true;
    QTest::newRow("a share by its server, with /") << "//server/share/2年1組" << true;
    QTest::newRow("a share by its server, \\\\?\\UNC") << "\\\\?\\UNC\\server\\share\\2年1組" << true;
}

// A folder on a Windows share tells nothing of what other machines write
// there: the window looks at it every so often (isNetworkFolder), by its
// name alone, never asking the network.
void TestClassView::sharesAreLookedAt()
{
    QFETCH(QString, folder);
    QFETCH(bool, onWindows);
    QCOMPARE(isNetworkFolder(folder), onWindows && zuvela::test::onWindows());
}

// A header clicked first sorts as the chooser would: ミス most first, and
// the chooser shows it; a second click turns the order round.
void TestClassView::headerClickSortsAsTheChooser()
{
    QTemporaryDir folder;
    writeLesson(folder.path());
    ClassWindow window(folder.path());
    window.show();
    QHeaderView *header = window.table()->horizontalHeader();
    const auto click = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                 header->height() / 2));
    };
    click(ClassTableModel::MissesColumn);
    QCOMPARE(header->sortIndicatorSection(), int(ClassTableModel::MissesColumn));
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(window.orderChooser()->currentIndex(), 2);
    click(ClassTableModel::MissesColumn);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    click(ClassTableModel::NameColumn);
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(window.orderChooser()->currentIndex(), 0);
}

void TestClassView::windowExports()
{
    QTemporaryDir folder, out;
    writeLesson(folder.path());
    ClassWindow window(folder.path());
    QString asked;
    // Takes the place of the save dialog: it notes the suggested path and returns one with the
    // same file name in the `out` folder, so the export never leaves the temporary folders.
    window.setSaveChooser([&](const QString &, const QString &suggested, const QString &) {
        asked = suggested;
        return QDir(out.path()).filePath(QFileInfo(suggested).fileName());
    });
    QVERIFY(window.exportCsv());
    // The suggested name comes from the title of the course on show.
    QCOMPARE(QFileInfo(asked).fileName(), QStringLiteral("分数.csv"));
    QFile csv(QDir(out.path()).filePath("分数.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The file must hold exactly the bytes of classCsv(), mark and CR LF included, with nothing
    // changed on the way to disk.
    QCOMPARE(csv.readAll(), classCsv(window.model().course()));
    QVERIFY(window.exportStatements());
    QFile json(QDir(out.path()).filePath("分数.json"));
    QVERIFY(json.open(QIODevice::ReadOnly));
    QVERIFY(QJsonDocument::fromJson(json.readAll()).isArray());
    // Cancelled: nothing written.
    window.setSaveChooser([](const QString &, const QString &, const QString &) { return QString(); });
    QVERIFY(!window.exportCsv());
}

} // namespace tst_classview

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included here,
// after the class, for its meta-object to be built.
ZUVELA_QTEST_MAIN(tst_classview, TestClassView)
#include "tst_classview.moc"
