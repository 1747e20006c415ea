// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls: place, size, text, font, colours and tab order.

#include "zuvela1.h"

#include "platform/captionlabel.h"
#include "platform/elidedlabel.h"
#include "platform/fonts.h"
#include "platform/kindtoggle.h"
#include "platform/numberfield.h"
#include "platform/plaintextmemo.h"
#include "practice/courseprogress.h"

#include <QColorDialog>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace zuvela {

namespace {

const QColor teal(0, 128, 128);
const QColor green(0, 128, 0);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
const QColor fuchsia(255, 0, 255);
const QColor panelColor(255, 255, 200);

template <typename Control>
Control *place(QWidget *parent, const char *name, QRect geometry)
{
    auto *control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

void setTextColor(QWidget *control, const QColor &color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    control->setPalette(palette);
}

// Labels paint their background in their parent's colour and size themselves
// to their text from their top-left corner.
QLabel *label(QWidget *parent, const char *name, QRect geometry, const QString &text, const QFont &font,
              const QColor &color = QColor())
{
    auto *control = place<CaptionLabel>(parent, name, geometry);
    control->setAutoFillBackground(true);
    if (font != QFont())
        control->setFont(font);
    if (color.isValid())
        setTextColor(control, color);
    if (!text.isEmpty())
        setCaption(control, text);
    return control;
}

// The pointer's read-out changes with every move: its box is made wide
// enough for any point of the client area at once, so that it need not grow.
QLabel *readOut(QWidget *parent, const char *name, QRect geometry, const QFont &font, const QColor &color,
                ReadOutLabel::Backdrop backdrop)
{
    auto *control = new ReadOutLabel(parent, geometry, std::move(backdrop));
    control->setObjectName(QLatin1String(name));
    control->setFont(font);
    setTextColor(control, color);
    control->resize(control->sizeFor(QStringLiteral("(-88.88 , -88.88)")).expandedTo(geometry.size()));
    return control;
}

NumberField *field(QWidget *parent, const char *name, QRect geometry)
{
    auto *control = place<NumberField>(parent, name, geometry);
    control->setFont(layoutFont(mincho, 21, true));
    control->setTextMargins(0, 0, 0, 0);
    // No composition (NumberField); the hints remain for an input method that
    // asks for them.
    control->setAttribute(Qt::WA_InputMethodEnabled, false);
    control->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    return control;
}

const QRect label11Geometry(0, 208, 114, 37);

// The course's progress takes the panel's free room. The title and "3 / 7"
// share the row between the result (down to 248) and the score (from 264),
// from the panel's left margin to the right edge of やめる. "あと 3 点" stands
// where "正解！" comes once the problem is solved, and gives way to it.
constexpr int progressRowTop = 249;
constexpr int progressRowHeight = 15;
constexpr int panelTextLeft = 8;
constexpr int panelTextRight = 169;
constexpr int progressRowGap = 8; // between the title and "3 / 7"
const QRect pointsNeededPlace(8, 215, 161, 26);

// The width of a caption's widest line.
qreal captionWidth(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Japanese letters are drawn on full-width squares with blank sides, which a
// narrower spacing takes away unharmed; Latin letters have little to spare.
bool fullWidthScript(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}

// The substitute fonts run wider than the layout's, and a translation may be
// longer than the Japanese: a caption that would not fit in `room` pixels has
// its letters set a little closer, or, where that would crowd them, the
// caption is set a size smaller. It is never cut.
QFont fittedCaptionFont(QFont font, const QString &text, int room)
{
    constexpr qreal closestLatinSpacing = 1; // pixels taken from between two Latin letters at most
    const qreal width = captionWidth(font, text);
    if (width <= room || text.size() < 2)
        return font;
    const qreal squeeze = std::ceil((width - room) / text.size() * 4) / 4;
    if (!text.contains(QLatin1Char('\n')) && (squeeze <= closestLatinSpacing || fullWidthScript(text))) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, -squeeze);
        return font;
    }
    while (font.pixelSize() > 1 && captionWidth(font, text) > room)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// "3 / 7" keeps to the row's right end, and the title takes the room left of
// it: one too long is shortened with "…", and its tooltip and screen
// readers have it whole.
void showProgressRow(QLabel *title, QLabel *position, const QString &fullTitle,
                     const CourseProgress &progress)
{
    position->setAccessibleName(progress.spokenPosition);
    position->setText(progress.position);
    const int positionWidth = position->sizeHint().width();
    position->setGeometry(panelTextRight - positionWidth, progressRowTop, positionWidth, progressRowHeight);
    const int titleRoom = position->x() - progressRowGap - panelTextLeft;
    showElided(*title, fullTitle, titleRoom);
}

// None once the problem is solved: "正解！" takes its place.
void showPointsNeeded(QLabel *points, const QString &text)
{
    points->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;
    points->setAccessibleName(text);
    points->setFont(fittedCaptionFont(layoutFont(pGothic, 24, true), text, pointsNeededPlace.width()));
    setCaption(points, text);
}

// A label whose caption is a text keeps to its width in the layout.
void fitCaption(QLabel *label, int width)
{
    label->setFont(fittedCaptionFont(label->font(), label->text(), width));
    label->adjustSize();
}

QPushButton *button(QWidget *parent, const char *name, QRect geometry, const QString &text, const QFont &font)
{
    auto *control = place<QPushButton>(parent, name, geometry);
    control->setText(text);
    constexpr int frameAndSpare = 2; // pixels kept free at each side
    control->setFont(fittedCaptionFont(font, text, geometry.width() - 2 * frameAndSpare));
    control->setAutoDefault(false);
    return control;
}

// A memo shows its lines 12 pixels apart, as the layout's font height gives.
QTextEdit *memo(QWidget *parent, const char *name, QRect geometry, const QStringList &lines)
{
    auto *control = place<PlainTextMemo>(parent, name, geometry);
    control->setAcceptRichText(false);
    control->setTabChangesFocus(true); // Tab walks on to the next control instead of typing a tab
    control->setFrameShape(QFrame::NoFrame);
    control->setFont(layoutFont(pGothic, 12, false));
    control->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    control->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    control->document()->setDocumentMargin(1);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, QColor(0, 128, 255));
    palette.setColor(QPalette::Text, QColor(255, 255, 0));
    control->setPalette(palette);
    control->setPlainText(lines.join(QLatin1Char('\n')));
    QTextCursor cursor(control->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat lineSpacing;
    lineSpacing.setLineHeight(12, QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(lineSpacing);
    return control;
}

} // namespace

void TForm1::createControls()
{
    const QFont timesItalic27 = layoutFont(timesNewRoman, 27, true, true);
    Label1 = label(this, "Label1", {32, 8, 27, 31}, QStringLiteral("y="), timesItalic27);
    Label3 = place<KindToggle>(this, "Label3", {136, 8, 14, 31});
    Label3->setFont(timesItalic27);
    Label3->adjustSize();
    Label5 = label(this, "Label5", {104, 48, 12, 28}, QStringLiteral("x"),
                   layoutFont(timesNewRoman, 24, true, true));
    Label8 = label(this, "Label8", {512, 568, 246, 12}, tr("どこかをクリックすればグラフを再描画できます。"),
                   layoutFont(pGothic, 12, false), teal);
    Label2 = label(this, "Label2", {80, 56, 17, 16}, QStringLiteral("≦"), layoutFont(pGothic, 16, true));
    Label4 = label(this, "Label4", {120, 56, 17, 16}, QStringLiteral("≦"), layoutFont(pGothic, 16, true));
    Label6 = readOut(this, "Label6", {584, 0, 6, 16}, layoutFont(pGothic, 16, true), green,
                     [this](QPainter &painter) { paintBackdrop(painter); });
    Label7 = label(this, "Label7", {336, 0, 5, 16}, QString(), layoutFont(pGothic, 16, false), teal);
    Label12 = label(this, "Label12", {24, 80, 186, 15}, tr("分数は小数に直して入力！"),
                    layoutFont(pGothic, 15, true), fuchsia);
    fitCaption(Label8, 246);
    fitCaption(Label12, 186);

    Edit1 = field(this, "Edit1", {64, 8, 65, 29});
    Edit1->setLoneMinusReads(true);
    Button1 =
        button(this, "Button1", {24, 200, 177, 25}, tr("パソコンに描かせる"), layoutFont(gothic, 13, false));
    Button3 = button(this, "Button3", {808, 8, 41, 25}, tr("終わり"), layoutFont(pGothic, 15, false));
    Edit4 = field(this, "Edit4", {24, 48, 49, 29});
    Edit5 = field(this, "Edit5", {152, 48, 49, 29});
    Button5 = button(this, "Button5", {120, 232, 81, 25}, tr("消す"), layoutFont(pGothic, 15, false));
    Button8 = button(this, "Button8", {24, 232, 89, 25}, tr("色の変更"), layoutFont(pGothic, 15, false));
    Button2 = button(this, "Button2", {24, 160, 177, 25}, tr("自分で描いた点を消す。"),
                     layoutFont(pGothic, 15, false));
    Memo1 = memo(this, "Memo1", {24, 104, 177, 49},
                 tr("自分で上の関数の式をつくって\nその関数のグラフ上の点を、マ\n"
                    "ウスでクリックしてください。\n正解だと、赤い点が現れます。")
                     .split(QLatin1Char('\n')));

    createPracticePanel();

    Memo2 = memo(this, "Memo2", {32, 304, 161, 73},
                 tr("下の関数のグラフ上の点\nをクリックしていってください。\n何個かの点が正解になれば、\n"
                    "グラフが描画されます。\n前の点とあまり近くの点は\nポイントになりません。")
                     .split(QLatin1Char('\n')));
    Memo2->raise(); // it lies on top of the panel

    // The window's own mouse events come only from where no control lies: a
    // press, release or move over a control stays with that control.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->setAttribute(Qt::WA_NoMousePropagation);

    // The switch to y = a/x comes just before the constant field it belongs
    // to, last after the plane: Tab and Return from that field still press
    // パソコンに描かせる.
    const QList<QWidget *> tabOrder = {Label3,  Edit1,   Button1, Button3, Edit4,   Edit5,   Button5,
                                       Button8, Button2, Memo1,   Button4, Button6, Button7, Memo2};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    Edit1->setFocus();
}

// The colour dialog is made at its first use, not at start: building it takes
// about as long as the rest of the window.
QColorDialog *TForm1::colorDialog()
{
    if (!ColorDialog1) {
        ColorDialog1 = new QColorDialog(this);
        ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, Qt::white);
    }
    return ColorDialog1;
}

void TForm1::createPracticePanel()
{
    Panel1 = place<QFrame>(this, "Panel1", {24, 264, 177, 329});
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setFont(layoutFont(pGothic, 12, false));
    QPalette panelPalette = Panel1->palette();
    panelPalette.setColor(QPalette::Window, panelColor);
    panelPalette.setColor(QPalette::WindowText, green);
    panelPalette.setColor(QPalette::ButtonText, green);
    Panel1->setPalette(panelPalette);
    Panel1->setAutoFillBackground(true);

    createProblemPictures();

    Label9 = label(Panel1, "Label9", {8, 280, 45, 16}, tr("Score"), layoutFont(pGothic, 16, true), teal);
    Label10 =
        label(Panel1, "Label10", {64, 264, 25, 48}, QStringLiteral("0"), layoutFont(pGothic, 48, true), red);
    fitCaption(Label9, 45);
    // Hidden until a problem is solved, when setResultCaption() fits its
    // font; its words are there from the start, in the panel's font, which
    // needs no font of its own before then.
    Label11 = label(Panel1, "Label11", label11Geometry, tr("正解！"), QFont(), red);
    Label11->hide();
    Button4 = button(Panel1, "Button4", {8, 8, 105, 25}, tr("練習問題"), layoutFont(pGothic, 15, true));
    setTextColor(Button4, blue);
    Button6 = button(Panel1, "Button6", {120, 8, 49, 25}, tr("やめる"), Panel1->font());
    Button7 = button(Panel1, "Button7", {112, 208, 59, 41}, tr("次の問題"), Panel1->font());
    Button7->hide();
    createCourseProgress();
}

void TForm1::createCourseProgress()
{
    const QFont rowFont = layoutFont(pGothic, 14, true);
    CourseTitle = label(Panel1, "CourseTitle", {panelTextLeft, progressRowTop, 0, progressRowHeight},
                        QString(), rowFont);
    CoursePosition = label(Panel1, "CoursePosition", {panelTextRight, progressRowTop, 0, progressRowHeight},
                           QString(), rowFont);
    for (QLabel *rowLabel : {CourseTitle, CoursePosition})
        rowLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop); // the row is a pixel lower than the font
    CoursePoints = label(Panel1, "CoursePoints", pointsNeededPlace, QString(), QFont(), teal);
    for (QLabel *progressLabel : {CourseTitle, CoursePosition, CoursePoints})
        progressLabel->hide();
}

void TForm1::showCourseProgress()
{
    const bool running = m_state.practiceMode == 1;
    CourseTitle->setVisible(running);
    CoursePosition->setVisible(running);
    if (!running) {
        CoursePoints->hide();
        return;
    }
    const CourseProgress progress = courseProgress({.length = courseLength(),
                                                    .points = coursePoints(),
                                                    .score = m_state.score,
                                                    .solved = m_state.solved,
                                                    .hitCount = m_state.hitCount});
    showProgressRow(CourseTitle, CoursePosition, m_course ? m_course->title : builtInCourseTitle(), progress);
    // A problem to read counts no points: the row says what to do.
    showPointsNeeded(CoursePoints, readingProblemOnShow() && !m_state.solved
                                       ? QCoreApplication::translate("Reading", "グラフから □ を読み取ろう")
                                       : progress.pointsNeeded);
}

void TForm1::showCourseHint(const QString &hint)
{
    showPointsNeeded(CoursePoints, hint);
}

// "正解！" stands beside the next-problem button and keeps to its width in the
// layout; "おしまい" comes when that button has gone and may take the panel's.
void TForm1::setResultCaption(bool finished)
{
    const QString text = finished ? tr("おしまい") : tr("正解！");
    const int room =
        finished ? Panel1->contentsRect().right() + 1 - label11Geometry.left() : label11Geometry.width();
    Label11->setFont(fittedCaptionFont(layoutFont(pGothic, 37, true), text, room));
    setCaption(Label11, text);
}

} // namespace zuvela
