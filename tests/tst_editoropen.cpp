// SPDX-License-Identifier: GPL-3.0-or-later
// The course editor opened on the course at hand: from the student's window
// on the course it holds, on a file whose keys are mistyped, and its try
// played from a later problem to おしまい, with the summary and the record a
// student would get.

#include "courseeditor/editorentry.h"
#include "editorfixture.h"
#include "learningrecordfixture.h"
#include "practice/courseprogress.h"
#include "practice/problems.h"
#include "testprogram.h"

#include <QLabel>
#include <QTest>
#include <QTextDocumentFragment>

namespace tst_editoropen {

using namespace zuvela;
using namespace zuvela::test;

namespace {

const QByteArray threeProblems = R"(# 三問
title = "三問"
points = 2

[[problem]]
a = 2

[[problem]]
a = -1   # 負の数
xmin = -6
xmax = 6

[[problem]]
a = "1/2"
)";

/// Seven lines through the origin, a = 1 to 7, two points each.
const QByteArray sevenProblems = [] {
    QByteArray text = "title = \"七問\"\npoints = 2\n";
    for (int a = 1; a <= 7; ++a)
        text += "\n[[problem]]\na = " + QByteArray::number(a) + "\n";
    return text;
}();

/// The visible course editor, if one is shown.
CourseEditor *shownEditor()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *e = qobject_cast<CourseEditor *>(w); e && e->isVisible())
            return e;
    return nullptr;
}

/// Solves the problem y = a x on show with two points far enough apart.
void solveLine(FormFixture &f, double a)
{
    for (const int column : {440, 520})
        f.clickAt(column, onLine(a, column).y());
}

} // namespace

class TestEditorOpen : public QObject
{
    Q_OBJECT

private slots:
    void openedOnTheCourseAtHand_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("a course file the window opened") << true;
        QTest::newRow("the built-in course") << false;
    }
    // Ctrl+Shift+E in the student's window opens the course it holds: its
    // file, or a new copy of the built-in problems to be saved anew.
    void openedOnTheCourseAtHand()
    {
        QFETCH(bool, fromFile);
        FormFixture f;
        TForm1 &form = *f.form;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("三問.zuvela"));
        if (fromFile) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(threeProblems);
            file.close();
            form.openCourseFile(path);
            QCOMPARE(f.errors, QStringList());
            QCOMPARE(form.loadedCourseFile(), path);
        }
        addCourseEditorEntry(form);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        CourseEditor *editor = shownEditor();
        QVERIFY(editor);
        const CourseDraft &draft = editor->document().draft();
        if (fromFile) {
            QCOMPARE(editor->filePath(), path);
            QCOMPARE(draft.title, QStringLiteral("三問"));
            QCOMPARE(draft.problems.size(), std::size_t(3));
            QCOMPARE(draft.problems[1].xmin, QStringLiteral("-6"));
            QVERIFY(!editor->document().isModified());
            QCOMPARE(editor->document().compose().bytes(), threeProblems);
        } else {
            QVERIFY(editor->filePath().isEmpty());
            QVERIFY(!editor->document().isModified()); // nothing to lose until she changes it
            QCOMPARE(draft.title, builtInCourseTitle());
            QCOMPARE(draft.points, pointsPerProblem);
            QCOMPARE(draft.problems.size(), std::size_t(problemCount));
            QCOMPARE(draft.problems[0].a, QStringLiteral("1"));
            QCOMPARE(draft.problems[2].a, QStringLiteral("-1"));
            QCOMPARE(draft.problems[6].a, QStringLiteral("2/3"));
            QCOMPARE(draft.problems[12].a, QStringLiteral("0.2"));
            QVERIFY(!editor->verdicts().hasErrors());
            // Each problem is the one the student sees.
            const PracticeCourse course = *editor->verdicts().course;
            for (int n = 1; n <= problemCount; ++n)
                QCOMPARE(courseEquationText(course.problems[std::size_t(n - 1)]), problem(n).equation);
        }
        // Shown again, it keeps what it holds.
        editor->hide();
        QTest::keyClick(&form, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(shownEditor(), editor);
    }

    void mistypedKeyMended_data()
    {
        QTest::addColumn<QByteArray>("written"); // a line of the second problem
        QTest::addColumn<QByteArray>("saved");   // that line as saved
        QTest::addColumn<QString>("xmin");       // the form's xmin of the problem
        QTest::addColumn<QString>("told");       // in the problem's verdicts
        QTest::newRow("a letter mistyped")
            << QByteArray("xmim = 0   # 左端") << QByteArray("xmin = 0   # 左端") << "0"
            << "問題 2 の変域の左端: ファイルの「xmim = 0   # 左端」をこの欄の値として読みました";
        QTest::newRow("two letters swapped") << QByteArray("xmni = -2") << QByteArray("xmin = -2") << "-2"
                                             << "問題 2 の変域の左端: ファイルの「xmni = -2」をこの欄の値として読みました";
        QTest::newRow("a letter missed") << QByteArray("xmn = 1") << QByteArray("xmin = 1") << "1"
                                         << "問題 2 の変域の左端: ファイルの「xmn = 1」をこの欄の値として読みました";
        QTest::newRow("another case") << QByteArray("XMIN = 3") << QByteArray("xmin = 3") << "3"
                                      << "問題 2 の変域の左端: ファイルの「XMIN = 3」をこの欄の値として読みました";
        QTest::newRow("near two keys: xmin and xmax")
            << QByteArray("xman = 2") << QByteArray("# xman = 2") << ""
            << "「xman = 2」は読めない項目なので、コメントにしました";
        QTest::newRow("a key not near any")
            << QByteArray("colour = \"red\"") << QByteArray("# colour = \"red\"") << ""
            << "は読めない項目なので、コメントにしました";
        QTest::newRow("a value over lines")
            << QByteArray("memo = [\n  1,\n  2,\n]") << QByteArray("# memo = [\n  # 1,\n  # 2,\n# ]") << ""
            << "「memo = [ 1, 2, ]」は読めない項目なので";
    }
    // `zuvela --edit` on a file with a key the reader does not know: the
    // file opens, the key is mended where it stands and told at its
    // problem, and the saved file is one the student's window reads.
    void mistypedKeyMended()
    {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, saved);
        QFETCH(QString, xmin);
        QFETCH(QString, told);
        const QByteArray file =
            "title = \"直す\"\npoints = 2\n\n[[problem]]\na = 2\n\n[[problem]]\na = -1\n" + written +
            "\nxmax = 6\n";
        Editor t;
        const QString path = t.write(QStringLiteral("直す.zuvela"), file);
        QVERIFY(t.editor->openFile(path));
        QCOMPARE(t.told, QStringList());
        QCOMPARE(t.editor->document().draft().problems.size(), std::size_t(2));
        QCOMPARE(t.editor->document().draft().problems[1].xmin, xmin);
        QCOMPARE(t.editor->document().draft().problems[1].xmax, QStringLiteral("6"));
        QVERIFY2(verdictOf(t, 1).contains(told), qPrintable(verdictOf(t, 1)));
        QVERIFY2(verdictOf(t, 1).contains(QStringLiteral("問題 2")), qPrintable(verdictOf(t, 1)));
        QVERIFY2(!verdictOf(t, 0).contains(told), qPrintable(verdictOf(t, 0)));
        QVERIFY(t.editor->document().isModified()); // the file does not hold the mend yet
        QVERIFY(!t.editor->verdicts().hasErrors());

        QVERIFY(t.editor->save());
        QCOMPARE(t.read(path), QByteArray(file).replace(written, saved));
        const PracticeCourse course = readCourseFile(path);
        QCOMPARE(course.problems.size(), std::size_t(2));
        QCOMPARE(course.problems[1].hasInterval, true);
        QVERIFY(!t.editor->document().isModified());
        QVERIFY2(!verdictOf(t, 1).contains(told), qPrintable(verdictOf(t, 1)));
    }

    // The course's own keys are mended the same way, told with the course's fields.
    void mistypedCourseKeyMended()
    {
        const QByteArray file = "titel = \"直す\"\npionts = 3\nextra = 1\n\n[[problem]]\na = 2\n";
        Editor t;
        const QString path = t.write(QStringLiteral("直す.zuvela"), file);
        QVERIFY(t.editor->openFile(path));
        QCOMPARE(t.told, QStringList());
        QCOMPARE(t.editor->document().draft().title, QStringLiteral("直す"));
        QCOMPARE(t.editor->document().draft().points, 3);
        const auto *header = t.editor->findChild<QLabel *>(QStringLiteral("courseVerdicts"));
        QVERIFY(header);
        const QString shown = QTextDocumentFragment::fromHtml(header->text()).toPlainText();
        QVERIFY2(shown.contains(QStringLiteral("題名: ファイルの「titel = \"直す\"」をこの欄の値として読みました")),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("一問を解く点の数: ファイルの「pionts = 3」をこの欄の値として読みました")),
                 qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("「extra = 1」は読めない項目")), qPrintable(shown));
        // The form's words, not the keys the reader knows.
        QVERIFY2(!shown.contains(QStringLiteral("title")) && !shown.contains(QStringLiteral("points")),
                 qPrintable(shown));
        QVERIFY(t.editor->save());
        QCOMPARE(t.read(path),
                 QByteArray("title = \"直す\"\npoints = 3\n# extra = 1\n\n[[problem]]\na = 2\n"));
        QCOMPARE(readCourseFile(path).points, 3);
    }

    // 試す at problem 5 of 7, played to おしまい: the student's summary of
    // what was played, and a record of what happened, whose score is the
    // window's.
    void tryFromAMiddleProblemToTheEnd()
    {
        Editor t;
        const QStringList before = recordFiles();
        QVERIFY(t.editor->openFile(t.write(QStringLiteral("七問.zuvela"), sevenProblems)));
        t.editor->selectRow(4);
        t.editor->tryCourse();
        QCOMPARE(t.told, QStringList());
        TForm1 &form = *t.student.form;
        QCOMPARE(form.shownCourseProblem(), 5);
        for (int a = 5; a <= 7; ++a) {
            QCOMPARE(form.shownCourseProblem(), a);
            solveLine(t.student, a);
            QVERIFY(form.exercise().solved);
            if (a < 7)
                t.student.press(form.Button7);
        }
        QCOMPARE(form.Label11->text(), QStringLiteral("おしまい"));
        const QString shownScore = form.Label10->text();
        (void)QTest::qWaitFor([&] { return !t.student.summaries.empty(); }, 1000);
        const std::vector<CourseSummary> summaries = t.student.summaries;

        t.student.press(form.Button6);
        QList<QJsonObject> statements = statementsOf(newRecord(before));
        statements.removeIf(
            [](const QJsonObject &s) { return verbs({s}) == QLatin1String("answered"); }); // the clicks
        QCOMPARE(verbs(statements), QStringLiteral("attempted passed passed passed completed terminated"));
        for (int k = 1; k <= 3; ++k)
            QVERIFY(statements[k].value("object")["id"].toString().endsWith(QStringLiteral("/problem/") +
                                                                            QString::number(k + 4)));
        for (const QJsonObject &closing : {statements[4], statements[5]}) {
            const QJsonObject score = closing.value("result")["score"].toObject();
            QCOMPARE(QString::number(score.value("raw").toInt()), shownScore);
            QCOMPARE(score.value("max").toInt(), 7);
            QCOMPARE(closing.value("result")["extensions"][extensionIri("first")].toInt(), 5);
        }

        QCOMPARE(summaries.size(), std::size_t(1));
        const CourseSummary &summary = summaries.front();
        QCOMPARE(summary.length, 3);
        QCOMPARE(summary.solved, 3);
        QCOMPARE(summary.problems.size(), std::size_t(3));
        for (std::size_t k = 0; k < 3; ++k) {
            QCOMPARE(summary.problems[k].number, int(k) + 5);
            QVERIFY(summary.problems[k].solved);
        }
    }
};

} // namespace tst_editoropen

ZUVELA_TEST_MAIN(tst_editoropen, TestEditorOpen)
#include "tst_editoropen.moc"
