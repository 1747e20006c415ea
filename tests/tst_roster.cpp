// SPDX-License-Identifier: GPL-3.0-or-later
// The class's roster (名簿.csv) as a school's system or Excel writes it,
// read and put to the class table: rows in 出席番号 order with the roster's
// names and readings, those who have not started, the accounts it does not
// list after its rows, and each order the way its label says.

#include "classview/attemptreading.h"
#include "classview/classresults.h"
#include "classview/classtablemodel.h"
#include "classview/classwindow.h"
#include "classview/roster.h"
#include "recordfixture.h"
#include "testprogram.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace tst_roster {

using namespace zuvela;
using namespace zuvela::test;

namespace {

const RecordedCourse line2 = fixtureCourse(QStringLiteral("c0de"), QStringLiteral("比例"), {{2}, {-1}});

// Saved by Excel on Japanese Windows as "CSV (コンマ区切り)": code page 932,
// CR LF. 表 and ソ end in the byte of a backslash.
const QByteArray excelShiftJis("\x8fo\x90\xc8\x94\xd4\x8d\x86,\x8e\x81\x96\xbc,\x82\xe6\x82\xdd,\x83" "A\x83J\x83" "E\x83\x93\x83g\r\n2,\x8d\xb2\x93\xa1 \x91\xbe\x98Y,\x82\xb3\x82\xc6\x82\xa4 \x82\xbd\x82\xeb\x82\xa4,taro\r\n1,\x88\xc9\x93\xa1 \x89\xd4\x8eq,\x82\xa2\x82\xc6\x82\xa4 \x82\xcd\x82\xc8\x82\xb1,hanako\r\n3,\x95\\ \x83\\\x83\x89,\x82\xa8\x82\xe0\x82\xc4 \x82\xbb\x82\xe7,sora\r\n");

QByteArray utf8(const char *text)
{
    return QByteArray(text);
}

// Each student as "number|name|reading|account".
QStringList rowsOf(const Roster &roster)
{
    QStringList rows;
    for (const RosterStudent &s : roster.students)
        rows << QStringList{s.number, s.name, s.reading, s.account}.join(u'|');
    return rows;
}

QByteArray attempt(const QString &login, const QString &name, int misses, bool solve = true)
{
    AttemptScript script(line2, login, name, lesson);
    script.show(1);
    for (int i = 0; i < misses; ++i)
        script.miss(signOf2);
    script.hit().hit();
    if (solve)
        script.solve();
    return script.end(CourseEnd::Quit).bytes();
}

// The class of the tests below: a roster of five, with records of three
// of them, of one account it does not list, and of one account that two
// students shared under names typed at the start.
const QByteArray classRoster = utf8("出席番号,氏名,よみ,アカウント\n"
                                    "5,山田 花子,やまだ はなこ,hanako\n"
                                    "1,伊藤 一郎,いとう いちろう,ichiro\n"
                                    "3,佐藤 太郎,さとう たろう,taro\n"
                                    "4,鈴木 三郎,すずき さぶろう,saburo\n"
                                    "2,高橋 次郎,たかはし じろう,shared\n");

ClassResults classOnRoster()
{
    ClassResults results = classResults({
        {QStringLiteral("hanako.jsonl"), readAttempt(attempt("hanako", "hanako", 1))},
        {QStringLiteral("taro.jsonl"), readAttempt(attempt("taro", "Taro Sato", 3, false))},
        {QStringLiteral("guest.jsonl"), readAttempt(attempt("guest", "ゲスト", 5))},
        {QStringLiteral("shared-a.jsonl"), readAttempt(attempt("shared", "たかはし", 2))},
        {QStringLiteral("shared-b.jsonl"), readAttempt(attempt("shared", "じろう", 0))},
    });
    placeOnRoster(results, *readRoster(classRoster).roster);
    return results;
}

QStringList namesIn(const QAbstractItemModel &model, int column = ClassTableModel::NameColumn)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, column).data().toString();
    return names;
}

} // namespace

class TestRoster : public QObject
{
    Q_OBJECT

private slots:
    void readsRoster_data();
    void readsRoster();
    void refusesWhatIsNoRoster_data();
    void refusesWhatIsNoRoster();
    void rowsFollowTheRoster();
    void ordersAsTheirLabelsSay_data();
    void ordersAsTheirLabelsSay();
    void namesSortByReading();
    void windowReadsTheFolderRoster();
    void exampleRosterReads();
};

void TestRoster::readsRoster_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("problems");

    const QStringList two{"1|伊藤 花子|いとう はなこ|hanako", "2|佐藤 太郎|さとう たろう|taro"};
    const QByteArray plain = utf8("出席番号,氏名,よみ,アカウント\r\n2,佐藤 太郎,さとう たろう,taro\r\n"
                                  "1,伊藤 花子,いとう はなこ,hanako\r\n");
    QTest::newRow("UTF-8, CR LF") << plain << two << QStringList();
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + plain << two << QStringList();
    QTest::newRow("UTF-8, LF, no newline at the end")
        << QByteArray(plain).replace("\r\n", "\n").chopped(1) << two << QStringList();
    QTest::newRow("Shift_JIS as Excel writes it")
        << excelShiftJis << two + QStringList{"3|表 ソラ|おもて そら|sora"} << QStringList();
    QTest::newRow("quoted: commas, quotes, a line break")
        << utf8("\"出席番号\",\"氏名\",\"よみ\",\"アカウント\"\r\n"
                "\"1\",\"山田, \"\"ハナ\"\" 花子\",\"やまだ\r\nはなこ\",\"hanako\"\r\n"
                "\"2\",\"佐藤 太郎\",\"\",taro\r\n")
        << QStringList{"1|山田, \"ハナ\" 花子|やまだ\r\nはなこ|hanako", "2|佐藤 太郎||taro"} << QStringList();
    QTest::newRow("columns in another order, other names")
        << utf8("ログイン,番号,名前\nhanako,1,伊藤 花子\ntaro,2,佐藤 太郎\n")
        << QStringList{"1|伊藤 花子||hanako", "2|佐藤 太郎||taro"} << QStringList();
    QTest::newRow("出席番号 by number, full-width too, none last")
        << utf8("出席番号,氏名,よみ,アカウント\n10,十,,s10\n,無番,,none\n２,二,,s2\n1,一,,s1\n")
        << QStringList{"1|一||s1", "２|二||s2", "10|十||s10", "|無番||none"} << QStringList();
    QTest::newRow("empty rows, an account missing, an account twice")
        << utf8("出席番号,氏名,よみ,アカウント\n1,一,,s1\n\n,,,\n2,二,,\n3,三,,s1\n")
        << QStringList{"1|一||s1"}
        << QStringList{"5 行目：アカウントがないので表に入れていません",
                       "6 行目：アカウント「s1」は 2 行目にもあります（記録は 2 行目の生徒に数えます）"};
    QTest::newRow("a name missing: the account stands for it")
        << utf8("出席番号,氏名,よみ,アカウント\n1,,,s1\n") << QStringList{"1|s1||s1"} << QStringList();
}

void TestRoster::readsRoster()
{
    QFETCH(QByteArray, bytes);
    const RosterReading reading = readRoster(bytes);
    QVERIFY2(reading.roster, qPrintable(reading.fault));
    QTEST(rowsOf(*reading.roster), "rows");
    QTEST(QStringList(reading.roster->problems.begin(), reading.roster->problems.end()), "problems");
}

void TestRoster::refusesWhatIsNoRoster_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");
    QTest::newRow("empty") << QByteArray() << "名簿が空です";
    QTest::newRow("no header of its columns") << utf8("1,伊藤 花子,hanako\n")
                                             << "名簿の 1 行目に「氏名」と「アカウント」の列がありません";
    QTest::newRow("Latin-1, neither UTF-8 nor Shift_JIS")
        << QByteArray("caf\xe9,\xff\n") << "名簿の文字コードが読めません（UTF-8 か Shift_JIS で保存してください）";
    QTest::newRow("too large") << QByteArray(2 * 1024 * 1024, 'a') << "名簿が大きすぎます（1024 KB まで）";
}

void TestRoster::refusesWhatIsNoRoster()
{
    QFETCH(QByteArray, bytes);
    const RosterReading reading = readRoster(bytes);
    QVERIFY(!reading.roster);
    QTEST(reading.fault, "fault");
}

// One row an account of the roster, started or not; the shared account's
// two names in its one row; the account not listed kept, marked, after them.
void TestRoster::rowsFollowTheRoster()
{
    const ClassResults results = classOnRoster();
    QCOMPARE(results.courses.size(), 1u);
    ClassTableModel model;
    model.setCourse(results.courses[0]);
    QVERIFY(model.hasRoster());
    QCOMPARE(namesIn(model), (QStringList{"伊藤 一郎", "高橋 次郎", "佐藤 太郎", "鈴木 三郎", "山田 花子",
                                          "ゲスト（名簿にない）"}));
    QCOMPARE(namesIn(model, ClassTableModel::NumberColumn), (QStringList{"1", "2", "3", "4", "5", ""}));
    QCOMPARE(namesIn(model, ClassTableModel::ProgressColumn),
             (QStringList{"まだ", "1 / 2", "0 / 2", "まだ", "1 / 2", "1 / 2"}));
    QCOMPARE(namesIn(model, ClassTableModel::MissesColumn), (QStringList{"0", "2", "3", "0", "1", "5"}));
    const StudentRow &shared = model.course().students[1];
    QCOMPARE(shared.attempts, 2);
    QCOMPARE(shared.problems[0].state, ProblemState::Solved);
    QCOMPARE(model.index(0, ClassTableModel::NameColumn).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("伊藤 一郎（いとう いちろう）：まだ始めていない"));
    QCOMPARE(model.index(3, ClassTableModel::FirstProblemColumn).data().toString(), QString());
}

void TestRoster::ordersAsTheirLabelsSay_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("logins");
    // The account not on the roster stays last either way round.
    QTest::newRow("出席番号順") << int(ClassTableModel::NumberColumn) << int(Qt::AscendingOrder)
                              << QStringList{"ichiro", "shared", "taro", "saburo", "hanako", "guest"};
    QTest::newRow("名前の順: by reading") << int(ClassTableModel::NameColumn) << int(Qt::AscendingOrder)
                                       << QStringList{"ichiro", "taro", "saburo", "shared", "hanako", "guest"};
    QTest::newRow("解けた問題の少ない順: ties by number")
        << int(ClassTableModel::ProgressColumn) << int(Qt::AscendingOrder)
        << QStringList{"ichiro", "taro", "saburo", "shared", "hanako", "guest"};
    QTest::newRow("ミスの多い順") << int(ClassTableModel::MissesColumn) << int(Qt::DescendingOrder)
                               << QStringList{"taro", "shared", "hanako", "saburo", "ichiro", "guest"};
}

void TestRoster::ordersAsTheirLabelsSay()
{
    QFETCH(int, column);
    QFETCH(int, order);
    ClassTableModel model;
    model.setCourse(classOnRoster().courses[0]);
    ClassSortModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(column, Qt::SortOrder(order));
    QStringList logins;
    for (int row = 0; row < sorted.rowCount(); ++row)
        logins << model.course().students[std::size_t(sorted.mapToSource(sorted.index(row, 0)).row())].login;
    QTEST(logins, "logins");
}

// A roster without 出席番号 but with readings: 名前の順 follows the readings,
// not the characters' codes nor the kanji's own order.
void TestRoster::namesSortByReading()
{
    const QByteArray roster = utf8("氏名,よみ,アカウント\n伊藤,いとう,a\n佐藤,さとう,b\n山田,やまだ,c\n"
                                   "田中,たなか,d\n鈴木,すずき,e\n高橋,たかはし,f\n");
    ClassResults results = classResults({{QStringLiteral("a.jsonl"), readAttempt(attempt("a", "a", 0))}});
    placeOnRoster(results, *readRoster(roster).roster);
    ClassTableModel model;
    model.setCourse(results.courses[0]);
    ClassSortModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(ClassTableModel::NameColumn, Qt::AscendingOrder);
    QCOMPARE(namesIn(sorted), (QStringList{"伊藤", "佐藤", "鈴木", "高橋", "田中", "山田"}));
    sorted.sort(ClassTableModel::NameColumn, Qt::DescendingOrder);
    QCOMPARE(namesIn(sorted), (QStringList{"山田", "田中", "高橋", "鈴木", "佐藤", "伊藤"}));
}

// The window reads 名簿.csv beside the records, takes the class's order,
// shows 出席番号, lists what of the roster it left out, and follows a change.
void TestRoster::windowReadsTheFolderRoster()
{
    QTemporaryDir folder;
    QVERIFY(writeFixtureFile(folder.path(), "hanako.jsonl", attempt("hanako", "hanako", 1)));
    QVERIFY(writeFixtureFile(folder.path(), "guest.jsonl", attempt("guest", "ゲスト", 0)));
    ClassWindow window(folder.path());
    window.show();
    QVERIFY(window.table()->isColumnHidden(ClassTableModel::NumberColumn));
    QCOMPARE(namesIn(*window.table()->model()), (QStringList{"hanako", "ゲスト"}));

    QVERIFY(writeFixtureFile(folder.path(), rosterFileName(), excelShiftJis + "4,Sato,,taro\r\n"));
    QTRY_COMPARE(namesIn(*window.table()->model()),
                 (QStringList{"伊藤 花子", "佐藤 太郎", "表 ソラ", "ゲスト（名簿にない）"}));
    QVERIFY(!window.table()->isColumnHidden(ClassTableModel::NumberColumn));
    QCOMPARE(window.orderChooser()->currentText(), QStringLiteral("出席番号順"));
    QCOMPARE(window.table()->horizontalHeader()->sortIndicatorSection(), int(ClassTableModel::NumberColumn));
    QCOMPARE(window.unreadableList()->count(), 1);
    QCOMPARE(window.unreadableList()->item(0)->text(),
             QStringLiteral("名簿.csv：5 行目：アカウント「taro」は 2 行目にもあります（記録は 2 行目の生徒に数えます）"));
}

// The example shipped for teachers to copy reads as it says.
void TestRoster::exampleRosterReads()
{
    QFile file(QStringLiteral(ZUVELA_EXAMPLES "/名簿.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const RosterReading reading = readRoster(file.readAll());
    QVERIFY2(reading.roster, qPrintable(reading.fault));
    QCOMPARE(reading.roster->students.size(), 6u);
    QVERIFY(reading.roster->problems.empty());
    QCOMPARE(rowsOf(*reading.roster).last(), QStringLiteral("6|山田 \"ハナ\" 花子|やまだ はなこ|s06"));
}

} // namespace tst_roster

ZUVELA_QTEST_MAIN(tst_roster, TestRoster)
#include "tst_roster.moc"
