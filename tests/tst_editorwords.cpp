// SPDX-License-Identifier: GPL-3.0-or-later
// The course editor in the words of its form: each verdict names the field
// and the problem as the form shows them, never a key of the file, with the
// file's line and column as a second, smaller detail (and the accessible
// description); a new course starts with a problem it can play; the
// problems' rows keep their height, and a row's header selects its problem;
// the note in the picture's place breaks between phrases only.

#include "courseeditor/problemtablemodel.h"
#include "editorfixture.h"
#include "testprogram.h"
#include "testsystem.h"

#include <QAction>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

namespace tst_editorwords {

using namespace zuvela;
using namespace zuvela::test;

namespace {

// Lines: 1 title, 2 points, 3 blank, 4 [[problem]], 5 its first value.
QByteArray course(const QByteArray &problems, int points = 2)
{
    return "title = \"t\"\npoints = " + QByteArray::number(points) + "\n\n" + problems;
}

/// The file's words a form's verdict never says: its keys and its kind's and task's words.
const QRegularExpression fileWords(QStringLiteral(
    R"(\[\[problem\]\]|\b(points|results|xmin|xmax|kind|task|title|proportion|inverse|plot|read)\b)"));

const QString placeWord = QStringLiteral("行目");
const QString colon = QStringLiteral(": ");

QLabel *labelNamed(const Editor &t, const char *name)
{
    return t.editor->findChild<QLabel *>(QLatin1String(name));
}

} // namespace

class TestEditorWords : public QObject
{
    Q_OBJECT

private slots:
    void verdictsInTheFormsWords_data();
    void verdictsInTheFormsWords();
    void savingRefusedInTheFormsWords();
    void newCourseHasAProblem();
    void rowHeaderSelectsItsProblem();
    void rowsKeepTheirHeight();
    void pictureNoteBreaksBetweenPhrases_data();
    void pictureNoteBreaksBetweenPhrases();
};

void TestEditorWords::verdictsInTheFormsWords_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("row");       // the problem's row; -1 for the course above the table
    QTest::addColumn<QString>("field"); // the field as the form names it, before ": "
    QTest::addColumn<QString>("words"); // what the verdict says of it, in part
    QTest::addColumn<QString>("place"); // the file's place; empty for none
    // Errors of a problem's value, at the value.
    QTest::newRow("a zero") << course("[[problem]]\na = 0\n") << 0 << u"問題 1 の a"_qs << u"0 にはできません"_qs
                            << u"5 行目 5 列"_qs;
    QTest::newRow("a not a number") << course("[[problem]]\na = \"two\"\n") << 0 << u"問題 1 の a"_qs
                                    << u"数か分数で書いてください"_qs << u"5 行目 5 列"_qs;
    QTest::newRow("a beyond the plane") << course("[[problem]]\na = 14\n") << 0 << u"問題 1 の a"_qs
                                        << u"-13 から 13 までの数にしてください"_qs << u"5 行目 5 列"_qs;
    QTest::newRow("denominator zero") << course("[[problem]]\na = \"1/0\"\n") << 0 << u"問題 1 の a"_qs
                                      << u"分母が 0 です"_qs << u"5 行目 5 列"_qs;
    QTest::newRow("too long for the picture") << course("[[problem]]\na = 0.12345678\n") << 0 << u"問題 1 の a"_qs
                                              << u"0.12345678 は長すぎて問題の絵に収まりません"_qs
                                              << u"5 行目 5 列"_qs;
    QTest::newRow("a not given") << course("[[problem]]\nxmin = 0\n") << 0 << u"問題 1 の a"_qs << u"空欄です"_qs
                                 << u"4 行目 1 列"_qs;
    QTest::newRow("left end beyond the plane") << course("[[problem]]\na = 1\nxmin = 20\n") << 0
                                               << u"問題 1 の変域の左端"_qs
                                               << u"-13 から 13 までの数にしてください"_qs << u"6 行目 8 列"_qs;
    QTest::newRow("right end not a number") << course("[[problem]]\na = 1\nxmax = \"x\"\n") << 0
                                            << u"問題 1 の変域の右端"_qs << u"数か分数で書いてください"_qs
                                            << u"6 行目 8 列"_qs;
    QTest::newRow("interval empty") << course("[[problem]]\na = 1\nxmin = 5\nxmax = 5\n") << 0
                                    << u"問題 1 の変域"_qs << u"左端は右端より小さくしてください"_qs
                                    << u"4 行目 1 列"_qs;
    QTest::newRow("cannot be solved") << course("[[problem]]\na = 3\nxmin = 5\nxmax = 10\n", 3) << 0
                                      << u"問題 1 の変域"_qs << u"数えられる点が 0 個しかありません（一問を解く点の数は 3）"_qs
                                      << u"4 行目 1 列"_qs;
    QTest::newRow("kind refused") << course("[[problem]]\nkind = \"graph\"\na = 2\n") << 0 << u"問題 1 の反比例"_qs
                                  << u"「graph」"_qs << u"5 行目 8 列"_qs;
    QTest::newRow("task refused") << course("[[problem]]\ntask = \"graph\"\na = 2\n") << 0
                                  << u"問題 1 の読み取り"_qs << u"「graph」"_qs << u"5 行目 8 列"_qs;
    QTest::newRow("graph to read through no whole point")
        << course("[[problem]]\ntask = \"read\"\na = 0.67\n") << 0 << u"問題 1 の読み取り"_qs << u"読み取れません"_qs
        << u"4 行目 1 列"_qs;
    QTest::newRow("second problem: its own number")
        << course("[[problem]]\na = 1\n\n[[problem]]\na = 0\n") << 1 << u"問題 2 の a"_qs << u"0 にはできません"_qs
        << u"8 行目 5 列"_qs;
    // Warnings: saved all the same.
    QTest::newRow("few points fit the interval") << course("[[problem]]\na = 0.5\nxmin = 0\nxmax = 0.9\n") << 0
                                                 << u"問題 1 の変域"_qs << u"数えられる点は 3 個"_qs
                                                 << u"4 行目 1 列"_qs;
    QTest::newRow("a not reduced") << course("[[problem]]\na = \"4/6\"\n") << 0 << u"問題 1 の a"_qs
                                   << u"4/6 は約分されずに"_qs << u"5 行目 5 列"_qs;
    QTest::newRow("left end not reduced") << course("[[problem]]\na = 1\nxmin = \"-26/4\"\n") << 0
                                          << u"問題 1 の変域の左端"_qs << u"-26/4 は約分されずに"_qs
                                          << u"6 行目 8 列"_qs;
    QTest::newRow("the same problem twice") << course("[[problem]]\na = 2\n\n[[problem]]\na = \"２\"\n") << 1
                                            << u"問題 2"_qs << u"問題 1 と同じです"_qs << u"7 行目 1 列"_qs;
    // The course's own fields, above the table.
    QTest::newRow("folder not a folder's path")
        << QByteArray("title = \"t\"\nresults = \"提出\"\n[[problem]]\na = 1\n") << -1 << u"提出先フォルダー"_qs
        << u"で始まるフォルダーのパス"_qs << u"2 行目 11 列"_qs;
    QTest::newRow("folder through ..")
        << (onWindows() ? QByteArray("title = \"t\"\nresults = 'Z:\\srv\\..\\x'\n[[problem]]\na = 1\n")
                        : QByteArray("title = \"t\"\nresults = \"/srv/../x\"\n[[problem]]\na = 1\n"))
        << -1 << u"提出先フォルダー"_qs << u". と .. は書けません"_qs << u"2 行目 11 列"_qs;
    QTest::newRow("no title") << QByteArray("[[problem]]\na = 1\n") << -1 << u"題名"_qs
                              << u"ファイルの名前が題名になります"_qs << QString();
    QTest::newRow("no problem") << QByteArray("title = \"t\"\n") << -1 << u"問題"_qs << u"一つもありません"_qs
                                << QString();
    QTest::newRow("problems not written as tables") << QByteArray("title = \"t\"\nproblem = [{a = 1}]\n") << -1
                                                    << u"問題"_qs << u"コメントは残りません"_qs << QString();
}

// The verdict shown names the form's field and says what is wrong in the
// form's words; the file's place follows apart: in the cell's tooltip and
// accessible description, or on a line of its own under the course's fields.
void TestEditorWords::verdictsInTheFormsWords()
{
    QFETCH(QByteArray, file);
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, words);
    QFETCH(QString, place);
    Editor t;
    QVERIFY(t.editor->openFile(t.write(QStringLiteral("course.zuvela"), file)));
    QVERIFY2(t.told.isEmpty(), qPrintable(t.told.join(u'\n')));
    QString shown, detail, description;
    if (row >= 0) {
        const QModelIndex cell = t.cell(row, ProblemTableModel::Verdicts);
        shown = cell.data().toString();
        detail = cell.data(Qt::ToolTipRole).toString();
        description = cell.data(Qt::AccessibleDescriptionRole).toString();
        QVERIFY2(cell.data(Qt::AccessibleTextRole).toString().contains((field + colon)),
                 qPrintable(cell.data(Qt::AccessibleTextRole).toString()));
        // The panel beside the picture tells the selected problem alike.
        t.editor->selectRow(row);
        const QLabel *panel = labelNamed(t, "problemVerdicts");
        QVERIFY(panel);
        QVERIFY2(panel->accessibleName().contains((field + colon) + words) ||
                     panel->accessibleName().contains((field + colon)),
                 qPrintable(panel->accessibleName()));
        QVERIFY2(!panel->accessibleName().contains(placeWord), qPrintable(panel->accessibleName()));
        if (!place.isEmpty())
            QVERIFY2(panel->accessibleDescription().contains(place), qPrintable(panel->accessibleDescription()));
    } else {
        const QLabel *label = labelNamed(t, "courseVerdicts");
        QVERIFY(label);
        QVERIFY(label->isVisibleTo(t.editor.get()));
        shown = label->accessibleName();
        detail = label->text();
        description = label->accessibleDescription();
        QVERIFY2(detail.contains((field + colon)), qPrintable(detail));
    }
    const qsizetype at = shown.indexOf((field + colon));
    QVERIFY2(at >= 0, qPrintable(shown));
    QVERIFY2(shown.indexOf(words, at) > at, qPrintable(shown));
    const QRegularExpressionMatch key = fileWords.match(shown);
    QVERIFY2(!key.hasMatch(), qPrintable(key.captured() + QStringLiteral(" in ") + shown));
    QVERIFY2(!shown.contains(placeWord), qPrintable(shown));
    if (place.isEmpty())
        return;
    QVERIFY2(detail.contains(place), qPrintable(detail));
    const qsizetype said = detail.indexOf(words);
    QVERIFY2(said >= 0, qPrintable(detail));
    QVERIFY2(detail.indexOf(place, said) > said, qPrintable(detail)); // after its words, as their detail
    QVERIFY2(description.contains(place), qPrintable(description));
}

// A course the form refuses to save is told in the form's words, its place beside.
void TestEditorWords::savingRefusedInTheFormsWords()
{
    Editor t;
    QVERIFY(t.editor->openFile(t.write(QStringLiteral("course.zuvela"), course("[[problem]]\na = 0\n"))));
    t.type(0, ProblemTableModel::Xmax, QStringLiteral("4"));
    QVERIFY(!t.editor->save());
    QCOMPARE(t.told.size(), 1);
    QVERIFY2(t.told.front().contains(u"問題 1 の a: 0 にはできません"_qs), qPrintable(t.told.front()));
    QVERIFY2(!fileWords.match(t.told.front()).hasMatch(), qPrintable(t.told.front()));
}

// A new course, at the start and from ファイル > 新規, holds one problem a
// student can solve: no error, a picture to see, a course to try.
void TestEditorWords::newCourseHasAProblem()
{
    Editor t;
    const auto fresh = [&](const char *when) {
        QVERIFY2(t.table().model()->rowCount() == 1, when);
        // Only its title may be told, left for the teacher to give.
        QVERIFY2(!t.editor->verdicts().hasErrors(), when);
        QVERIFY2(t.editor->verdicts().problems.front().verdicts.empty(), when);
        QVERIFY2(t.editor->verdicts().file.empty(), when);
        QVERIFY2(t.editor->verdicts().header.size() <= 1, when);
        QVERIFY2(!labelNamed(t, "courseVerdicts")->text().contains(u"問題"_qs), when);
        QVERIFY2(verdictOf(t, 0).isEmpty(), qPrintable(verdictOf(t, 0)));
        QVERIFY2(t.editor->verdicts().course, when);
        QVERIFY2(!t.editor->isWindowModified(), when);
        QCOMPARE(t.editor->currentRow(), 0);
        QVERIFY2(!t.editor->picture()->pixmap().isNull(), when);
    };
    fresh("at the start");
    if (QTest::currentTestFailed())
        return;
    t.type(0, ProblemTableModel::A, QStringLiteral("3"));
    QVERIFY(t.editor->isWindowModified());
    QAction *newCourse = nullptr;
    for (QAction *a : t.editor->findChildren<QAction *>())
        if (a->shortcut() == QKeySequence(QKeySequence::New))
            newCourse = a;
    QVERIFY(newCourse);
    t.saveAnswers.push_back(QMessageBox::Discard);
    newCourse->trigger();
    QCOMPARE(t.asked.size(), 1);
    fresh("after 新規");
    t.editor->tryCourse();
    QVERIFY2(t.told.isEmpty(), qPrintable(t.told.join(u'\n')));
    QCOMPARE(t.student.form->loadedCourse()->problems.size(), std::size_t(1));
}

// A click on a row's header makes that problem the selected one.
void TestEditorWords::rowHeaderSelectsItsProblem()
{
    Editor t;
    QVERIFY(t.editor->openFile(t.write(QStringLiteral("course.zuvela"), curvesCourse)));
    t.editor->selectRow(0);
    QHeaderView *rows = t.table().verticalHeader();
    const QPoint third(rows->width() / 2, rows->sectionViewportPosition(2) + rows->sectionSize(2) / 2);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, third);
    QCOMPARE(t.editor->currentRow(), 2);
    QVERIFY(t.table().selectionModel()->isSelected(t.table().currentIndex()));
    QCOMPARE(t.editor->picture()->accessibleName(), u"y = -(2/3)/x"_qs);
}

// A verdict that comes and goes leaves every row where it was: the cell
// under the mouse stays under it.
void TestEditorWords::rowsKeepTheirHeight()
{
    Editor t;
    QVERIFY(t.editor->openFile(t.write(QStringLiteral("course.zuvela"), curvesCourse)));
    const QHeaderView *rows = t.table().verticalHeader();
    const int height = rows->sectionSize(0);
    const int second = rows->sectionViewportPosition(1);
    t.type(0, ProblemTableModel::A, QStringLiteral("0.12345678"));
    QVERIFY(!verdictOf(t, 0).isEmpty());
    QCOMPARE(rows->sectionSize(0), height);
    QCOMPARE(rows->sectionViewportPosition(1), second);
    t.type(1, ProblemTableModel::Xmin, QStringLiteral("7"));
    QVERIFY(!verdictOf(t, 1).isEmpty());
    QCOMPARE(rows->sectionSize(1), height);
    QCOMPARE(rows->sectionSize(0), height);
    QCOMPARE(rows->sectionViewportPosition(1), second);
}

void TestEditorWords::pictureNoteBreaksBetweenPhrases_data()
{
    QTest::addColumn<bool>("selected"); // a problem with an error selected, or none
    QTest::newRow("a problem with an error") << true;
    QTest::newRow("no problem selected") << false;
}

// The note in the picture's place breaks at the end of a phrase (after 、 or
// 。), never inside a word: laid out as the label lays it out, at its width.
void TestEditorWords::pictureNoteBreaksBetweenPhrases()
{
    QFETCH(bool, selected);
    Editor t;
    QVERIFY(t.editor->openFile(t.write(QStringLiteral("course.zuvela"), course("[[problem]]\na = 0\n"))));
    t.editor->selectRow(selected ? 0 : -1);
    const QLabel &picture = *t.editor->picture();
    QVERIFY(picture.pixmap().isNull());
    const QString note = picture.text();
    QVERIFY(!note.isEmpty());
    QTextLayout layout(note, picture.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(picture.contentsRect().width());
        lines << note.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    static const QRegularExpression unseen(QStringLiteral("[\\x{200B}\\x{2060}]"));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString shown = QString(lines[i]).remove(unseen).trimmed();
        QVERIFY2(shown.endsWith(u'、') || shown.endsWith(u'。'), qPrintable(lines.join(QStringLiteral(" / "))));
    }
    for (const QString &line : lines)
        QVERIFY2(QFontMetrics(picture.font()).horizontalAdvance(line) <= picture.contentsRect().width(),
                 qPrintable(lines.join(QStringLiteral(" / "))));
    // Read out as it is written, without what keeps its phrases whole.
    QVERIFY(!picture.accessibleName().contains(unseen));
    QCOMPARE(picture.accessibleName(), QString(note).remove(unseen));
}

} // namespace tst_editorwords

ZUVELA_TEST_MAIN(tst_editorwords, TestEditorWords)
#include "tst_editorwords.moc"
