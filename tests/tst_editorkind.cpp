// SPDX-License-Identifier: GPL-3.0-or-later
// The kind of a problem in the course editor, y = a x or y = a/x: a check in
// the problems' table (反比例), written into the file's own lines as
// kind = "inverse" and read back, undone alone; the picture, the verdicts and
// 試す follow it; a kind the reader refuses is told at its place.

#include "courseeditor/problemtablemodel.h"
#include "editorfixture.h"
#include "testprogram.h"

#include <QTest>

namespace tst_editorkind {

using namespace zuvela;
using namespace zuvela::test;

class TestEditorKind : public QObject
{
    Q_OBJECT

private slots:
    void kindWrittenIntoTheLines_data();
    void kindWrittenIntoTheLines();
    void newCurveWrittenWithItsKind();
    void kindUndoneAndRedone();
    void badKindToldAtItsPlace();
    void kindColumnSwitchesTheGraph();
    void verdictsFollowTheKind();
    void refusedKindMarkedInItsCell();
};

void TestEditorKind::kindWrittenIntoTheLines_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("kind"); // GraphKind chosen in the form
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("read"); // GraphKind, as the reader reads the file written
    const int line = int(GraphKind::Proportion);
    const int curve = int(GraphKind::Inverse);
    QTest::newRow("a line made a curve: its kind first")
        << "# 六\n[[problem]]\na = 6 # 六\nxmin = 1\n" << curve
        << "# 六\n[[problem]]\nkind = \"inverse\"\na = 6 # 六\nxmin = 1\n" << curve;
    QTest::newRow("a curve made a line: its comment stays")
        << "[[problem]]\nkind = \"inverse\"  # 反比例\na = 6\n" << line << "[[problem]]\n# 反比例\na = 6\n" << line;
    QTest::newRow("a curve after a made a line") << "[[problem]]\na = 6\nkind = \"inverse\"\nxmin = 1\n" << line
                                                  << "[[problem]]\na = 6\nxmin = 1\n" << line;
    QTest::newRow("proportion written out stays a line")
        << "[[problem]]\nkind = \"proportion\" # 比例\na = 2\n" << line
        << "[[problem]]\nkind = \"proportion\" # 比例\na = 2\n" << line;
    QTest::newRow("proportion written out made a curve")
        << "[[problem]]\nkind = \"proportion\" # 比例\na = 2\n" << curve
        << "[[problem]]\nkind = \"inverse\" # 比例\na = 2\n" << curve;
    QTest::newRow("a curve stays a curve, in its own quotes")
        << "[[problem]]\nkind = 'inverse'\na = 2\n" << curve << "[[problem]]\nkind = 'inverse'\na = 2\n" << curve;
    QTest::newRow("a refused kind made a curve") << "[[problem]]\nkind = \"hyperbola\"\na = 2\n" << curve
                                                << "[[problem]]\nkind = \"inverse\"\na = 2\n" << curve;
    QTest::newRow("a refused kind made a line") << "[[problem]]\nkind = 1\na = 2\n" << line
                                               << "[[problem]]\na = 2\n" << line;
}

// The kind chosen in the form is written into the problem's own lines, and
// read back, by the reader and into the form, as chosen.
void TestEditorKind::kindWrittenIntoTheLines()
{
    QFETCH(QString, file);
    QFETCH(int, kind);
    QFETCH(QString, written);
    QFETCH(int, read);
    CourseDocument document(sourceOf(file));
    document.setKind(0, GraphKind(kind));
    const ComposedCourse composed = document.compose();
    QCOMPARE(composed.text(), written);
    QCOMPARE(int(readBack(composed).problems.at(0).kind), read);
    const CourseSource reopened = readCourseSource(viewOf(composed.bytes()));
    QVERIFY(reopened.read.problems.front().sameValues(document.draft().problems.front()));
}

// A new problem of y = a/x is written with its kind; a line, without one.
void TestEditorKind::newCurveWrittenWithItsKind()
{
    CourseDocument document;
    document.setTitle(QStringLiteral("反比例"));
    document.setPoints(2);
    QCOMPARE(document.addProblem(-1), 0);
    document.setField(0, ProblemField::A, QStringLiteral("6"));
    document.setField(0, ProblemField::Xmin, QStringLiteral("1"));
    document.setField(0, ProblemField::Xmax, QStringLiteral("6"));
    document.setKind(0, GraphKind::Inverse);
    QCOMPARE(document.addProblem(0), 1);
    document.setField(1, ProblemField::A, QStringLiteral("2"));
    document.setKind(1, GraphKind::Proportion); // a line already: nothing to write
    const ComposedCourse composed = document.compose();
    QCOMPARE(composed.text(), QStringLiteral("title = \"反比例\"\npoints = 2\n\n[[problem]]\nkind = \"inverse\"\n"
                                             "a = 6\nxmin = 1\nxmax = 6\n\n[[problem]]\na = 2\n"));
    const PracticeCourse course = readBack(composed);
    QCOMPARE(course.problems.at(0).kind, GraphKind::Inverse);
    QCOMPARE(course.problems.at(1).kind, GraphKind::Proportion);
    const CourseSource reopened = readCourseSource(viewOf(composed.bytes()));
    QCOMPARE(reopened.read.problems.at(0).kind, QStringLiteral("inverse"));
    QCOMPARE(reopened.read.problems.at(1).kind, QString());
}

// Each change of kind is an edit of its own, undone and redone alone.
void TestEditorKind::kindUndoneAndRedone()
{
    CourseDocument document(sourceOf(QStringLiteral("[[problem]]\na = 6\n\n[[problem]]\na = 2\n")));
    document.setKind(1, GraphKind::Inverse);
    document.setKind(1, GraphKind::Proportion);
    document.setKind(1, GraphKind::Inverse);
    QCOMPARE(document.draft().problems[1].kind, QStringLiteral("inverse"));
    document.setKind(1, GraphKind::Inverse); // already: no edit
    QCOMPARE(document.undo(), 1);
    QCOMPARE(document.draft().problems[1].kind, QString());
    QCOMPARE(document.undo(), 1);
    QCOMPARE(document.draft().problems[1].kind, QStringLiteral("inverse"));
    QCOMPARE(document.undo(), 1);
    QCOMPARE(document.draft().problems[1].kind, QString());
    QVERIFY(!document.canUndo());
    QVERIFY(!document.isModified());
    QCOMPARE(document.redo(), 1);
    QCOMPARE(document.compose().text(), QStringLiteral("[[problem]]\na = 6\n\n[[problem]]\nkind = \"inverse\"\na = 2\n"));
    QCOMPARE(document.draft().problems[0].kind, QString());
}

// A kind the reader refuses, written by hand, is read into the form and told
// at its place; the saving waits until it is mended.
void TestEditorKind::badKindToldAtItsPlace()
{
    const QString file = QStringLiteral("title = \"t\"\npoints = 2\n[[problem]]\na = 6\n\n[[problem]]\na = 2\nkind = \"hyperbola\"\n");
    CourseDocument document(sourceOf(file));
    QCOMPARE(document.draft().problems[1].kind, QStringLiteral("hyperbola"));
    CourseJudge judge;
    CourseVerdicts verdicts = judge.judge(document.compose(), document.draft());
    // y = 6x over the whole plane is only warned of the parts the plane cannot show.
    for (const Verdict &v : verdicts.problems[0].verdicts)
        QVERIFY2(v.severity == Severity::Warning && v.detail.contains(u"見えません"_qs), qPrintable(v.detail));
    QCOMPARE(verdicts.problems[1].verdicts.size(), std::size_t(1));
    const Verdict &told = verdicts.problems[1].verdicts.front();
    QCOMPARE(told.severity, Severity::Error);
    QCOMPARE(told.place, (Place{8, 8}));
    QVERIFY2(told.detail.startsWith(QStringLiteral("kind は \"proportion\"")), qPrintable(told.detail));
    QVERIFY(!verdicts.course);
    document.setKind(1, GraphKind::Inverse);
    verdicts = judge.judge(document.compose(), document.draft());
    QVERIFY(!verdicts.hasErrors());
    for (const Verdict &v : verdicts.all()) // the lines' and the curve's parts off the plane
        QVERIFY2(v.severity == Severity::Warning && v.detail.contains(u"見えません"_qs), qPrintable(v.detail));
    QCOMPARE(verdicts.course->problems.at(1).kind, GraphKind::Inverse);
}

// The kind is a column of check boxes headed 反比例: Space switches the
// selected problem between y = a x and y = a/x, as an edit undone alone; the
// picture follows, the saved file keeps its comments, and 試す plays the curve.
void TestEditorKind::kindColumnSwitchesTheGraph()
{
    Editor t;
    const QString path = t.write(QStringLiteral("curves.zuvela"), curvesCourse);
    QVERIFY(t.editor->openFile(path));
    // Opened at the first problem's a, where typing goes in.
    QCOMPARE(t.table().currentIndex(), t.cell(0, ProblemTableModel::A));
    const int kind = columnHeaded(t, QStringLiteral("反比例"));
    QVERIFY(kind >= 0);
    const auto checked = [&](int row) { return t.cell(row, kind).data(Qt::CheckStateRole).toInt() == Qt::Checked; };
    QVERIFY(checked(0));
    QVERIFY(!checked(1));
    QVERIFY(checked(2));
    QVERIFY(t.cell(1, kind).flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!(t.cell(1, kind).flags() & Qt::ItemIsEditable)); // no key but Space changes it
    QCOMPARE(t.cell(0, kind).data(Qt::AccessibleTextRole).toString(), QStringLiteral("反比例 y = a/x"));
    QCOMPARE(t.cell(1, kind).data(Qt::AccessibleTextRole).toString(), QStringLiteral("比例 y = a x"));

    QByteArray expected = curvesCourse;
    expected.replace("[[problem]]\na = -2 ", "[[problem]]\nkind = \"inverse\"\na = -2 ");
    spaceSwitchesSecondProblem(t, kind, u"y = -2/x, -6 ≦ x ≦ 6"_qs, QStringLiteral("反比例 y = a/x"), path,
                               expected);
    if (QTest::currentTestFailed())
        return;
    TForm1 &form = *t.student.form;
    QCOMPARE(form.graphList().kind[1], GraphKind::Inverse);
    QCOMPARE(form.graphList().coef[1], -2.0);
    comparePictures(*t.editor->picture(), *form.CoursePicture);
}

// The verdicts are the reader's for the problem's kind: y = 1 x over
// 12 ≦ x ≦ 13 has the four points asked for, y = 1/x there only three.
void TestEditorKind::verdictsFollowTheKind()
{
    Editor t;
    const QString path =
        t.write(QStringLiteral("few.zuvela"), "title = \"t\"\npoints = 4\n\n[[problem]]\na = 1\nxmin = 12\nxmax = 13\n");
    QVERIFY(t.editor->openFile(path));
    const int kind = columnHeaded(t, QStringLiteral("反比例"));
    QVERIFY(kind >= 0);
    QVERIFY2(verdictOf(t, 0).contains(u"注意: 問題 1 の変域: 数えられる点は 4 個（一問を解く点の数は 4）"_qs),
             qPrintable(verdictOf(t, 0)));
    QVERIFY(t.table().model()->setData(t.cell(0, kind), Qt::Checked, Qt::CheckStateRole));
    QVERIFY2(verdictOf(t, 0).startsWith(u"誤り: 問題 1 の変域: 数えられる点が 3 個しかありません"_qs),
             qPrintable(verdictOf(t, 0)));
    QTRY_VERIFY2(t.said().contains(QStringLiteral("数えられる点が 3 個しかありません")), qPrintable(t.said()));
    // Its only fault is the course's points: the curve is still shown.
    QCOMPARE(t.editor->picture()->accessibleName(), u"y = 1/x, 12 ≦ x ≦ 13"_qs);
    QVERIFY(!t.editor->save());
    QVERIFY(t.table().model()->setData(t.cell(0, kind), Qt::Unchecked, Qt::CheckStateRole));
    QVERIFY(t.editor->save());
    QCOMPARE(t.read(path), QByteArray("title = \"t\"\npoints = 4\n\n[[problem]]\na = 1\nxmin = 12\nxmax = 13\n"));
}

// A kind written by hand that the reader refuses is shown as written, in a
// cell marked as the other faulty cells are, until the teacher chooses one.
void TestEditorKind::refusedKindMarkedInItsCell()
{
    Editor t;
    QVERIFY(t.editor->openFile(
        t.write(QStringLiteral("bad.zuvela"), "points = 2\n[[problem]]\na = 6\nkind = \"反比例のグラフ\"\n")));
    const int kind = columnHeaded(t, QStringLiteral("反比例"));
    QVERIFY(kind >= 0);
    QCOMPARE(t.cell(0, kind).data().toString(), QStringLiteral("反比例のグラフ"));
    QCOMPARE(t.cell(0, kind).data(Qt::AccessibleTextRole).toString(), QStringLiteral("反比例のグラフ"));
    QCOMPARE(t.cell(0, kind).data(Qt::ToolTipRole).toString(), QStringLiteral("反比例のグラフ"));
    // On one line: the word, wrapped beside the check, would make the row tall.
    t.table().setColumnHidden(ProblemTableModel::Verdicts, true); // its own text wraps
    QTRY_VERIFY2(t.table().rowHeight(0) < 2 * t.table().fontMetrics().height(),
                 qPrintable(QString::number(t.table().rowHeight(0))));
    t.table().setColumnHidden(ProblemTableModel::Verdicts, false);
    QVERIFY(t.cell(0, kind).data(Qt::BackgroundRole).isValid());
    QVERIFY(!t.cell(0, ProblemTableModel::A).data(Qt::BackgroundRole).isValid());
    QVERIFY2(verdictOf(t, 0).startsWith(u"誤り: 問題 1 の反比例: 「反比例のグラフ」は読めません"_qs),
             qPrintable(verdictOf(t, 0)));
    QVERIFY(t.table().model()->setData(t.cell(0, kind), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(t.cell(0, kind).data().toString(), QString());
    QVERIFY(!t.cell(0, kind).data(Qt::BackgroundRole).isValid());
    // Only the curve's part beside x = 0 that the plane cannot show is told.
    QVERIFY2(!verdictOf(t, 0).contains(u"誤り"_qs) && verdictOf(t, 0).contains(u"見えません"_qs),
             qPrintable(verdictOf(t, 0)));
    QCOMPARE(t.editor->picture()->accessibleName(), u"y = 6/x"_qs);
}

} // namespace tst_editorkind

ZUVELA_TEST_MAIN(tst_editorkind, TestEditorKind)
#include "tst_editorkind.moc"
