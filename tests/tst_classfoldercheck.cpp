// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder looked at before anything is handed in: whether it is
// there and takes a new file from this account, told to the student once, at
// the start of the course, in her own words; and what she reads when an
// attempt cannot be handed in as the program closes.

#include "courseeditor/folderline.h"
#include "editorfixture.h"
#include "formfixture.h"
#include "learningrecordfixture.h"
#include "record/folderaccess.h"
#include "record/learningrecord.h"
#include "testprogram.h"
#include "testsystem.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace tst_classfoldercheck {

using namespace zuvela;
using namespace zuvela::test;
using State = FolderAccess::State;

namespace {

/// Sets up `kind` under `base` and returns the class folder's path: "missing",
/// "missing parent", "file" (a file where the folder should be: refused for
/// root as well), "not writable", "link", "drop box" or "fine". Empty, with
/// `cannot` set, where this system cannot make it.
QString makeFolder(const QString &base, const QString &kind, QString &cannot)
{
    const QString folder = base + QStringLiteral("/提出");
    if (kind == "missing")
        return folder;
    if (kind == "missing parent")
        return base + QStringLiteral("/学校/提出");
    if (kind == "file") {
        QFile file(folder);
        return file.open(QIODevice::WriteOnly) ? folder : QString();
    }
    if (kind == "link") {
        QDir(base).mkdir(QStringLiteral("本当の提出"));
        const Made made = makeLink(base + QStringLiteral("/本当の提出"), folder);
        cannot = made.cannot;
        return made.done ? folder : QString();
    }
    if (!QDir(base).mkdir(QStringLiteral("提出")))
        return {};
    if (kind == "not writable") {
        if (!makeFolderReadOnly(folder))
            return {};
        // Wine keeps no folder's DACL: the folder takes a file all the same.
        if (QFile probe(folder + QStringLiteral("/probe")); onWindows() && probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            cannot = QStringLiteral("this system writes into a folder without write permission (Wine)");
            return {};
        }
        return folder;
    }
    if (kind == "drop box") {
        if (onWindows()) {
            cannot = QStringLiteral("a folder's mode is Linux's");
            return {};
        }
        // Students may add a name, not list the folder: mode 3733 as a class's drop box.
        return QFile::setPermissions(folder, QFile::WriteOwner | QFile::ExeOwner) ? folder : QString();
    }
    return folder;
}

/// Whether a text has a word of English in it: Latin letters outside the
/// paths that it quotes.
bool hasEnglish(QString text, const QStringList &paths)
{
    for (const QString &path : paths)
        text.remove(QDir::toNativeSeparators(path));
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

void addFolderRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("error");
    QTest::newRow("missing") << "missing" << int(State::Missing) << ENOENT;
    QTest::newRow("a missing folder above it") << "missing parent" << int(State::Missing) << ENOENT;
    QTest::newRow("a file in its place") << "file" << int(State::NotAFolder) << ENOTDIR;
    QTest::newRow("not writable for this account") << "not writable" << int(State::NotWritable) << EACCES;
    QTest::newRow("a link, which the hand-in refuses") << "link" << int(State::NotAFolder) << ELOOP;
    QTest::newRow("a drop box: written, never listed") << "drop box" << int(State::Writable) << 0;
    QTest::newRow("fine") << "fine" << int(State::Writable) << 0;
}

/// The record that a Window's course goes to, made before the window and
/// removed after it.
struct DataHome
{
    QTemporaryDir dataHome;
};

struct Window : DataHome, FormFixture
{
    TForm1 &w = *form;
    std::shared_ptr<LearningRecord> record;

    explicit Window(const QString &folder)
    {
        RecordSetup setup;
        setup.dataHome = dataHome.path();
        setup.tellFailure = [](const QString &text) { reportError(std::make_exception_ptr(AppError(text))); };
        w.setCourseEvents(record = std::make_shared<LearningRecord>(setup));
        w.setCourse(oneProblemCourse(QStringLiteral("提出"), folder));
    }
    void pressAndHandIn(QPushButton *button)
    {
        press(button);
        QVERIFY(record->waitForHandIns(60'000));
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestClassFolderCheck : public QObject
{
    Q_OBJECT

private slots:
    void folderAccessOf_data() { addFolderRows(); }
    // Root writes where the folder's mode says no: its right to is set aside
    // for the row, as a student's account has none.
    void folderAccessOf()
    {
        QFETCH(QString, kind);
        QFETCH(int, state);
        QFETCH(int, error);
        QTemporaryDir base;
        QString cannot;
        const QString folder = makeFolder(base.path(), kind, cannot);
        if (!cannot.isEmpty())
            QSKIP(qPrintable(cannot));
        QVERIFY(!folder.isEmpty());
        FileModesObeyed obeyed;
        const FolderAccess access = folderAccess(folder);
        QCOMPARE(int(access.state), state);
        QCOMPARE(access.error, error);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void toldInTheEditor_data() { addFolderRows(); }
    // The editor says, under the field, whether the class folder is there
    // and takes a file from this account, in words without English.
    void toldInTheEditor()
    {
        QFETCH(QString, kind);
        QFETCH(int, state);
        QFETCH(int, error);
        QTemporaryDir base;
        QString cannot;
        const QString folder = makeFolder(base.path(), kind, cannot);
        if (!cannot.isEmpty())
            QSKIP(qPrintable(cannot));
        QVERIFY(!folder.isEmpty());
        FileModesObeyed obeyed;
        {
            Editor t;
            const auto *line = t.editor->findChild<QLabel *>(QStringLiteral("resultsFolderState"));
            QVERIFY(line);
            QVERIFY(line->isHidden()); // a new course names no folder
            const QByteArray course =
                "title = \"提出\"\nresults = \"" + folder.toUtf8() + "\"\n\n[[problem]]\na = 2\n";
            QVERIFY(t.editor->openFile(t.write(QStringLiteral("提出.zuvela"), course)));
            QVERIFY(!line->isHidden());
            const QString expected = folderLineText(State(state), error);
            QTRY_COMPARE(line->text(), expected);
            QVERIFY2(!hasEnglish(expected, {}), qPrintable(expected));
            // Emptied, the field names no folder to look at.
            auto *field = t.editor->findChild<QLineEdit *>(QStringLiteral("results"));
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QVERIFY(line->isHidden());
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void errorWordsAreJapanese_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("words");
        QTest::newRow("ENOENT") << ENOENT << "見つかりません";
        QTest::newRow("ENOTDIR") << ENOTDIR << "フォルダーではありません";
        QTest::newRow("EACCES") << EACCES << "このアカウントには書き込む権限がありません";
        QTest::newRow("EPERM") << EPERM << "このアカウントには書き込む権限がありません";
        QTest::newRow("EROFS") << EROFS << "読み取り専用の場所です";
        QTest::newRow("ENOSPC") << ENOSPC << "ディスクがいっぱいです";
        QTest::newRow("ELOOP") << ELOOP << "シンボリックリンクなので使いません";
        QTest::newRow("EHOSTUNREACH") << EHOSTUNREACH << "ファイルサーバーにつながりません";
        QTest::newRow("ETIMEDOUT") << ETIMEDOUT << "ファイルサーバーにつながりません";
        QTest::newRow("EIO") << EIO << "ディスクの読み書きに失敗しました";
        QTest::newRow("a number the program has no words for") << 9999 << "システムのエラー 9999";
    }
    void errorWordsAreJapanese()
    {
        QFETCH(int, error);
        QFETCH(QString, words);
        QCOMPARE(errorWords(error), words);
        QVERIFY(!hasEnglish(errorWords(error), {}));
    }

    void toldAtTheStart_data() { addFolderRows(); }
    // Told once, when the course starts, that the record stays on this
    // computer; not again when the attempts end and their copies fail.
    void toldAtTheStart()
    {
        QFETCH(QString, kind);
        QFETCH(int, state);
        QFETCH(int, error);
        QTemporaryDir base;
        QString cannot;
        const QString folder = makeFolder(base.path(), kind, cannot);
        if (!cannot.isEmpty())
            QSKIP(qPrintable(cannot));
        QVERIFY(!folder.isEmpty());
        FileModesObeyed obeyed;
        {
            Window c(folder);
            c.press(c.w.Button4);
            // Waited for without leaving the test: a course left running would
            // tell its failure in a real box as the window goes.
            (void)QTest::qWaitFor([&] { return !c.errors.isEmpty(); }, state == int(State::Writable) ? 200 : 5000);
            const QStringList atStart = c.errors;
            c.pressAndHandIn(c.w.Button4); // the first attempt ends, its copy tried
            c.pressAndHandIn(c.w.Button6);
            if (state == int(State::Writable)) {
                QCOMPARE(c.errors, QStringList());
            } else {
                QCOMPARE(atStart.size(), 1);
                QCOMPARE(c.errors, atStart);
                const QString told = atStart.front();
                QVERIFY2(told.contains(QDir::toNativeSeparators(folder)), qPrintable(told));
                QVERIFY2(told.contains(errorWords(error)), qPrintable(told));
                QVERIFY2(told.contains(QStringLiteral("記録はこのコンピューターに残ります")),
                         qPrintable(told));
                QVERIFY2(!hasEnglish(told, {folder}), qPrintable(told));
            }
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void closingSaysWhatHappens_data()
    {
        QTest::addColumn<int>("how");
        QTest::addColumn<bool>("closing");
        QTest::newRow("終わり") << int(CourseEnd::Quit) << true;
        QTest::newRow("the window closed") << int(CourseEnd::WindowClosed) << true;
        QTest::newRow("やめる: the program goes on") << int(CourseEnd::Stopped) << false;
    }
    // A class folder that went while the course ran: the copy fails as the
    // program closes, and the student reads what becomes of her record, not
    // that she may go on practising.
    void closingSaysWhatHappens()
    {
        QFETCH(int, how);
        QFETCH(bool, closing);
        QTemporaryDir dataHome, share;
        const QString folder = share.filePath(QStringLiteral("提出"));
        QVERIFY(QDir(share.path()).mkdir(QStringLiteral("提出")));
        QStringList told;
        {
            LearningRecord record(setupFor(dataHome.path(), &told));
            record.courseStarted(oneProblemCourse(QStringLiteral("提出"), folder));
            record.problemShown(1);
            QTest::qWait(50); // the look at the start finds the folder
            QVERIFY(QDir(folder).removeRecursively());
            record.courseEnded(CourseEnd(how));
            QVERIFY(record.waitForHandIns(60'000));
            QCoreApplication::processEvents();
        }
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].contains(QStringLiteral("練習はこのまま続けられます")), !closing);
        QVERIFY2(told[0].contains(errorWords(ENOENT)), qPrintable(told[0]));
        QVERIFY2(!hasEnglish(told[0], {folder}), qPrintable(told[0]));
        if (closing)
            QVERIFY2(told[0].contains(QStringLiteral("記録はこのコンピューターに残っていて")),
                     qPrintable(told[0]));
    }
};

} // namespace tst_classfoldercheck

ZUVELA_TEST_MAIN(tst_classfoldercheck, TestClassFolderCheck)
#include "tst_classfoldercheck.moc"
