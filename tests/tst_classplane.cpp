// SPDX-License-Identifier: GPL-3.0-or-later
// One problem across the class: its plane with every student's clicks (each
// at the pixel the record keeps, in the colour of what it fits), its figures,
// and the switch that hides the students' names everywhere the view shows them.

#include "classview/classplane.h"
#include "classview/classwindow.h"
#include "plane/geometry.h"
#include "platform/imagesurface.h"
#include "recordfixture.h"
#include "testprogram.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace tst_classplane {

using namespace zuvela;
using namespace zuvela::test;

namespace {


// Problem 2 is y = x/2 over 0 <= x <= 6.
const RecordedCourse course = fixtureCourse(QStringLiteral("c1"), QStringLiteral("比例"), {{2}, {0.5, 0, 6}});

// Client pixel of plane point (x, y), by the plane's own mapping.
QPoint pixelOf(double x, double y)
{
    // Rows grow downwards while y grows upwards, so the scaled y is subtracted from originRow. It
    // is rounded to the nearest pixel, whereas the column from columnOf is cut to an int.
    return QPoint(int(columnOf(x)), int(originRow - std::lround(pixelsPerUnit * y)));
}

// At x = 2 the problem's line has y = 1, so y = -1 is the same point with the sign of the slope
// turned round.
const QPoint signClick = pixelOf(2, -1);      // on y = -x/2
// -4 / 2 = -2 satisfies the equation, but x = -4 lies left of the interval's start at 0.
const QPoint outsideClick = pixelOf(-4, -2);  // on the line, beyond its interval
const QPoint strayClick = pixelOf(-5, 7);     // on no line a mistake draws
// The same pixel as the counted point (4, 2). It becomes "too near" through the miss recorded with
// it, not through its place.
const QPoint tooNearClick = pixelOf(4, 2);    // on the line, after a point beside it

// An attempt at problem 2 with clicks of each kind, made by the record's own statements.
QByteArray clicksOnProblem2(const QString &login, const QString &name, const QDateTime &start, bool solve)
{
    // The lambda supplies random ids, so attempts built by separate calls do not share them.
    AttemptStatements statements(agent(name, login, QStringLiteral("pc01")), [] { return QUuid::createUuid(); });
    // A running clock: the calls below assign to it inside their arguments, so each statement is
    // one second later than the one before.
    QDateTime at = start;
    QByteArray bytes = recordLine(statements.start(course, at));
    const auto add = [&](const std::vector<QJsonObject> &more) {
        for (const QJsonObject &statement : more)
            bytes += recordLine(statement);
    };
    add(statements.show(2, at = at.addSecs(1)));
    // points is the number of counted points after the click, so a miss repeats the earlier number
    // and a hit raises it by one.
    const auto click = [&](QPoint pixel, bool onGraph, bool counted, int points) {
        add({statements.click({pixel, onGraph, counted, points}, at = at.addSecs(1))});
    };
    click(signClick, false, false, 0);
    click(outsideClick, false, false, 0);
    click(strayClick, false, false, 0);
    click(pixelOf(4, 2) + QPoint(0, 0), true, true, 1);
    // Solving takes a second counted point and then the solve statement, joined by a comma so that
    // both belong to the if. With show at second 1, five clicks at 2 to 6 and solve at 7, the time
    // spent is 6 seconds, which the figures test reads back. The other branch clicks one pixel
    // beside the counted point, so its points stay at 1.
    if (solve)
        click(pixelOf(6, 3), true, true, 2), add(statements.solve(at = at.addSecs(1)));
    else
        click(tooNearClick + QPoint(1, 0), true, false, 1);
    return bytes;
}

// Writes two readable attempts and one unreadable file. The function returns void because QVERIFY
// leaves it with a plain return.
void writeClass(const QString &folder)
{
    QVERIFY(writeFixtureFile(folder, "hanako-1.jsonl", clicksOnProblem2("hanako", "山田 花子", lesson, true)));
    // This attempt starts 30 seconds after the first and ends unsolved, which gives the view one
    // solver among two students who tackled the problem.
    QVERIFY(writeFixtureFile(folder, "taro-1.jsonl", clicksOnProblem2("taro", "佐藤 太郎", lesson.addSecs(30), false)));
    // An object that is never closed cannot be parsed. The file's name carries a login, so a
    // message about the file can show a student's account.
    QVERIFY(writeFixtureFile(folder, "broken-hanako.jsonl", "{\n"));
}

// Reads the colour at a client pixel after widgetPoint has turned it into a point of the widget.
// The alpha bits are forced on, so the result compares equal to an opaque colour whatever alpha
// the grabbed image holds.
QRgb pixelAt(const QImage &image, QPoint client)
{
    return image.pixel(ClassPlane::widgetPoint(client)) | 0xff000000u;
}

// Builds a student with a single problem, so the figures are asked for at index 0. The time is
// stored whatever the state, which lets a row give a time to a student who did not solve.
StudentRow studentWith(const QString &name, ProblemState state, qint64 ms, std::vector<std::pair<Misconception, int>> misses)
{
    StudentRow student;
    student.login = student.name = name;
    ProblemResult cell{state, ms, {}};
    for (const auto &[kind, count] : misses) {
        // The enum's value is the index into byKind, and total is raised along with it: {Sign, 1}
        // and {OffByOne, 3} give a total of 4.
        cell.misses.byKind[std::size_t(kind)] = count;
        cell.misses.total += count;
    }
    student.problems = {cell};
    return student;
}

// Every text the window shows or tells a screen reader, the table's included.
QStringList shownTexts(ClassWindow &window)
{
    QStringList texts{window.windowTitle()};
    // findChildren goes down through the whole tree of widgets, not just the window's direct
    // children.
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        // isVisibleTo leaves out widgets hidden inside the window, so a panel must be opened
        // before its texts can be found here.
        if (!widget->isVisibleTo(&window))
            continue;
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription()
              << widget->statusTip() << widget->whatsThis();
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        // The entries are read from the box itself, so names in a closed list are found too.
        if (auto *box = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i) << box->itemData(i, Qt::ToolTipRole).toString();
        if (auto *list = qobject_cast<QListWidget *>(widget))
            for (int i = 0; i < list->count(); ++i)
                texts << list->item(i)->text() << list->item(i)->toolTip();
    }
    // Reading the view's model reaches rows and columns that are scrolled out of sight.
    const QAbstractItemModel *model = window.table()->model();
    // A name replaced in the displayed text could still remain in a tooltip or an accessible text,
    // so these roles are read separately.
    const int roles[] = {Qt::DisplayRole, Qt::ToolTipRole, Qt::AccessibleTextRole, Qt::AccessibleDescriptionRole,
                         Qt::StatusTipRole, Qt::WhatsThisRole};
    for (int role : roles) {
        for (int row = 0; row < model->rowCount(); ++row) {
            texts << model->headerData(row, Qt::Vertical, role).toString();
            for (int column = 0; column < model->columnCount(); ++column)
                texts << model->index(row, column).data(role).toString();
        }
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->headerData(column, Qt::Horizontal, role).toString();
    }
    // What a screen reader walks: the table's cells as its accessible children.
    if (QAccessibleInterface *table = QAccessible::queryAccessibleInterface(window.table()))
        for (int i = 0; i < table->childCount(); ++i)
            if (QAccessibleInterface *child = table->child(i))
                texts << child->text(QAccessible::Name) << child->text(QAccessible::Description);
    return texts;
}

// Matches parts of texts: one word inside one text is enough, and an empty list of either gives
// false.
bool anyHolds(const QStringList &texts, const QStringList &words)
{
    for (const QString &text : texts)
        for (const QString &word : words)
            if (text.contains(word))
                return true;
    return false;
}

} // namespace

// Qt Test calls a slot ending in _data first, to fill the rows for the test of the same name. The
// class has no fields: tests share just the constant course and click pixels above, and those that
// need a folder or window make their own.
class TestClassPlane : public QObject
{
    Q_OBJECT

private slots:
    void clicksAreNamed_data();
    void clicksAreNamed();
    void planeShowsClicksAtTheirPixels();
    void figures_data();
    void figures();
    void legendCountsEachKind();
    void hiddenNamesKeepTheirNumbers();
    void namesHiddenEverywhere();
};

// The enums travel as ints, with -1 for a click that fits no mistake. The counted and too-near
// rows use the same pixel, so the recorded outcome has to tell them apart.
void TestClassPlane::clicksAreNamed_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("counted");
    QTest::addColumn<QString>("miss");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mistake");
    const int none = -1;
    QTest::newRow("counted") << pixelOf(4, 2) << true << "" << int(MarkKind::OnLine) << none;
    QTest::newRow("too near") << tooNearClick << false << "too-near" << int(MarkKind::TooNear) << none;
    // This row and the stray one are both recorded as "off-line". What separates them is whether
    // the pixel lies on a line that some mistake would draw.
    QTest::newRow("sign") << signClick << false << "off-line" << int(MarkKind::Mistake) << int(Misconception::Sign);
    QTest::newRow("beyond the interval") << outsideClick << false << "outside-interval" << int(MarkKind::Mistake)
                                         << int(Misconception::OutsideInterval);
    QTest::newRow("stray") << strayClick << false << "off-line" << int(MarkKind::Stray) << none;
}

void TestClassPlane::clicksAreNamed()
{
    QFETCH(QPoint, pixel);
    QFETCH(bool, counted);
    QFETCH(QString, miss);
    QFETCH(int, kind);
    QFETCH(int, mistake);
    // Problem numbers in the record start at 1 and the vector at 0, so problem 2 is problems[1].
    const ClickMark mark = clickMark({2, pixel, counted, miss}, course.problems[1]);
    QCOMPARE(int(mark.kind), kind);
    // An empty optional becomes -1, the value the rows use for no mistake.
    QCOMPARE(mark.mistake ? int(*mark.mistake) : -1, mistake);
    QCOMPARE(mark.pixel, pixel);
}

void TestClassPlane::planeShowsClicksAtTheirPixels()
{
    QTemporaryDir folder;
    writeClass(folder.path());
    ClassWindow window(folder.path());
    window.show();
    QVERIFY(!window.problemPanel()->isVisible());
    // A problem's header, clicked, shows its plane (and sorts by it).
    QHeaderView *header = window.table()->horizontalHeader();
    // One past the first problem's column is the column of problem 2.
    const int section = ClassTableModel::FirstProblemColumn + 1;
    // The click goes to the header's viewport, in its coordinates, at the middle of the section
    // and so away from the edges where a drag resizes it.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                             header->height() / 2));
    QTRY_VERIFY(window.problemPanel()->isVisible());
    // Entry 0 of the chooser stands for no problem, so the problem with index 1 is entry 2.
    QCOMPARE(window.problemChooser()->currentIndex(), 2);
    const QImage image = window.problemPanel()->plane()->grab().toImage();
    // The checks below read single pixels, so the image must have exactly one pixel for each pixel
    // of the plane's area.
    QCOMPARE(image.size(), classPlaneArea().size());

    // Each click in its colour at the pixel the plane's mapping gives.
    QCOMPARE(pixelAt(image, signClick), toQRgb(markColor(MarkKind::Mistake, Misconception::Sign)));
    QCOMPARE(pixelAt(image, outsideClick), toQRgb(markColor(MarkKind::Mistake, Misconception::OutsideInterval)));
    QCOMPARE(pixelAt(image, strayClick), toQRgb(markColor(MarkKind::Stray)));
    // The point (6, 3) was clicked in the solved attempt alone, so its colour comes from a single
    // mark.
    QCOMPARE(pixelAt(image, pixelOf(6, 3)), toQRgb(markColor(MarkKind::OnLine)));
    // The too-near click's square runs through the pixels 3 either side.
    const QPoint nearPixel = tooNearClick + QPoint(1, 0);
    QCOMPARE(pixelAt(image, nearPixel - QPoint(3, 0)), toQRgb(markColor(MarkKind::TooNear)));
    QCOMPARE(pixelAt(image, nearPixel + QPoint(3, 0)), toQRgb(markColor(MarkKind::TooNear)));
    // The line where its rows say, within its interval only.
    for (int column : {550, 600, 645})
        QCOMPARE(pixelAt(image, QPoint(column, int(rowAt(0.5, column)))), toQRgb(classLineColor));
    // rowAt still gives a row for these columns, which lie outside 0 to 6. A line drawn without
    // regard to the interval would pass through them.
    for (int column : {450, 710})
        QCOMPARE(pixelAt(image, QPoint(column, int(rowAt(0.5, column)))), toQRgb(backgroundColor));
    // The program's own grid under it all.
    QCOMPARE(pixelAt(image, QPoint(plotLeft, 50)), qRgb(0, 128, 0));
    QCOMPARE(pixelAt(image, QPoint(originColumn, 50)), qRgb(0, 0, 255));

    // Both students missed once by sign and once by interval, so the two mistakes tie and both are
    // named with 2 students. The stray click, though also made by both, is not named as a mistake.
    QCOMPARE(window.problemPanel()->figuresLabel()->text(),
             QStringLiteral("取り組んだ 2 人のうち 1 人が解けた、かかった時間の中央値 6秒、"
                            "多いつまずき 符号の取り違え・変域の外（2 人）"));
    // The table alone again.
    window.showProblem(-1);
    QCOMPARE(window.problemChooser()->currentIndex(), 0);
}

void TestClassPlane::figures_data()
{
    using M = Misconception;
    using S = ProblemState;
    QTest::addColumn<std::vector<StudentRow>>("students");
    QTest::addColumn<int>("solved");
    QTest::addColumn<qint64>("median"); // -1: none
    QTest::addColumn<std::vector<M>>("commonest");
    QTest::addColumn<int>("commonestStudents");
    // The solved times sort to 10, 20 and 30 seconds, so the median is 20. Counting the 1 second
    // of the student who left would give 15.
    QTest::newRow("odd count: the middle")
        << std::vector<StudentRow>{studentWith("a", S::Solved, 30'000, {}), studentWith("b", S::Solved, 10'000, {}),
                                   studentWith("c", S::Solved, 20'000, {}), studentWith("d", S::Left, 1'000, {})}
        << 3 << qint64(20'000) << std::vector<M>{} << 0;
    // Sorted, the times are 10, 20, 30 and 41 seconds, and (20 + 30) / 2 = 25. The mean of all
    // four would be 25.25, so the two cannot be confused.
    QTest::newRow("even count: the mean of the two middle")
        << std::vector<StudentRow>{studentWith("a", S::Solved, 41'000, {}), studentWith("b", S::Solved, 10'000, {}),
                                   studentWith("c", S::Solved, 30'000, {}), studentWith("d", S::Solved, 20'000, {})}
        << 4 << qint64(25'000) << std::vector<M>{} << 0;
    // (1000 + 1001) / 2 is 1000.5, which whole milliseconds hold as 1000.
    QTest::newRow("even count, the mean rounded down")
        << std::vector<StudentRow>{studentWith("a", S::Solved, 1'001, {}), studentWith("b", S::Solved, 1'000, {})}
        << 2 << qint64(1'000) << std::vector<M>{} << 0;
    // The 5 seconds of an unfinished problem give no median, yet that student's miss still counts
    // towards the commonest mistake.
    QTest::newRow("none solved: no median")
        << std::vector<StudentRow>{studentWith("a", S::InProgress, 5'000, {{M::Sign, 1}}),
                                   studentWith("b", S::NotReached, 0, {})}
        << 0 << qint64(-1) << std::vector<M>{M::Sign} << 1;
    // Sign has 2 misses from two students and Reciprocal 9 from one, so the number of students
    // decides first.
    QTest::newRow("most students, not most misses")
        << std::vector<StudentRow>{studentWith("a", S::Left, 0, {{M::Reciprocal, 9}}),
                                   studentWith("b", S::Left, 0, {{M::Sign, 1}}),
                                   studentWith("c", S::Left, 0, {{M::Sign, 1}})}
        << 0 << qint64(-1) << std::vector<M>{M::Sign} << 2;
    // Both mistakes were made by two students. OffByOne has 3 + 1 = 4 misses against 2 for Sign.
    QTest::newRow("students tied: more misses wins")
        << std::vector<StudentRow>{studentWith("a", S::Left, 0, {{M::Sign, 1}, {M::OffByOne, 3}}),
                                   studentWith("b", S::Left, 0, {{M::Sign, 1}, {M::OffByOne, 1}})}
        << 0 << qint64(-1) << std::vector<M>{M::OffByOne} << 2;
    // Each mistake has one student and 2 misses. Sign is expected first although the student who
    // made OffByOne comes first, so the order does not follow the rows.
    QTest::newRow("tied on both: each named")
        << std::vector<StudentRow>{studentWith("a", S::Solved, 4'000, {{M::OffByOne, 2}}),
                                   studentWith("b", S::Solved, 2'000, {{M::Sign, 2}})}
        << 2 << qint64(3'000) << std::vector<M>{M::Sign, M::OffByOne} << 1;
}

void TestClassPlane::figures()
{
    QFETCH(std::vector<StudentRow>, students);
    QFETCH(int, solved);
    QFETCH(qint64, median);
    QFETCH(std::vector<Misconception>, commonest);
    QFETCH(int, commonestStudents);
    // This local course hides the fixture of the same name. Its one problem name matches the
    // single cell studentWith gives a student.
    CourseResults course;
    course.problemNames = {QStringLiteral("y = 2 x")};
    course.students = students;
    const ProblemFigures figures = problemFigures(course, 0);
    QCOMPARE(figures.solved, solved);
    // -1 marks a missing median in the rows. No time in them is negative, so it cannot be mistaken
    // for a real one.
    QCOMPARE(figures.medianMs.value_or(-1), median);
    QCOMPARE(figures.commonest, commonest);
    QCOMPARE(figures.commonestStudents, commonestStudents);
}

void TestClassPlane::legendCountsEachKind()
{
    // OffByOne comes before Sign here and appears twice, so the expected texts show both the
    // grouping and an order that is not that of the clicks.
    const std::vector<ClickMark> marks = {{{}, MarkKind::Mistake, Misconception::OffByOne},
                                          {{}, MarkKind::Stray, {}},
                                          {{}, MarkKind::Mistake, Misconception::Sign},
                                          {{}, MarkKind::Mistake, Misconception::OffByOne}};
    QStringList texts;
    for (const LegendEntry &entry : legendEntries(marks))
        texts << legendText(entry);
    // Counted points are listed even at 0, while the too-near kind, which no mark has, gets no
    // entry.
    QCOMPARE(texts, (QStringList{"線の上（数えた点） 0", "符号の取り違え 1", misconceptionName(Misconception::OffByOne) + " 2",
                                 "どの線にも当たらない 1"}));
}

void TestClassPlane::hiddenNamesKeepTheirNumbers()
{
    const auto reading = [](const QString &login, const QString &name, int minutes) {
        return RecordFileReading{login + ".jsonl",
                                 readAttempt(AttemptScript(course, login, name, lesson.addSecs(60 * minutes))
                                                 .show(1).hit().bytes())};
    };
    // The later starter is put first in the list, so hanako can get number 1 by the time of the
    // attempt but not by the order of the files.
    std::vector<RecordFileReading> files = {reading("taro", "佐藤 太郎", 5), reading("hanako", "山田 花子", 0)};
    // The files are captured by reference and the results worked out afresh at each call, so a
    // file added later is taken into account.
    const auto numbers = [&files] {
        const CourseResults course = classResults(files).courses.front();
        const std::vector<QString> names = hiddenNames(files, course);
        // hiddenNames gives its names in the order of course.students. Keying them by login keeps
        // the comparison independent of how the rows are sorted.
        std::map<QString, QString> byLogin;
        for (std::size_t i = 0; i < names.size(); ++i)
            byLogin[course.students[i].login] = names[i];
        return byLogin;
    };
    QCOMPARE(numbers(), (std::map<QString, QString>{{"hanako", "生徒 1"}, {"taro", "生徒 2"}}));
    // A student who joins later takes the next number, whatever the name's order.
    files.push_back(reading("aoi", "青木 あおい", 10));
    QCOMPARE(numbers(), (std::map<QString, QString>{{"aoi", "生徒 3"}, {"hanako", "生徒 1"}, {"taro", "生徒 2"}}));
}

void TestClassPlane::namesHiddenEverywhere()
{
    QTemporaryDir folder;
    writeClass(folder.path());
    // The class list gives readings, 出席番号 and one who has not started.
    QVERIFY(writeFixtureFile(folder.path(), "名簿.csv",
                             "出席番号,氏名,よみ,アカウント\r\n1,山田 花子,やまだ はなこ,hanako\r\n"
                             "2,佐藤 太郎,さとう たろう,taro\r\n3,鈴木 三郎,すずき さぶろう,saburo\r\n"));
    ClassWindow window(folder.path());
    window.show();
    // Opens the problem's panel, because the walk skips hidden widgets and would otherwise miss
    // the names listed there.
    window.showProblem(1);
    // Two students come from the records and the third from the class list alone. The unreadable
    // file adds no row.
    QCOMPARE(window.model().rowCount(), 3);
    // Family and given names are separate entries, so a text that still shows half of a name is
    // caught as well.
    const QStringList names{"山田", "花子", "佐藤", "太郎", "鈴木", "三郎", "やまだ", "さとう", "すずき",
                            "hanako", "taro", "saburo", "出席番号 1", "出席番号 2", "出席番号 3"};
    // The walk finds the names while they show, so it would find them hidden too.
    QVERIFY(anyHolds(shownTexts(window), {"山田 花子"}));
    QVERIFY(anyHolds(shownTexts(window), {"hanako"})); // the unreadable file, named by the account
    QVERIFY(anyHolds(shownTexts(window), {"取り組んで解けていない: 佐藤 太郎"}));

    window.hideNamesBox()->setChecked(true);
    QStringList texts = shownTexts(window);
    for (const QString &text : texts)
        for (const QString &name : names)
            QVERIFY2(!text.contains(name), qPrintable(text));
    // Finding the numbers shows that the names were replaced and not merely left blank.
    QVERIFY(anyHolds(texts, {"生徒 1"}));
    QVERIFY(anyHolds(texts, {"取り組んで解けていない: 生徒 2"}));
    // What is written for the class's file keeps the names, in the table's order.
    QTemporaryDir saved;
    const QString csvPath = QDir(saved.path()).filePath("class.csv");
    // The chooser answers with a fixed path in place of a file dialog, which would wait for a
    // user.
    window.setSaveChooser([&](const QString &, const QString &, const QString &) { return csvPath; });
    QVERIFY(window.exportCsv());
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(csv.readAll());
    QVERIFY(written.contains("山田 花子") && written.contains("佐藤 太郎"));
    QVERIFY(!written.contains("生徒 1"));

    // Still hidden after the folder changes; back when the switch is off.
    QVERIFY(writeFixtureFile(folder.path(), "hanako-2.jsonl", clicksOnProblem2("hanako", "山田 花子", lesson.addSecs(90), false)));
    // Reads the folder again at once, so the test does not depend on when a change to it would be
    // noticed.
    window.refresh();
    // The earlier list is a copy of the texts from before the refresh, so they have to be
    // collected again.
    texts = shownTexts(window);
    for (const QString &text : texts)
        for (const QString &name : names)
            QVERIFY2(!text.contains(name), qPrintable(text));
    window.hideNamesBox()->setChecked(false);
    QVERIFY(anyHolds(shownTexts(window), {"山田 花子"}));
}

} // namespace tst_classplane

// The Q_OBJECT class is defined in this source file and not in a header, so the code moc generates
// for it is included below, where the full class is known.
ZUVELA_QTEST_MAIN(tst_classplane, TestClassPlane)
#include "tst_classplane.moc"
