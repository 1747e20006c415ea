// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's guide: built in for every language the program speaks, and
// opened by F1 from the course editor and the class view, in the language
// the program speaks, showing the guide itself.

#include "classview/classwindow.h"
#include "courseeditor/courseeditor.h"
#include "formfixture.h"
#include "platform/guideviewer.h"
#include "platform/language.h"
#include "testprogram.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>

#include <memory>

namespace tst_guide {

using namespace zuvela;
using namespace zuvela::test;

namespace {

// The first line of each language's guide: its title.
QString guideTitle(const QString &language)
{
    return language == QLatin1String("en") ? QStringLiteral("Teacher's guide to zuvela")
                                           : QStringLiteral("先生のための手引き（比例のグラフ）");
}

void speak(const QString &language)
{
    removeTranslations(*QCoreApplication::instance());
    QVERIFY(installTranslations(*QCoreApplication::instance(), language));
}

} // namespace

class TestGuide : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { removeTranslations(*QCoreApplication::instance()); }
    void everyLanguageHasItsGuide();
    void f1OpensTheGuide_data();
    void f1OpensTheGuide();
};

// A language the program speaks and the guide does not would show the
// teacher a guide she may not read.
void TestGuide::everyLanguageHasItsGuide()
{
    for (const QString &language : programLanguages()) {
        const QString resource = guideResource(language);
        QCOMPARE(resource, QStringLiteral(":/docs/%1/teacher-guide.md").arg(language));
        QFile guide(resource);
        QVERIFY2(guide.open(QIODevice::ReadOnly), qPrintable(resource));
        QCOMPARE(QString::fromUtf8(guide.readLine()).trimmed(), QStringLiteral("# ") + guideTitle(language));
    }
    QCOMPARE(guideResource(QStringLiteral("xx")), guideResource(sourceLanguage));
}

void TestGuide::f1OpensTheGuide_data()
{
    QTest::addColumn<bool>("classView");
    QTest::addColumn<QString>("language");
    for (const QString &language : programLanguages()) {
        QTest::addRow("course editor, %s", qPrintable(language)) << false << language;
        QTest::addRow("class view, %s", qPrintable(language)) << true << language;
    }
}

void TestGuide::f1OpensTheGuide()
{
    QFETCH(bool, classView);
    QFETCH(QString, language);
    speak(language);
    QTemporaryDir folder;
    std::unique_ptr<FormFixture> student;
    std::unique_ptr<QWidget> window;
    if (classView) {
        window = std::make_unique<ClassWindow>(folder.path());
    } else {
        student = std::make_unique<FormFixture>();
        window = std::make_unique<CourseEditor>([&]() -> TForm1 & { return *student->form; });
    }
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(!window->findChild<GuideViewer *>());

    QWidget *focus = window->focusWidget() ? window->focusWidget() : window.get();
    QTest::keyClick(focus, Qt::Key_F1);
    GuideViewer *guide = nullptr;
    QTRY_VERIFY((guide = window->findChild<GuideViewer *>()) && guide->isVisible());
    QVERIFY(guide->isWindow());
    QCOMPARE(guide->browser()->document()->firstBlock().text(), guideTitle(language));
    // A table and a course in it: Qt read it as Markdown, not as plain text.
    QVERIFY(!guide->browser()->toPlainText().contains(QLatin1String("```")));
    QVERIFY(guide->browser()->toPlainText().contains(QLatin1String("[[problem]]")));

    // F1 again raises the same window rather than opening another.
    QVERIFY(QTest::qWaitForWindowActive(guide));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.get(), Qt::Key_F1);
    QTRY_VERIFY(guide->isActiveWindow());
    QCOMPARE(window->findChildren<GuideViewer *>().size(), 1);
}

} // namespace tst_guide

ZUVELA_TEST_MAIN(tst_guide, TestGuide)
#include "tst_guide.moc"
