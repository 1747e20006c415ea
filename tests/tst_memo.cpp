// SPDX-License-Identifier: GPL-3.0-or-later
// The instruction boxes take only plain text in, whatever is pasted or
// dropped on them, and take nothing when there is nothing to paste.

#include "platform/plaintextmemo.h"
#include "testprogram.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace tst_memo {

using zuvela::PlainTextMemo;

namespace {

enum class Content { Nothing, Text, Image, Files, RichText };

QMimeData *mimeData(Content content)
{
    auto *data = new QMimeData;
    switch (content) {
    case Content::Nothing:
        break;
    case Content::Text:
        data->setText(QStringLiteral("ペースト"));
        break;
    case Content::Image:
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
        break;
    case Content::Files:
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
        break;
    case Content::RichText:
        data->setHtml(QStringLiteral("<b>太字</b><img src=\"x.png\">"));
        data->setText(QStringLiteral("太字"));
        break;
    }
    return data;
}

} // namespace

class TestMemo : public QObject
{
    Q_OBJECT

private slots:
    void paste_data();
    void paste();
    void drop_data();
    void drop();
};

void TestMemo::paste_data()
{
    QTest::addColumn<Content>("content");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QString>("expected");
    const QKeyCombination ctrlV(Qt::ControlModifier, Qt::Key_V);
    const QKeyCombination shiftInsert(Qt::ShiftModifier, Qt::Key_Insert);
    QTest::newRow("Ctrl+V, empty clipboard") << Content::Nothing << ctrlV << "ab";
    QTest::newRow("Ctrl+V, image") << Content::Image << ctrlV << "ab";
    QTest::newRow("Ctrl+V, text") << Content::Text << ctrlV << "aペーストb";
    QTest::newRow("Ctrl+V, rich text goes in plain") << Content::RichText << ctrlV << "a太字b";
    QTest::newRow("Shift+Insert, empty clipboard") << Content::Nothing << shiftInsert << "ab";
    QTest::newRow("Shift+Insert, text") << Content::Text << shiftInsert << "aペーストb";
}

void TestMemo::paste()
{
    QFETCH(Content, content);
    QFETCH(QKeyCombination, keys);
    QFETCH(QString, expected);
    PlainTextMemo memo;
    memo.setPlainText(QStringLiteral("ab"));
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(1);
    memo.setTextCursor(cursor);
    QApplication::clipboard()->setMimeData(mimeData(content));
    QTest::keyClick(&memo, keys.key(), keys.keyboardModifiers());
    QCOMPARE(memo.toPlainText(), expected);
    QVERIFY(memo.toHtml().indexOf(QLatin1String("<img")) < 0);
}

void TestMemo::drop_data()
{
    QTest::addColumn<Content>("content");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing") << Content::Nothing << false << "ab";
    QTest::newRow("image") << Content::Image << false << "ab";
    QTest::newRow("text") << Content::Text << true << "ペーストab";
    QTest::newRow("rich text goes in plain") << Content::RichText << true << "太字ab";
}

// A drag entering the box and dropped on its first character.
void TestMemo::drop()
{
    QFETCH(Content, content);
    QFETCH(bool, accepted);
    QFETCH(QString, expected);
    PlainTextMemo memo;
    memo.setPlainText(QStringLiteral("ab"));
    memo.resize(200, 100);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    std::unique_ptr<QMimeData> data(mimeData(content));
    const QPoint at = memo.cursorRect(QTextCursor(memo.document())).center();
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDropEvent dropped(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &dropped);
    QCOMPARE(memo.toPlainText(), expected);
}

} // namespace tst_memo

ZUVELA_QTEST_MAIN(tst_memo, TestMemo)
#include "tst_memo.moc"
