// SPDX-License-Identifier: GPL-3.0-or-later
// The program in each language it speaks: which language it chooses, the
// window's texts and Qt's own dialogs and menus in that language, captions
// that fit their controls, and no visible text left untranslated.

#include "accessibility/planearea.h"
#include "formfixture.h"
#include "plane/colornames.h"
#include "plane/geometry.h"
#include "platform/colorlist.h"
#include "platform/language.h"
#include "practice/coursefile.h"
#include "practice/problems.h"

#include <QAccessible>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QFile>
#include <QFontMetricsF>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

namespace tst_language {

using namespace zuvela;
using namespace zuvela::test;

namespace {

void speak(const QString &language)
{
    removeTranslations(*QCoreApplication::instance());
    QVERIFY(installTranslations(*QCoreApplication::instance(), language));
}

// The source texts of a .ts file whose translation differs from them.
QSet<QString> translatedSources(const QString &language)
{
    QFile file(QStringLiteral(ZUVELA_TS_DIR "/zuvela_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDomDocument ts;
    ts.setContent(&file);
    QSet<QString> sources;
    const QDomNodeList messages = ts.elementsByTagName(QStringLiteral("message"));
    for (int i = 0; i < messages.size(); ++i) {
        const QDomElement message = messages.at(i).toElement();
        const QString source = message.firstChildElement(QStringLiteral("source")).text();
        if (message.firstChildElement(QStringLiteral("translation")).text() != source)
            sources << source;
    }
    return sources;
}

// Opens the colour dialog with 色の変更, as the student does, and reads its
// title and its cancel button before cancelling it.
std::pair<QString, QString> colorDialogTexts(TForm1 &form)
{
    std::pair<QString, QString> texts;
    bool otherPressed = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // The list of named colours comes first; its "その他の色" opens Qt's.
        if (auto *list = qobject_cast<ColorListDialog *>(modal)) {
            if (!texts.first.isEmpty()) {
                list->reject();
                poll.stop();
            } else if (auto *other = list->findChild<QPushButton *>(QStringLiteral("ColorListOther"));
                       other && !std::exchange(otherPressed, true)) {
                QMetaObject::invokeMethod(other, &QPushButton::click, Qt::QueuedConnection);
            }
            return;
        }
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        if (!dialog)
            return;
        texts.first = dialog->windowTitle();
        if (auto *box = dialog->findChild<QDialogButtonBox *>())
            texts.second = box->button(QDialogButtonBox::Cancel)->text();
        dialog->reject();
    });
    poll.start(10);
    QTest::mouseClick(form.Button8, Qt::LeftButton);
    return texts;
}

QString firstEntry(QMenu *menu)
{
    std::unique_ptr<QMenu> owned(menu);
    // The entry's text, without the shortcut that follows a tab.
    return menu->actions().value(0) ? menu->actions().value(0)->text().section(QLatin1Char('\t'), 0, 0)
                                    : QString();
}

// Every text the window shows or tells a screen reader.
QStringList shownTexts(TForm1 &form)
{
    QStringList texts{form.windowTitle()};
    QList<QWidget *> widgets = form.findChildren<QWidget *>();
    widgets.prepend(&form);
    for (QWidget *widget : widgets) {
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        if (auto *memo = qobject_cast<QTextEdit *>(widget))
            texts << memo->toPlainText();
        if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget))
            texts << accessible->text(QAccessible::Name) << accessible->text(QAccessible::Description);
    }
    texts.removeAll(QString());
    return texts;
}

const QRegularExpression japanese(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { removeTranslations(*QCoreApplication::instance()); }

    void choosesLanguage_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Japanese desktop") << QString() << "ja_JP"
                                          << "ja";
        QTest::newRow("American desktop") << QString() << "en_US"
                                          << "en";
        QTest::newRow("British desktop") << QString() << "en_GB"
                                         << "en";
        QTest::newRow("German desktop falls back to Japanese") << QString() << "de_DE"
                                                               << "ja";
        QTest::newRow("C locale falls back to Japanese") << QString() << "C"
                                                         << "ja";
        QTest::newRow("--lang en on a Japanese desktop") << "en"
                                                         << "ja_JP"
                                                         << "en";
        QTest::newRow("--lang ja on an English desktop") << "ja"
                                                         << "en_US"
                                                         << "ja";
        QTest::newRow("--lang of a language not spoken") << "fr"
                                                         << "en_US" << QString();
        QTest::newRow("--lang with a region is not a language") << "en_US"
                                                                << "ja_JP" << QString();
    }
    void choosesLanguage()
    {
        QFETCH(QString, option);
        QFETCH(QString, desktop);
        QFETCH(QString, chosen);
        QCOMPARE(chooseLanguage(option, QLocale(desktop)), chosen);
    }

    // Run under LANG=ja_JP.UTF-8, en_US.UTF-8 and de_DE.UTF-8, with the
    // language expected there in ZUVELA_EXPECTED_LANGUAGE.
    void speaksDesktopLanguage_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("ja");
        QTest::addColumn<QString>("en");
        QTest::newRow("window title") << "title"
                                      << "比例のグラフ   zuvela.exe"
                                      << "Graphs of proportion   zuvela.exe";
        QTest::newRow("button caption") << "button"
                                        << "パソコンに描かせる"
                                        << "Let the computer draw it";
        QTest::newRow("memo") << "memo"
                              << "正解だと、赤い点が現れます。"
                              << "correct point turns red.";
        QTest::newRow("colour dialog title") << "dialog title"
                                             << "色を選択"
                                             << "Select Color";
        QTest::newRow("colour dialog cancel") << "dialog cancel"
                                              << "キャンセル"
                                              << "Cancel";
        QTest::newRow("field context menu") << "field menu"
                                            << "元に戻す(&U)"
                                            << "&Undo";
        QTest::newRow("memo context menu") << "memo menu"
                                           << "元に戻す(&U)"
                                           << "&Undo";
        QTest::newRow("error box") << "error"
                                   << "'abc' は数として読めません."
                                   << "'abc' is not a number.";
        QTest::newRow("overflow error box") << "overflow"
                                            << "数が大きすぎて扱えません."
                                            << "The number is too large.";
        QTest::newRow("plane description")
            << "plane"
            << "x は -13 から 13、y は -13 から 14。グラフはありません。数えた点 0 個。"
            << "x runs from -13 to 13, y from -13 to 14. No graphs. Points counted: 0.";
    }
    void speaksDesktopLanguage()
    {
        const QString expected = qEnvironmentVariable("ZUVELA_EXPECTED_LANGUAGE");
        if (expected.isEmpty())
            QSKIP("run by ctest under each desktop language");
        QFETCH(QString, what);
        const QString language = chooseLanguage({}, QLocale::system());
        QCOMPARE(language, expected);
        QVERIFY(installTranslations(*QCoreApplication::instance(), language));

        QString observed;
        if (what.startsWith(QLatin1String("dialog"))) {
            TForm1 form;
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            const auto [title, cancel] = colorDialogTexts(form);
            observed = what == QLatin1String("dialog title") ? title : cancel;
        } else {
            FormFixture f;
            if (what == QLatin1String("title"))
                observed = f.form->windowTitle();
            else if (what == QLatin1String("button"))
                observed = f.form->Button1->text();
            else if (what == QLatin1String("memo"))
                observed = f.form->Memo1->toPlainText().section(QLatin1Char('\n'), -1);
            else if (what == QLatin1String("field menu"))
                observed = firstEntry(f.form->Edit1->createStandardContextMenu());
            else if (what == QLatin1String("memo menu"))
                observed = firstEntry(f.form->Memo1->createStandardContextMenu());
            else if (what == QLatin1String("plane"))
                observed = QAccessible::queryAccessibleInterface(f.form->findChild<PlaneArea *>())
                               ->text(QAccessible::Description);
            else if (what == QLatin1String("error") || what == QLatin1String("overflow")) {
                f.setFields(what == QLatin1String("error") ? QStringLiteral("abc") : QStringLiteral("1e400"));
                f.press(f.form->Button1);
                observed = f.errors.value(0);
            }
        }
        QFETCH(QString, ja);
        QFETCH(QString, en);
        QCOMPARE(observed, expected == QLatin1String("en") ? en : ja);
    }

    void captionsFit_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : programLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }
    // Each caption inside its control as the layout sizes it, never cut; the
    // memos show every line without a scroll bar.
    void captionsFit()
    {
        QFETCH(QString, language);
        speak(language);
        FormFixture f;
        TForm1 &form = *f.form;
        for (QPushButton *button : form.findChildren<QPushButton *>()) {
            const QFontMetricsF metrics(button->font());
            for (const QString &line : button->text().split(QLatin1Char('\n')))
                QVERIFY2(metrics.horizontalAdvance(line) <= button->width() - 4,
                         qPrintable(button->objectName() + QStringLiteral(": ") + line));
            QVERIFY2(metrics.height() * button->text().count(QLatin1Char('\n')) + metrics.height() <=
                         button->height(),
                     qPrintable(button->objectName()));
        }
        // The labels whose captions are texts, with their widths in the layout.
        const std::pair<QLabel *, int> labels[] = {
            {form.Label8, 246}, {form.Label12, 186}, {form.Label9, 45}, {form.Label11, 114}};
        for (const auto &[label, width] : labels)
            QVERIFY2(QFontMetricsF(label->font()).horizontalAdvance(label->text()) <= width,
                     qPrintable(label->objectName() + QStringLiteral(": ") + label->text()));
        for (QTextEdit *memo : {form.Memo1, form.Memo2}) {
            const QString lines = memo->toPlainText();
            constexpr int lineHeight = 12; // the memos' lines, as the layout sets them
            QVERIFY2(memo->document()->blockCount() <= memo->height() / lineHeight, qPrintable(lines));
            QCOMPARE(memo->document()->blockCount(), lines.count(QLatin1Char('\n')) + 1);
            QCOMPARE(memo->document()->lineCount(), memo->document()->blockCount()); // no line wrapped
        }
    }

    void captionsFitAtTheEndOfTheCourse_data() { captionsFit_data(); }
    // "Finished" takes the place of "Correct!" once the last problem is solved,
    // when the next-problem button has gone: it may use the panel's width.
    void captionsFitAtTheEndOfTheCourse()
    {
        QFETCH(QString, language);
        speak(language);
        FormFixture f;
        TForm1 &form = *f.form;
        f.press(form.Button4);
        for (int k = 1; k <= problemCount; ++k) {
            if (k > 1)
                f.press(form.Button7);
            for (int column : {545, 555, 565, 575, 585}) // 10 pixels apart: each one counts
                f.clickAt(column, int(rowAt(problem(k).constant, column)));
        }
        QCOMPARE(form.exercise().score, problemCount);
        QVERIFY(form.Button7->isHidden());
        QVERIFY(form.Label11->isVisible());
        QVERIFY2(form.Label11->geometry().right() <= form.Panel1->contentsRect().right(),
                 qPrintable(form.Label11->text()));
        QVERIFY(QFontMetricsF(form.Label11->font()).horizontalAdvance(form.Label11->text()) <=
                form.Label11->width());
    }

    // A colour between the named ones: its name is the translation's, its
    // hexadecimal digits upper case.
    void colourNamesKeepTheirLetters()
    {
        speak(QStringLiteral("en"));
        QCOMPARE(colorName(rgb(254, 0, 0)), QStringLiteral("a colour close to red (#FE0000)"));
        speak(sourceLanguage);
        QCOMPARE(colorName(rgb(254, 0, 0)), QStringLiteral("赤に近い色 (#FE0000)"));
    }

    void courseFaultsSpeakTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("value out of range") << QByteArray("[[problem]]\na = 14\n");
        QTest::newRow("no problem") << QByteArray("title = \"t\"\n");
        QTest::newRow("TOML fault") << QByteArray("[[problem]]\na = 2/3\n");
        QTest::newRow("TOML fault of no kind") << QByteArray("[[problem]\n");
        QTest::newRow("Shift_JIS") << QByteArray("title = \"\x94\xE4\x97\xE1\"\n");
        QTest::newRow("not UTF-8") << QByteArray("title = \"caf\xE9\"\n");
    }
    // What is wrong with a course file is told in English too, place and all.
    void courseFaultsSpeakTheLanguage()
    {
        speak(QStringLiteral("en"));
        QFETCH(QByteArray, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("course.zuvela"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        try {
            readCourseFile(path);
            QFAIL("the course was read");
        } catch (const AppError &error) {
            QVERIFY2(error.text().startsWith(QStringLiteral("Course file \"%1\"").arg(QDir::toNativeSeparators(path))),
                     qPrintable(error.text()));
            QVERIFY2(!japanese.match(error.text()).hasMatch(), qPrintable(error.text()));
        }
    }

    void noTextEscapesTranslation_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : programLanguages())
            if (language != sourceLanguage)
                QTest::newRow(qPrintable(language)) << language;
    }
    // Walks the window in practice and free exercise: no text shown or told
    // is one of the Japanese source texts, nor holds Japanese script.
    void noTextEscapesTranslation()
    {
        QFETCH(QString, language);
        const QSet<QString> sources = translatedSources(language);
        QVERIFY(!sources.isEmpty());
        speak(language);
        FormFixture f;
        f.setFields(QStringLiteral("2"));
        f.press(f.form->Button1);
        f.clickAt(700, 100); // off the line: the beep's sign tells why
        QCOMPARE(f.beeps, 1);
        QStringList texts = shownTexts(*f.form);
        f.press(f.form->Button4);
        texts << shownTexts(*f.form);
        for (const QString &text : std::as_const(texts)) {
            QVERIFY2(!sources.contains(text), qPrintable(text));
            QVERIFY2(!japanese.match(text).hasMatch(), qPrintable(text));
        }
    }
};

} // namespace tst_language

ZUVELA_TEST_MAIN(tst_language, TestLanguage)
#include "tst_language.moc"
