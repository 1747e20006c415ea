// SPDX-License-Identifier: GPL-3.0-or-later
// The learning record as the window keeps it: a file for each attempt in the
// data folder, every line a whole statement, attempts ended however the course
// ends, left records mended, and a record that cannot be written told once.
// The files this leaves are what tests/xapi_validate.sh hands to the validator.

#include "coursefixture.h"
#include "formfixture.h"
#include "learningrecordfixture.h"
#include "practice/problems.h"
#include "record/folderaccess.h"
#include "record/learningrecord.h"
#include "record/statements.h"
#include "testsystem.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace tst_learningrecord {

using namespace zuvela;
using namespace zuvela::test;

namespace {

const std::vector<int> columns = {440, 480, 520, 570, 610}; // every problem's line crosses the plane there

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

struct Window : FormFixture
{
    TForm1 &w = *form;
    void clickLine(double a, std::size_t n = 5)
    {
        for (std::size_t i = 0; i < n; ++i)
            clickAt(columns[i], onLine(a, columns[i]).y());
    }
    void miss() { clickAt(columns[0], onLine(w.graphList().coef[1], columns[0]).y() - 40); }
};

} // namespace

class TestLearningRecord : public QObject
{
    Q_OBJECT

private slots:
    // Every event of the course is on the disk as it happens, before the
    // course ends, in files that are the student's alone.
    void keepsTheCourseAsItHappens()
    {
        const QStringList before = recordFiles();
        Window c;
        c.press(c.w.Button4);
        const QString file = newRecord(before);
        QCOMPARE(verbs(statementsOf(file)), "attempted");
        c.clickLine(problem(1).constant);
        c.miss();
        QCOMPARE(verbs(statementsOf(file)),
                 "attempted answered answered answered answered answered passed answered");
        c.press(c.w.Button7);
        c.clickLine(problem(2).constant, 1);
        c.press(c.w.Button6);
        const QList<QJsonObject> s = statementsOf(file);
        QCOMPARE(verbs(s),
                 "attempted answered answered answered answered answered passed answered answered failed "
                 "terminated");
        QCOMPARE(s[7].value("result")["extensions"][extensionIri("miss")].toString(), "off-line");
        QCOMPARE(s[9].value("object")["id"].toString(), problemIri("builtin", 2));
        QCOMPARE(endingOf(s[10]), "stopped");
        QCOMPARE(s[10].value("result")["score"]["raw"].toInt(), 1);
        QCOMPARE(privacyFault(file), QString());
        QCOMPARE(privacyFault(recordsFolder()), QString());
    }

    void attemptEnds_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("ending");
        QTest::newRow("やめる") << "stop"
                                << "stopped";
        QTest::newRow("終わり") << "quit"
                                << "quit";
        QTest::newRow("window closed") << "close"
                                       << "window-closed";
        QTest::newRow("another course opened") << "open"
                                               << "other-course";
        QTest::newRow("練習問題 again") << "restart"
                                        << "restarted";
        QTest::newRow("window gone while the course ran") << "destroy"
                                                          << "window-closed";
    }
    // An unsolved problem fails and the attempt ends with how it ended, once.
    void attemptEnds()
    {
        QFETCH(QString, action);
        QFETCH(QString, ending);
        const QStringList before = recordFiles();
        Window c;
        c.press(c.w.Button4);
        const QString file = newRecord(before);
        c.clickLine(problem(1).constant, 2);
        if (action == "stop")
            c.press(c.w.Button6);
        else if (action == "quit")
            c.press(c.w.Button3);
        else if (action == "close")
            c.w.close();
        else if (action == "open")
            c.w.setCourse(oneProblemCourse(QStringLiteral("一問")));
        else if (action == "restart")
            c.press(c.w.Button4);
        else
            c.form.reset();
        const QList<QJsonObject> s = statementsOf(file);
        QCOMPARE(verbs(s), "attempted answered answered failed terminated");
        QCOMPARE(endingOf(s[3]), ending);
        QCOMPARE(endingOf(s[4]), ending);
        QCOMPARE(s[3].value("result")["extensions"][extensionIri("counted")].toInt(), 2);
        if (c.form)
            c.form->close(); // a closed course is not closed again
        QCOMPARE(statementsOf(file).size(), 5);
    }

    // A loaded course solved to its end is completed; leaving it later ends the attempt.
    void completesLoadedCourse()
    {
        const QStringList before = recordFiles();
        Window c;
        c.w.setCourse(twoProblemCourse());
        c.press(c.w.Button4);
        c.clickLine(-1, 2);
        c.press(c.w.Button7);
        c.clickAt(columns[0], onLine(0.5, columns[0]).y()); // x = -5, beyond the interval
        c.clickAt(columns[3], onLine(0.5, columns[3]).y());
        c.clickAt(columns[4], onLine(0.5, columns[4]).y());
        c.press(c.w.Button3);
        const QList<QJsonObject> s = statementsOf(newRecord(before));
        QCOMPARE(verbs(s),
                 "attempted answered answered passed answered answered answered passed completed terminated");
        const QString course = courseIri(recordedCourse(twoProblemCourse()).key);
        QCOMPARE(s[0].value("object")["id"].toString(), course);
        QCOMPARE(s[0].value("object")["definition"]["name"]["ja"].toString(), "二問");
        QCOMPARE(s[4].value("object")["id"].toString(), course + "/problem/2");
        QCOMPARE(s[4].value("result")["extensions"][extensionIri("miss")].toString(), "outside-interval");
        QCOMPARE(s[9].value("result")["completion"].toBool(), true);
        QCOMPARE(endingOf(s[9]), "quit");
    }

    // Clicks outside a course are the free exercise's, not the record's.
    void freeExerciseIsNotRecorded()
    {
        const QStringList before = recordFiles();
        Window c;
        c.setFields("1");
        c.clickLine(1, 3);
        c.press(c.w.Button6);
        QCOMPARE(recordFiles(), before);
    }

    // What a killed program left is mended at the next start: the cut line
    // dropped and the attempt closed; a record another window still writes
    // is left as it is.
    void mendsRecordsLeftOpen()
    {
        Window running;
        QStringList before = recordFiles();
        running.press(running.w.Button4);
        const QString runningFile = newRecord(before);
        const QByteArray runningContent = contentOf(runningFile);

        // A killed program's records, as it left them: the last line cut, or
        // the lines whole but the attempt never closed.
        QByteArray leftLines;
        {
            Window earlier;
            const QStringList made = recordFiles();
            earlier.press(earlier.w.Button4);
            earlier.clickLine(problem(1).constant, 2);
            leftLines = contentOf(newRecord(made));
        }
        QCOMPARE(verbs(statementsOf(leftLines)), "attempted answered answered");
        const QString killedFile = recordsFolder() + "/20261216T090000Z-0000dead.jsonl";
        const QString interruptedFile = recordsFolder() + "/20261216T090000Z-0000beef.jsonl";
        const qsizetype whole = leftLines.lastIndexOf('\n', leftLines.size() - 2) + 1;
        QVERIFY(writeFile(killedFile, leftLines.left(whole + 30)));
        QVERIFY(writeFile(interruptedFile, leftLines));

        before = recordFiles();
        Window next;
        next.press(next.w.Button4);
        const QList<QJsonObject> s = statementsOf(contentOf(killedFile));
        QCOMPARE(verbs(s), "attempted answered terminated");
        QCOMPARE(endingOf(s[2]), "killed");
        QCOMPARE(s[2].value("context")["registration"], s[0].value("context")["registration"]);
        const QList<QJsonObject> t = statementsOf(contentOf(interruptedFile));
        QCOMPARE(verbs(t), "attempted answered answered terminated");
        QCOMPARE(endingOf(t[3]), "interrupted");
        QCOMPARE(contentOf(runningFile), runningContent);
        next.press(next.w.Button6);

        running.press(running.w.Button6);
        QCOMPARE(verbs(statementsOf(runningFile)), "attempted failed terminated");
    }

    // A write that fails (a full disk) is told once; the course goes on.
    void failedWriteToldOnce()
    {
        QTemporaryDir home;
        Window c;
        RecordSetup setup;
        setup.dataHome = home.path();
        setup.write = [](const FileHandle &, const void *, qint64) -> qint64 {
            errno = ENOSPC;
            return -1;
        };
        setup.tellFailure = [](const QString &text) { reportError(std::make_exception_ptr(AppError(text))); };
        c.w.setCourseEvents(std::make_shared<LearningRecord>(setup));
        c.press(c.w.Button4);
        c.clickLine(problem(1).constant);
        c.press(c.w.Button7);
        c.clickLine(problem(2).constant);
        c.press(c.w.Button4); // a new attempt fails as well, silently
        c.clickLine(problem(1).constant);
        QCOMPARE(c.errors.size(), 1);
        QVERIFY2(c.errors[0].contains(QDir::toNativeSeparators(recordsFolder(home.path()))),
                 qPrintable(c.errors[0]));
        QVERIFY2(c.errors[0].contains(errorWords(ENOSPC)), qPrintable(c.errors[0]));
        QCOMPARE(c.w.exercise().score, 1);
        QCOMPARE(c.w.Label10->text(), "1");
        const QStringList files = recordFiles(recordsFolder(home.path()));
        QCOMPARE(files.size(), 2);
        for (const QString &file : files)
            QCOMPARE(contentOf(file), QByteArray()); // nothing half-written
    }

    // records/ behind a link (a symbolic link; on Windows a junction) is not
    // followed: nothing lands where it points.
    void refusesLinkedFolder()
    {
        QTemporaryDir home, elsewhere;
        QVERIFY(QDir(home.path()).mkpath("zuvela"));
        const Made link = makeLink(elsewhere.path(), recordsFolder(home.path()));
        if (!link.cannot.isEmpty())
            QSKIP(qPrintable(link.cannot));
        QVERIFY(link.done);
        Window c;
        RecordSetup setup;
        setup.dataHome = home.path();
        setup.tellFailure = [](const QString &text) { reportError(std::make_exception_ptr(AppError(text))); };
        c.w.setCourseEvents(std::make_shared<LearningRecord>(setup));
        c.press(c.w.Button4);
        c.clickLine(problem(1).constant);
        QCOMPARE(c.errors.size(), 1);
        QCOMPARE(c.w.exercise().score, 1);
        QVERIFY(QDir(elsewhere.path()).isEmpty());
    }
};

} // namespace tst_learningrecord

ZUVELA_TEST_MAIN(tst_learningrecord, TestLearningRecord)
#include "tst_learningrecord.moc"
