// SPDX-License-Identifier: GPL-3.0-or-later
// The class table on paper and in files: a PDF of many students read back
// page by page (pdftotext), `zuvela --results FOLDER --csv/--pdf` run as a
// school's script runs it, where the file dialogs start, and the course's
// title on the student's panel shortened but read whole.

#include "classview/classplane.h"
#include "classview/classprint.h"
#include "classview/classtablemodel.h"
#include "classview/classwindow.h"
#include "courseeditor/courseeditor.h"
#include "formfixture.h"
#include "platform/dialogfolder.h"
#include "practice/coursefile.h"
#include "recordfixture.h"

#include <QAction>
#include <QFileDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace tst_classprint {

using namespace zuvela;
using namespace zuvela::test;

namespace {

const QStringList families{QStringLiteral("山田"), QStringLiteral("佐藤"), QStringLiteral("鈴木"),
                           QStringLiteral("髙橋"), QStringLiteral("伊藤"), QStringLiteral("渡辺")};

// "佐藤 07": one of `count` names, none a part of another.
QString studentName(int number)
{
    return families[number % families.size()] + u' ' + QString::number(number).rightJustified(2, u'0');
}

CourseResults classOf(int students, int problems)
{
    CourseResults course;
    course.key = QStringLiteral("k");
    course.title = QStringLiteral("比例のグラフ 分数と負の数");
    for (int number = 1; number <= problems; ++number)
        course.problemNames.push_back(QStringLiteral("y = %1 x　(0 ≦ x ≦ 5)").arg(number));
    for (int number = 1; number <= students; ++number) {
        StudentRow row;
        row.login = QStringLiteral("s%1").arg(number);
        row.name = studentName(number);
        row.attempts = 1;
        row.problems.resize(std::size_t(problems));
        row.problems[0].state = ProblemState::Solved;
        row.problems[0].milliseconds = 1000 * number;
        row.solved = 1;
        row.milliseconds = 1000 * number;
        course.students.push_back(row);
    }
    return course;
}

// A text without its blanks: pdftotext sets the blanks of a line as it
// measures the gaps between its letters.
QString squeezed(QString text)
{
    return text.remove(
        QRegularExpression(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption));
}

// The texts of a PDF's pages, by poppler's pdftotext, without their blanks.
QStringList pdfPages(const QString &pdf, int pages)
{
    QStringList texts;
    for (int page = 1; page <= pages; ++page) {
        QProcess tool;
        tool.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                    QStringLiteral("-")});
        if (!tool.waitForFinished(60'000) || tool.exitCode() != 0)
            return {};
        texts << squeezed(QString::fromUtf8(tool.readAllStandardOutput()));
    }
    return texts;
}

int pdfPageCount(const QString &pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {pdf});
    if (!tool.waitForFinished(60'000))
        return -1;
    for (const QString &line : QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Answers the next file dialog that opens: tells the folder it started in,
// then chooses `path` (or cancels when it is empty).
void answerFileDialog(QString &startedIn, const QString &path)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &startedIn, path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        startedIn = dialog->directory().absolutePath();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(QFileInfo(path).absolutePath());
        // As typed into the dialog's field of the file's name.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(dialog, "accept");
        if (dialog->isVisible()) // refused: the test fails on what was not chosen, and goes on
            dialog->reject();
    });
    poll->start(20);
}

// A class folder of three students of one course.
void writeClass(const QString &folder)
{
    const RecordedCourse course =
        fixtureCourse(QStringLiteral("print"), QStringLiteral("印刷の練習"), {{2}, {-0.5, 0, 6}}, 1);
    const QDateTime start(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);
    const QStringList names{QStringLiteral("山田 花子"), QStringLiteral("髙橋 﨑子"),
                            QStringLiteral("鈴木 一郎")};
    for (int i = 0; i < names.size(); ++i) {
        AttemptScript attempt(course, QStringLiteral("s%1").arg(i), names[i], start.addSecs(i));
        attempt.show(1).miss({580, 380}).hit().solve().show(2).hit().solve().end(CourseEnd::Quit);
        QVERIFY(writeFixtureFile(folder, QStringLiteral("s%1-20261216T090000Z-0000000%1.jsonl").arg(i),
                                 attempt.bytes()));
    }
}

QString zuvelaProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("zuvela"), {QCoreApplication::applicationDirPath()});
}

} // namespace

class TestClassPrint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void tableOnPages_data();
    void tableOnPages();
    void pictureOnAPage();
    void problemPanelPrinted();
    void commandLineWritesFiles();
    void commandLineTellsMissingFolder_data();
    void commandLineTellsMissingFolder();
    void classDialogsStartInTheClassFolder();
    void editorDialogsStartInTheCourseFolder();
    void longCourseTitleIsShortenedAndReadWhole();

private:
    std::unique_ptr<QTemporaryDir> m_settings;
};

// Each test keeps its dialogs' folders apart from the others'.
void TestClassPrint::init()
{
    m_settings = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings->path());
}

void TestClassPrint::tableOnPages_data()
{
    QTest::addColumn<int>("problems");
    QTest::addColumn<bool>("oneColumnGroup");
    QTest::newRow("60 students, 5 problems: one page wide") << 5 << true;
    QTest::newRow("60 students, 40 problems: the columns on pages of their own") << 40 << false;
}

// Every page has the heading and the header row; every student is printed,
// and in a table one page wide, once.
void TestClassPrint::tableOnPages()
{
    QFETCH(int, problems);
    QFETCH(bool, oneColumnGroup);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (Debian's poppler-utils) is not installed");
    ClassTableModel model;
    model.setCourse(classOf(60, problems));
    ClassSortModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(ClassTableModel::NameColumn);
    // The class view without a roster hides the column of 出席番号.
    PrintedTable table =
        shownTable(sorted, [](int column) { return column != ClassTableModel::NumberColumn; });
    table.notes = problemLines(model.course());
    QCOMPARE(int(table.rows.size()), 60);
    const PrintHeading heading{model.course().title, QStringLiteral("2年B組"), QDate(2026, 12, 16)};

    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("表.pdf"));
    QCOMPARE(writeTablePdf(pdf, heading, table), QString());
    const int pages = pdfPageCount(pdf);
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    const QStringList texts = pdfPages(pdf, pages);
    QCOMPARE(texts.size(), pages);
    for (int page = 0; page < pages; ++page) {
        const QString &text = texts[page];
        QVERIFY2(text.contains(squeezed(heading.courseTitle)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2026年12月16日")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("2年B組")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("%1/%2ページ").arg(page + 1).arg(pages)), qPrintable(text));
        QVERIFY2(
            text.contains(
                model.headerData(ClassTableModel::NameColumn, Qt::Horizontal, Qt::DisplayRole).toString()),
            qPrintable(text));
    }
    // The equations, on the first page.
    QVERIFY2(texts[0].contains(QStringLiteral("問1y=1x(0≦x≦5)")), qPrintable(texts[0]));
    const QString all = texts.join(u'\n');
    const int times = int(all.count(squeezed(studentName(1))));
    QVERIFY(times >= 1);
    QCOMPARE(times == 1, oneColumnGroup);
    for (int number = 1; number <= 60; ++number)
        QVERIFY2(all.count(squeezed(studentName(number))) == times, qPrintable(studentName(number)));
    // Each problem's column is printed once, whatever page it falls on.
    for (int number = 1; number <= problems; ++number)
        QVERIFY2(all.count(QRegularExpression(QStringLiteral("問%1(?!\\d)").arg(number))) >= 1,
                 qPrintable(QString::number(number)));

    // The pages counted are the pages drawn.
    QPdfWriter writer(out.filePath(QStringLiteral("again.pdf")));
    setUpA4(writer, table);
    QCOMPARE(printTable(writer, heading, table), pages);
}

// A picture (a problem's plane) on one page below the heading.
void TestClassPrint::pictureOnAPage()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (Debian's poppler-utils) is not installed");
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("plane.pdf"));
    QImage plane(400, 300, QImage::Format_RGB32);
    plane.fill(Qt::white);
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QCOMPARE(printPicture(writer, {QStringLiteral("比例"), QStringLiteral("3組"), QDate(2026, 12, 16)},
                              plane, QStringLiteral("問2　y = 2 x")),
                 1);
    }
    QCOMPARE(pdfPageCount(pdf), 1);
    const QString text = pdfPages(pdf, 1).value(0);
    for (const QString &part :
         {QStringLiteral("比例"), QStringLiteral("3組"), QStringLiteral("問2　y = 2 x")})
        QVERIFY2(text.contains(squeezed(part)), qPrintable(text));
}

// The chosen problem's panel on a page of its own: the heading, the
// problem, its figures; with no problem chosen there is nothing to print.
void TestClassPrint::problemPanelPrinted()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (Debian's poppler-utils) is not installed");
    QTemporaryDir folder, out;
    writeClass(folder.path());
    const QString pdf = out.filePath(QStringLiteral("問題.pdf"));
    ClassWindow window(folder.path());
    int asked = 0;
    window.setPrintChooser([&](QPrinter &printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.printProblem());
    QCOMPARE(asked, 0);
    window.showProblem(1);
    // The plane's own pixels go to paper, not the room beside it.
    const qreal ratio = window.problemPanel()->plane()->image().devicePixelRatio();
    QCOMPARE(window.problemPanel()->printedPlane().size(), (QSizeF(classPlaneArea().size()) * ratio).toSize());
    QVERIFY(window.printProblem());
    QCOMPARE(pdfPageCount(pdf), 1);
    const QString text = pdfPages(pdf, 1).value(0);
    for (const QString &part : {QStringLiteral("印刷の練習"), QDir(folder.path()).dirName(), QStringLiteral("問2"),
                                window.problemPanel()->figuresLabel()->text(), QStringLiteral("線の上（数えた点）")})
        QVERIFY2(text.contains(squeezed(part)), qPrintable(part + u'|' + text));
}

// As a school's script runs it: no display, files written, status 0.
void TestClassPrint::commandLineWritesFiles()
{
    const QString zuvela = zuvelaProgram();
    if (zuvela.isEmpty())
        QSKIP("the program zuvela is not built beside the tests");
    QTemporaryDir folder, out;
    writeClass(folder.path());
    const QString csv = out.filePath(QStringLiteral("結果 1.csv")),
                  pdf = out.filePath(QStringLiteral("結果 1.pdf"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ja"));
    program.setProcessEnvironment(environment);
    program.start(zuvela, {QStringLiteral("--results"), folder.path(), QStringLiteral("--csv"), csv,
                           QStringLiteral("--pdf"), pdf});
    QVERIFY(program.waitForFinished(120'000));
    QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());

    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF\"コース\",\"印刷の練習\"\r\n\"問題 1\",\"y = 2 x\"\r\n"),
             bytes.constData());
    const QString text = QString::fromUtf8(bytes);
    for (const QString &name :
         {QStringLiteral("山田 花子"), QStringLiteral("髙橋 﨑子"), QStringLiteral("鈴木 一郎")})
        QCOMPARE(text.count(u'"' + name + u'"'), 1);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (Debian's poppler-utils) is not installed");
    QCOMPARE(pdfPageCount(pdf), 1);
    const QString page = pdfPages(pdf, 1).value(0);
    for (const QString &part : {QStringLiteral("印刷の練習"), QStringLiteral("山田 花子"),
                                QStringLiteral("鈴木 一郎"), QDir(folder.path()).dirName()})
        QVERIFY2(page.contains(squeezed(part)), qPrintable(page));
}

void TestClassPrint::commandLineTellsMissingFolder_data()
{
    QTest::addColumn<QString>("written");
    QTest::newRow("--csv") << QStringLiteral("--csv");
    QTest::newRow("--pdf") << QStringLiteral("--pdf");
}

// Status 1, the reason on standard error, and no file.
void TestClassPrint::commandLineTellsMissingFolder()
{
    QFETCH(QString, written);
    const QString zuvela = zuvelaProgram();
    if (zuvela.isEmpty())
        QSKIP("the program zuvela is not built beside the tests");
    QTemporaryDir out;
    const QString missing = out.filePath(QStringLiteral("ない組"));
    const QString file = out.filePath(QStringLiteral("結果"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ja"));
    program.setProcessEnvironment(environment);
    program.start(zuvela, {QStringLiteral("--results"), missing, written, file});
    QVERIFY(program.waitForFinished(120'000));
    QCOMPARE(program.exitCode(), 1);
    // (Qt may warn of the session on lines of its own; Windows ends lines in CR LF.)
    const QStringList told = QString::fromUtf8(program.readAllStandardError()).remove(u'\r').split(u'\n');
    QVERIFY2(told.contains(QStringLiteral("クラスの記録のフォルダー「%1」が見つかりません")
                               .arg(QDir::toNativeSeparators(missing))),
             qPrintable(told.join(u'\n')));
    QVERIFY(!QFileInfo::exists(file));
}

// The class view's exports start in the class folder, and then where the
// teacher last put one, for this window and the next.
void TestClassPrint::classDialogsStartInTheClassFolder()
{
    QTemporaryDir folder, elsewhere;
    writeClass(folder.path());
    QString startedIn;
    {
        ClassWindow window(folder.path());
        answerFileDialog(startedIn, QDir(elsewhere.path()).filePath(QStringLiteral("表.csv")));
        QVERIFY(window.exportCsv());
        QCOMPARE(startedIn, QDir(folder.path()).absolutePath());
        QVERIFY2(QFileInfo::exists(QDir(elsewhere.path()).filePath(QStringLiteral("表.csv"))),
                 qPrintable(QDir(elsewhere.path()).entryList().join(u' ') + u'|' +
                            QDir(folder.path()).entryList().join(u' ')));
        answerFileDialog(startedIn, QDir(elsewhere.path()).filePath(QStringLiteral("表.pdf")));
        QVERIFY(window.exportPdf());
        QCOMPARE(startedIn, QDir(elsewhere.path()).absolutePath());
        QVERIFY(QFileInfo(QDir(elsewhere.path()).filePath(QStringLiteral("表.pdf"))).size() > 0);
    }
    ClassWindow next(folder.path());
    answerFileDialog(startedIn, QString());
    QVERIFY(!next.exportStatements());
    QCOMPARE(startedIn, QDir(elsewhere.path()).absolutePath());
    QCOMPARE(rememberedFolder(classExportPurpose), QDir(elsewhere.path()).absolutePath());
}

// The editor's open and save start in the course's folder; with no course
// open, where a course was last opened or saved.
void TestClassPrint::editorDialogsStartInTheCourseFolder()
{
    QTemporaryDir courses, other;
    const QString path = QDir(courses.path()).filePath(QStringLiteral("比例.zuvela"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("title = \"比例\"\n[[problem]]\na = 2\n");
    }
    FormFixture student;
    const auto openAction = [](CourseEditor &editor) -> QAction * {
        for (QAction *action : editor.findChildren<QAction *>())
            if (action->shortcut() == QKeySequence(QKeySequence::Open))
                return action;
        return nullptr;
    };
    CourseEditor editor([&student]() -> TForm1 & { return *student.form; });
    editor.setSaveQuestion([](const QString &) { return QMessageBox::Discard; });
    QVERIFY(openAction(editor));
    QString startedIn;
    answerFileDialog(startedIn, path);
    openAction(editor)->trigger();
    QCOMPARE(startedIn, firstFolder({}));
    QCOMPARE(rememberedFolder(courseFilePurpose), QDir(courses.path()).absolutePath());

    // Another place kept since: the open course's folder comes first ...
    rememberFolder(courseFilePurpose, QDir(other.path()).filePath(QStringLiteral("x.zuvela")));
    answerFileDialog(startedIn, QString());
    openAction(editor)->trigger();
    QCOMPARE(startedIn, QDir(courses.path()).absolutePath());
    // ... and an editor with no course starts where the teacher last was.
    CourseEditor fresh([&student]() -> TForm1 & { return *student.form; });
    answerFileDialog(startedIn, QString());
    openAction(fresh)->trigger();
    QCOMPARE(startedIn, QDir(other.path()).absolutePath());
}

// The course's title on the practice panel: shortened with "…" to its room,
// no letter clipped, the whole title in its tooltip and accessible name.
void TestClassPrint::longCourseTitleIsShortenedAndReadWhole()
{
    FormFixture f;
    PracticeCourse course = parseCourse("title = \"t\"\n[[problem]]\na = 2\n");
    course.title = QStringLiteral("比例のグラフ 分数の比例定数と負の数と変域をまとめて練習する");
    f.form->setCourse(course);
    f.press(f.form->Button4);
    const QLabel *title = f.form->CourseTitle;
    QVERIFY(title->isVisible());
    QVERIFY2(title->text().endsWith(QChar(0x2026)), qPrintable(title->text()));
    QVERIFY(course.title.startsWith(title->text().chopped(1)));
    QVERIFY2(title->sizeHint().width() <= title->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(title->sizeHint().width()).arg(title->width())));
    QVERIFY(title->geometry().right() < f.form->CoursePosition->x());
    QCOMPARE(title->toolTip(), course.title);
    QCOMPARE(title->accessibleName(), course.title);

    // A title that fits is shown whole, without a tooltip to repeat it.
    course.title = QStringLiteral("比例");
    f.form->setCourse(course);
    f.press(f.form->Button4);
    QCOMPARE(title->text(), course.title);
    QCOMPARE(title->toolTip(), QString());
    QCOMPARE(title->accessibleName(), course.title);
}

} // namespace tst_classprint

ZUVELA_TEST_MAIN(tst_classprint, TestClassPrint)
#include "tst_classprint.moc"
