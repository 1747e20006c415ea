// SPDX-License-Identifier: GPL-3.0-or-later
// What the student does with a problem in the course editor, plot its points
// or read its equation off the graph: a check in the problems' table
// (読み取り), written into the file's own lines as task = "read" and read
// back, undone alone; the picture with its box, the reader's verdicts and
// 試す follow it; a task word the reader refuses is told at its place.

#include "courseeditor/problemtablemodel.h"
#include "editorfixture.h"
#include "testprogram.h"

#include <QTest>

namespace tst_editortask {

using namespace zuvela;
using namespace zuvela::test;

namespace {

const QString readHeader = QStringLiteral("読み取り");

} // namespace

class TestEditorTask : public QObject
{
    Q_OBJECT

private slots:
    void taskWrittenIntoTheLines_data();
    void taskWrittenIntoTheLines();
    void newProblemToReadWrittenWithItsTask();
    void taskUndoneAndRedone();
    void taskColumnSwitchesThePicture();
    void unreadableProblemToldAtItsPlace();
    void pointsNotCountedForAProblemToRead();
    void refusedTaskMarkedInItsCell();
};

void TestEditorTask::taskWrittenIntoTheLines_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("task"); // ProblemTask chosen in the form
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("read"); // ProblemTask, as the reader reads the file written
    const int plot = int(ProblemTask::Plot);
    const int read = int(ProblemTask::Read);
    QTest::newRow("a line made one to read: its task first")
        << "# 読む\n[[problem]]\na = \"2/3\" # 三分の二\nxmin = 0\n"
        << read << "# 読む\n[[problem]]\ntask = \"read\"\na = \"2/3\" # 三分の二\nxmin = 0\n"
        << read;
    QTest::newRow("a curve made one to read: its task after its kind")
        << "[[problem]]\nkind = \"inverse\"  # 双曲線\na = 6\n"
        << read << "[[problem]]\nkind = \"inverse\"  # 双曲線\ntask = \"read\"\na = 6\n"
        << read;
    QTest::newRow("made one to plot: its comment stays")
        << "[[problem]]\ntask = \"read\"  # 読み取り\na = 2\n"
        << plot << "[[problem]]\n# 読み取り\na = 2\n"
        << plot;
    QTest::newRow("a task after a made one to plot") << "[[problem]]\na = 2\ntask = \"read\"\nxmin = 1\n"
                                                     << plot << "[[problem]]\na = 2\nxmin = 1\n"
                                                     << plot;
    QTest::newRow("plot written out stays") << "[[problem]]\ntask = \"plot\" # 点\na = 2\n"
                                            << plot << "[[problem]]\ntask = \"plot\" # 点\na = 2\n"
                                            << plot;
    QTest::newRow("plot written out made one to read") << "[[problem]]\ntask = \"plot\" # 点\na = 2\n"
                                                       << read << "[[problem]]\ntask = \"read\" # 点\na = 2\n"
                                                       << read;
    QTest::newRow("read stays read, in its own quotes") << "[[problem]]\ntask = 'read'\na = 2\n"
                                                        << read << "[[problem]]\ntask = 'read'\na = 2\n"
                                                        << read;
    QTest::newRow("a refused task made one to read") << "[[problem]]\ntask = \"graph\"\na = 2\n"
                                                     << read << "[[problem]]\ntask = \"read\"\na = 2\n"
                                                     << read;
    QTest::newRow("a refused task made one to plot") << "[[problem]]\ntask = 2\na = 2\n"
                                                     << plot << "[[problem]]\na = 2\n"
                                                     << plot;
}

// The task chosen in the form is written into the problem's own lines, and
// read back, by the reader and into the form, as chosen.
void TestEditorTask::taskWrittenIntoTheLines()
{
    QFETCH(QString, file);
    QFETCH(int, task);
    QFETCH(QString, written);
    QFETCH(int, read);
    CourseDocument document(sourceOf(file));
    document.setTask(0, ProblemTask(task));
    const ComposedCourse composed = document.compose();
    QCOMPARE(composed.text(), written);
    QCOMPARE(int(readBack(composed).problems.at(0).task), read);
    const CourseSource reopened = readCourseSource(viewOf(composed.bytes()));
    QVERIFY(reopened.read.problems.front().sameValues(document.draft().problems.front()));
    QCOMPARE(int(reopened.read.problems.front().problemTask()), read);
}

// A new problem to read is written with its task, after its kind; one to
// plot without a task.
void TestEditorTask::newProblemToReadWrittenWithItsTask()
{
    CourseDocument document;
    document.setTitle(QStringLiteral("読み取り"));
    document.setPoints(2);
    QCOMPARE(document.addProblem(-1), 0);
    document.setField(0, ProblemField::A, QStringLiteral("2/3"));
    document.setField(0, ProblemField::Xmax, QStringLiteral("12"));
    document.setTask(0, ProblemTask::Read);
    QCOMPARE(document.addProblem(0), 1);
    document.setField(1, ProblemField::A, QStringLiteral("6"));
    document.setTask(1, ProblemTask::Read);
    document.setKind(1, GraphKind::Inverse);
    QCOMPARE(document.addProblem(1), 2);
    document.setField(2, ProblemField::A, QStringLiteral("2"));
    document.setTask(2, ProblemTask::Plot); // one to plot already: nothing to write
    const ComposedCourse composed = document.compose();
    QCOMPARE(
        composed.text(),
        QStringLiteral(
            "title = \"読み取り\"\npoints = 2\n\n[[problem]]\ntask = \"read\"\na = \"2/3\"\nxmax = 12\n\n"
            "[[problem]]\nkind = \"inverse\"\ntask = \"read\"\na = 6\n\n[[problem]]\na = 2\n"));
    const PracticeCourse course = readBack(composed);
    QCOMPARE(course.problems.at(0).task, ProblemTask::Read);
    QCOMPARE(course.problems.at(1).task, ProblemTask::Read);
    QCOMPARE(course.problems.at(1).kind, GraphKind::Inverse);
    QCOMPARE(course.problems.at(2).task, ProblemTask::Plot);
    const CourseSource reopened = readCourseSource(viewOf(composed.bytes()));
    QCOMPARE(reopened.read.problems.at(0).task, QStringLiteral("read"));
    QCOMPARE(reopened.read.problems.at(2).task, QString());
}

// Each change of task is an edit of its own, apart from a change of kind,
// undone and redone alone.
void TestEditorTask::taskUndoneAndRedone()
{
    CourseDocument document(sourceOf(QStringLiteral("[[problem]]\na = 6\n\n[[problem]]\na = 2\n")));
    document.setTask(1, ProblemTask::Read);
    document.setKind(1, GraphKind::Inverse);
    document.setTask(1, ProblemTask::Plot);
    document.setTask(1, ProblemTask::Plot); // already: no edit
    QCOMPARE(document.undo(), 1);
    QCOMPARE(document.draft().problems[1].task, QStringLiteral("read"));
    QCOMPARE(document.draft().problems[1].kind, QStringLiteral("inverse"));
    QCOMPARE(document.undo(), 1);
    QCOMPARE(document.draft().problems[1].task, QStringLiteral("read"));
    QCOMPARE(document.draft().problems[1].kind, QString());
    QCOMPARE(document.undo(), 1);
    QCOMPARE(document.draft().problems[1].task, QString());
    QVERIFY(!document.canUndo());
    QVERIFY(!document.isModified());
    QCOMPARE(document.redo(), 1);
    QCOMPARE(document.compose().text(),
             QStringLiteral("[[problem]]\na = 6\n\n[[problem]]\ntask = \"read\"\na = 2\n"));
    QCOMPARE(document.draft().problems[0].task, QString());
}

// The task is a column of check boxes headed 読み取り beside the kind's:
// Space makes the selected problem one to read or one to plot, as an edit
// undone alone; the picture shows the box for the constant, the saved file
// keeps its comments, and 試す plays the problem to read.
void TestEditorTask::taskColumnSwitchesThePicture()
{
    Editor t;
    const QString path = t.write(QStringLiteral("reading.zuvela"), readingCourse);
    QVERIFY(t.editor->openFile(path));
    const int task = columnHeaded(t, readHeader);
    QCOMPARE(task, columnHeaded(t, QStringLiteral("反比例")) + 1);
    const auto checked = [&](int row) {
        return t.cell(row, task).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    };
    QVERIFY(checked(0));
    QVERIFY(!checked(1));
    QVERIFY(checked(2));
    QVERIFY(t.cell(1, task).flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(t.cell(1, task).flags() & Qt::ItemIsEditable)); // no key but Space changes it
    QCOMPARE(t.cell(0, task).data(Qt::AccessibleTextRole).toString(), QStringLiteral("グラフから式を読む"));
    QCOMPARE(t.cell(1, task).data(Qt::AccessibleTextRole).toString(), QStringLiteral("点を打つ"));
    QCOMPARE(t.cell(0, task).data().toString(), QString()); // the check alone
    QVERIFY(verdictOf(t, 0).isEmpty());
    // y = 6/x over the whole plane: only its part beside x = 0 is told, unseen.
    QVERIFY2(!verdictOf(t, 2).contains(u"誤り"_qs) && verdictOf(t, 2).contains(u"見えません"_qs),
             qPrintable(verdictOf(t, 2)));

    QByteArray expected = readingCourse;
    expected.replace("[[problem]]\na = -2 ", "[[problem]]\ntask = \"read\"\na = -2 ");
    spaceSwitchesSecondProblem(t, task, u"y = □ x, -6 ≦ x ≦ 6"_qs, QStringLiteral("グラフから式を読む"), path,
                               expected);
    if (QTest::currentTestFailed())
        return;
    TForm1 &form = *t.student.form;
    QVERIFY(form.readingProblemOnShow());
    QVERIFY(form.Button1->isVisible()); // the draw button answers
    QCOMPARE(form.graphList().coef[1], -2.0);
    QCOMPARE(form.CoursePicture->accessibleName(), t.editor->picture()->accessibleName());
    comparePictures(*t.editor->picture(), *form.CoursePicture);
}

// A problem to read whose graph passes no point of whole x and y is refused
// as the reader refuses it, at its place; the same a to plot is fine.
void TestEditorTask::unreadableProblemToldAtItsPlace()
{
    Editor t;
    const QString path = t.write(QStringLiteral("rounded.zuvela"),
                                 "title = \"t\"\npoints = 2\n[[problem]]\na = 0.67\nxmin = 0\n");
    QVERIFY(t.editor->openFile(path));
    const int task = columnHeaded(t, readHeader);
    QVERIFY(task >= 0);
    QCOMPARE(verdictOf(t, 0), QString());
    QVERIFY(t.table().model()->setData(t.cell(0, task), Qt::Checked, Qt::CheckStateRole));
    const QString refused =
        u"誤り: 問題 1 の読み取り: グラフが x も y も整数の点"_qs;
    QVERIFY2(verdictOf(t, 0).startsWith(refused), qPrintable(verdictOf(t, 0)));
    QVERIFY2(verdictOf(t, 0).contains(QStringLiteral("a か変域を変えてください")),
             qPrintable(verdictOf(t, 0)));
    QTRY_VERIFY2(t.said().contains(QStringLiteral("問題 1 の読み取り: グラフが")), qPrintable(t.said()));
    QCOMPARE(t.editor->picture()->accessibleName(), QStringLiteral("この問題の絵は、誤りを直すと出ます"));
    QVERIFY(!t.editor->save());
    QCOMPARE(t.read(path), QByteArray("title = \"t\"\npoints = 2\n[[problem]]\na = 0.67\nxmin = 0\n"));

    t.type(0, ProblemTableModel::A, QStringLiteral("2/3"));
    QCOMPARE(verdictOf(t, 0), QString());
    QCOMPARE(t.editor->picture()->accessibleName(), u"y = □ x, 0 ≦ x ≦ 13"_qs);
    QVERIFY(t.editor->save());
    QCOMPARE(t.read(path),
             QByteArray("title = \"t\"\npoints = 2\n[[problem]]\ntask = \"read\"\na = \"2/3\"\nxmin = 0\n"));
}

// The points of a graph to read are not counted, as the reader counts none:
// y = 1 x over 12 ≦ x ≦ 13 has too few to plot with points = 20, and is
// read from (12, 12).
void TestEditorTask::pointsNotCountedForAProblemToRead()
{
    Editor t;
    QVERIFY(t.editor->openFile(
        t.write(QStringLiteral("few.zuvela"),
                "title = \"t\"\npoints = 20\n\n[[problem]]\na = 1\nxmin = 12\nxmax = 13\n")));
    const int task = columnHeaded(t, readHeader);
    QVERIFY(task >= 0);
    QVERIFY2(verdictOf(t, 0).startsWith(u"誤り: 問題 1 の変域: 数えられる点が"_qs),
             qPrintable(verdictOf(t, 0)));
    QVERIFY(t.table().model()->setData(t.cell(0, task), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(verdictOf(t, 0), QString());
    QCOMPARE(t.editor->picture()->accessibleName(), u"y = □ x, 12 ≦ x ≦ 13"_qs);
    QVERIFY(t.editor->save());
}

// A task word written by hand that the reader refuses is shown as written,
// in a cell marked as the other faulty cells are, until the teacher chooses.
void TestEditorTask::refusedTaskMarkedInItsCell()
{
    Editor t;
    QVERIFY(t.editor->openFile(
        t.write(QStringLiteral("bad.zuvela"), "points = 2\n[[problem]]\na = 6\ntask = \"グラフを読む\"\n")));
    const int task = columnHeaded(t, readHeader);
    QVERIFY(task >= 0);
    QCOMPARE(t.cell(0, task).data().toString(), QStringLiteral("グラフを読む"));
    QCOMPARE(t.cell(0, task).data(Qt::AccessibleTextRole).toString(), QStringLiteral("グラフを読む"));
    QCOMPARE(t.cell(0, task).data(Qt::ToolTipRole).toString(), QStringLiteral("グラフを読む"));
    QCOMPARE(t.cell(0, task).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(t.cell(0, task).data(Qt::BackgroundRole).isValid());
    QVERIFY(!t.cell(0, ProblemTableModel::Kind).data(Qt::BackgroundRole).isValid());
    QVERIFY(!t.cell(0, ProblemTableModel::A).data(Qt::BackgroundRole).isValid());
    QVERIFY2(verdictOf(t, 0).startsWith(u"誤り: 問題 1 の読み取り: 「グラフを読む」は読めません"_qs),
             qPrintable(verdictOf(t, 0)));
    // On one line: the word, wrapped beside the check, would make the row tall.
    t.table().setColumnHidden(ProblemTableModel::Verdicts, true); // its own text wraps
    QTRY_VERIFY2(t.table().rowHeight(0) < 2 * t.table().fontMetrics().height(),
                 qPrintable(QString::number(t.table().rowHeight(0))));
    t.table().setColumnHidden(ProblemTableModel::Verdicts, false);

    QVERIFY(t.table().model()->setData(t.cell(0, task), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(t.cell(0, task).data().toString(), QString());
    QVERIFY(!t.cell(0, task).data(Qt::BackgroundRole).isValid());
    // y = 6x over the whole plane: only the parts the plane cannot show are told.
    QVERIFY2(!verdictOf(t, 0).contains(u"誤り"_qs) && verdictOf(t, 0).contains(u"見えません"_qs),
             qPrintable(verdictOf(t, 0)));
    QCOMPARE(t.editor->picture()->accessibleName(), u"y = □ x"_qs);
}

} // namespace tst_editortask

ZUVELA_TEST_MAIN(tst_editortask, TestEditorTask)
#include "tst_editortask.moc"
