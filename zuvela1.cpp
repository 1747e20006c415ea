// SPDX-License-Identifier: GPL-3.0-or-later
#include "zuvela1.h"

#include "accessibility/planearea.h"
#include "accessibility/windowaccessibility.h"
#include "numbers/fieldreading.h"
#include "numbers/textnumber.h"
#include "plane/geometry.h"
#include "plane/grid.h"
#include "plane/pointcheck.h"
#include "platform/application.h"
#include "platform/beep.h"
#include "platform/buttonkeys.h"
#include "platform/colorlist.h"
#include "platform/fonts.h"
#include "platform/kindtoggle.h"
#include "platform/numberfield.h"
#include "platform/summarydialog.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QMessageBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace zuvela {

namespace {

constexpr QSize clientSize(850, 598);

QImage blankCanvas(qreal scale)
{
    return deviceImage(clientSize, scale, toQRgb(backgroundColor));
}

QColor toQColor(ColorValue color)
{
    return QColor(toQRgb(color));
}

} // namespace

void setCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
    captionChanged(label);
}

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_surface(blankCanvas(devicePixelRatio()), layoutFont(pGothic, 19, true),
                palette().color(QPalette::WindowText)),
      m_keyboardCursor(QRect(QPoint(0, 0), clientSize), QPoint(originColumn, originRow))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("比例のグラフ   zuvela.exe"));
    setFixedSize(clientSize);
    setFont(layoutFont(pGothic, 19, true));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, toQColor(backgroundColor));
    setPalette(windowPalette);
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // The plane is a stop in the tab chain; of the clicks it takes the focus
    // only from one on the plot area (mousePressEvent), not from a label's.
    setFocusPolicy(Qt::TabFocus);
    setAcceptDrops(true); // a course file dropped onto the window opens

    auto beep = std::make_shared<SystemBeep>();
    m_beep = [beep] { (*beep)(); };
    m_chooseColor = [this](const QColor &initial) -> std::optional<QColor> {
        return chooseColor(initial, [this] { return colorDialog(); }, this);
    };
    m_ask = [this](const QString &question) {
        return QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    RecordSetup record;
    record.dataHome = LearningRecord::defaultDataHome();
    record.handInProgram = ownHandInProgram(); // a hung class folder never keeps the program
    record.tellFailure = [](const QString &text) { reportError(std::make_exception_ptr(AppError(text))); };
    // The summary opens once the command that ended the course is done.
    m_showSummary = [this](const CourseSummary &summary) { showSummaryDialog(this, summary); };
    auto summary = std::make_shared<AttemptSummary>([this](const CourseSummary &finished) {
        QTimer::singleShot(0, this, [this, finished] { m_showSummary(finished); });
    });
    m_record = std::make_shared<LearningRecord>(std::move(record));
    m_courseEvents =
        std::make_shared<CourseEventsFanout>(std::vector<std::shared_ptr<CourseEvents>>{m_record, std::move(summary)});

    createControls();
    m_accessibility = new WindowAccessibility(this);
    // The plane holds the window's keyboard focus, last in the tab chain.
    setTabOrder(Memo2, m_accessibility->plane());
    connect(m_accessibility->plane(), &PlaneArea::focusChanged, this,
            [this] { update(); }); // the focus frame and the cursor
    connectButtons();
    connectReadingAnswer();
    pressButtonsOnKeys(this, &m_keyPresses);
    run([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// ---- Events: the toolkit's events call the handlers in the platform's order.

void TForm1::run(const std::function<void()> &handler)
{
    std::exception_ptr error;
    try {
        handler();
    } catch (...) {
        error = std::current_exception();
    }
    // What the handler drew shows on the screen, also behind an error box.
    const QRect dirty = m_surface.clientRectAround(m_surface.takeDirtyRect());
    if (!dirty.isEmpty())
        update(dirty);
    m_accessibility->announceChanges();
    if (error)
        reportError(error);
}

void TForm1::mendLearningRecord()
{
    m_record->mendEarlierAttempts();
}

bool TForm1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        run([this] { FormActivate(); });
    // A key released while another window (a dialog, the error box) had the
    // keyboard is not seen here, so it must not count as still held.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        m_keyPresses.forgetAll();
    // Moved to another screen, or the screen's scale changed.
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    )
        setDeviceScale(devicePixelRatio());
    return QWidget::event(event);
}

// The surface has the screen's resolution, so it is copied pixel for pixel.
// The window's controls cut the region to paint into a few dozen rectangles;
// clipped to all of them at once, the painter would build a table of spans
// for every row of the window (hundreds of kilobytes at the first paint) and
// blend through it, while clipped to one rectangle it copies rows straight.
void TForm1::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    for (const QRect &rect : event->region()) {
        painter.setClipRect(rect);
        paintBackdrop(painter);
    }
}

void TForm1::paintBackdrop(QPainter &painter) const
{
    painter.drawImage(QPoint(0, 0), m_surface.image());
    if (hasFocus()) {
        paintPlaneFocusFrame(painter, palette().color(QPalette::Highlight));
        m_keyboardCursor.paint(painter);
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setDeviceScale(devicePixelRatio());
    run([this] { FormShow(); });
}

// The surface is made again at the new scale. The marked points live only on
// it, so its picture is carried over, enlarged or reduced, before the plane is
// repainted sharp.
void TForm1::setDeviceScale(qreal scale)
{
    if (scale == m_surface.scale())
        return;
    m_surface = m_surface.rescaled(scale);
    drawProblemPictures();
    run([this] { zahyou(); });
    update();
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    run([this] {
        FormCanResize();
        FormResize();
    });
}

void TForm1::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // A press passed on from a label or the panel lands on a child.
    if (!childAt(at) && plotAreaRect().contains(at))
        setFocus(Qt::MouseFocusReason);
    moveKeyboardCursor(at);
    run([&] { FormMouseDown(event->button(), event->modifiers(), at.x(), at.y()); });
}

// A left button released inside the client area is a click, delivered between
// the press and the release; other buttons give no click.
void TForm1::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && rect().contains(at))
        run([this] { FormClick(); });
    run([&] { FormMouseUp(event->button(), event->modifiers(), at.x(), at.y()); });
}

void TForm1::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    moveKeyboardCursor(at);
    run([&] { FormMouseMove(event->modifiers(), at.x(), at.y()); });
}

// While the plane has the focus, the arrow keys move the keyboard cursor as the
// pointer would move, and Space or Return click at it as the left button would.
// Keys that a focused control passes on to the window are not the plane's.
void TForm1::keyPressEvent(QKeyEvent *event)
{
    const QPoint step = KeyboardCursor::arrowStep(event->key(), event->modifiers());
    if (!hasFocus() || (step.isNull() && !KeyboardCursor::isClickKey(event->key(), event->modifiers()))) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!step.isNull()) {
        moveKeyboardCursor(m_keyboardCursor.position() + step);
        const QPoint to = m_keyboardCursor.position();
        run([&] {
            FormMouseMove(event->modifiers(), to.x(), to.y());
            m_accessibility->say(positionText(planeX(to.x()), planeY(to.y()))); // where the cursor now stands
        });
        return;
    }
    if (!m_keyPresses.isNewPress(*event)) // one click per key press, as a mouse button gives
        return;
    const QPoint at = m_keyboardCursor.position();
    run([&] { FormMouseDown(Qt::LeftButton, event->modifiers(), at.x(), at.y()); });
    run([this] { FormClick(); });
    run([&] { FormMouseUp(Qt::LeftButton, event->modifiers(), at.x(), at.y()); });
}

void TForm1::keyReleaseEvent(QKeyEvent *event)
{
    m_keyPresses.released(*event);
    QWidget::keyReleaseEvent(event);
}

// The cursor is drawn only while the plane has the focus.
void TForm1::moveKeyboardCursor(QPoint to)
{
    const QRegion moved = m_keyboardCursor.moveTo(to);
    if (hasFocus())
        update(moved);
}

void TForm1::FormCreate()
{
    zahyou();
}
void TForm1::FormShow()
{
    zahyou();
}
void TForm1::FormActivate()
{
    zahyou();
}
bool TForm1::FormCanResize()
{
    zahyou();
    return true;
}
void TForm1::FormResize()
{
    zahyou();
}
void TForm1::FormMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    zahyou();
}
void TForm1::FormClick()
{
    zahyou();
}

// ---- Drawing routines.

void TForm1::zahyou()
{
    // A course hides its graph until the problem is solved, but a problem to
    // read shows its graph (and a wrong answer's) from the start.
    m_planeLayer.paint(m_surface, m_graphs, m_state.practiceMode != 0 && !readingProblemOnShow());
}

void TForm1::byouga()
{
    zuvela::byouga(m_surface, m_graphs);
}

void TForm1::cls()
{
    if (m_state.practiceMode == 1)
        m_graphs.graphCount = 1;
    resetCount();
    clearPlotArea();
    zahyou();
    Label11->hide();
}

// Removes every mark, line and grid line inside the plot area.
void TForm1::clearPlotArea()
{
    m_surface.setBrushColor(backgroundColor);
    m_surface.fillRect(plotLeft, plotTop, plotRight, plotBottom);
}

void TForm1::clg()
{
    m_surface.setPenWidth(2);
    m_surface.setPenColor(backgroundColor);
    // With no graph stored there is nothing to wipe.
    if (m_graphs.graphCount > 0) {
        const int n = m_graphs.graphCount;
        drawGraphSpan(m_surface, m_graphs.graph(n), m_graphs.xmin[n], m_graphs.xmax[n]);
        --m_graphs.graphCount;
        zahyou();
    }
    resetCount();
    Label11->hide();
}

void TForm1::signalBeep(std::optional<QPoint> at, Miss miss, const QString &why)
{
    m_accessibility->signalBeep(at, miss, why);
    m_beep();
}

void TForm1::showCount()
{
    setCaption(Label7, QString::number(m_state.hitCount));
    showCourseProgress(); // the points still needed
}

void TForm1::resetCount()
{
    m_state.hitCount = 0;
    m_state.countedPoints.clear();
    showCount();
}

// ---- The free exercise.

FunctionFields TForm1::readFields() const
{
    return readFunctionFields(Edit1->text(), Edit4->text(), Edit5->text(), localeDecimalSeparator());
}

// The fields are read before anything is stored, so a failed command changes
// nothing; a 101st graph is refused with a beep.
void TForm1::Button1Click()
{
    if (readingProblemOnShow()) {
        answerReadProblem();
        return;
    }
    const FunctionFields f = readFields();
    if (m_graphs.isFull()) {
        signalBeep();
        return;
    }
    const int n = ++m_graphs.graphCount;
    m_graphs.coef[n] = f.a;
    m_graphs.kind[n] = Label3->kind();
    m_graphs.xmin[n] = f.xmin;
    m_graphs.xmax[n] = f.xmax;
    drawStoredGraph(m_surface, m_graphs, n);
    byouga();
}

void TForm1::Button2Click()
{
    cls();
    m_accessibility->say(pointsErasedText());
}

// A course is not lost to a button pressed by mistake: 終わり asks first.
void TForm1::Button3Click()
{
    if (m_state.practiceMode == 1) {
        // A finished course has nothing left to lose.
        const bool finished = m_state.score == courseLength();
        if (!finished && !m_ask(tr("練習問題の途中です。終わりにしますか？")))
            return;
        m_courseEvents->courseEnded(CourseEnd::Quit);
    }
    close();
}

// However the window closes, a running course ends with it.
void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_state.practiceMode == 1)
        m_courseEvents->courseEnded(CourseEnd::WindowClosed);
    QWidget::closeEvent(event);
}

void TForm1::Button5Click()
{
    const int taken = m_graphs.graphCount;
    clg();
    m_accessibility->say(graphErasedText(m_graphs, taken));
}

// A cancelled dialog changes nothing. With no graph stored the colour goes to
// slot 1, the slot of the next graph drawn.
void TForm1::Button8Click()
{
    const std::optional<QColor> chosen = m_chooseColor(m_dialogColor);
    if (!chosen)
        return;
    m_dialogColor = *chosen;
    const int slot = std::max(m_graphs.graphCount, 1);
    m_graphs.color[slot] = toColorValue(*chosen);
    m_accessibility->say(colorChosenText(m_graphs.graphCount > 0 ? slot : 0, m_graphs.color[slot]));
}

// The point check. During the course the click is checked against the current
// problem alone: the fields play no part there, so whatever they hold cannot
// stop the course with an error.
void TForm1::FormMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    const bool practice = m_state.practiceMode == 1;
    const FunctionFields f =
        practice ? FunctionFields{m_graphs.coef[1], m_graphs.xmin[1], m_graphs.xmax[1]} : readFields();
    const Graph graph{practice ? m_graphs.kind[1] : Label3->kind(), f.a};
    const PointVerdict verdict = checkPoint(QPoint(X, Y), graph, f.xmin, f.xmax,
                                            QPoint(m_state.lastX, m_state.lastY), m_state.countedPoints);
    if (!isAccepted(verdict)) {
        if (practice)
            m_courseEvents->clickChecked({QPoint(X, Y), false, false, m_state.hitCount});
        signalBeep(QPoint(X, Y), missOf(verdict));
        return;
    }
    constexpr int markPen = 3;
    m_surface.setPenColor(rgb(255, 0, 0));
    m_surface.setPenWidth(markPen);
    // A mark far outside the window changes no pixel; one that can show has a
    // box well within the int range.
    if (const MarkBox box = markBox(X, Y); box.reaches(clientSize.width(), clientSize.height(), markPen))
        m_surface.ellipse(int(box.left), int(box.top), int(box.right), int(box.bottom));
    const bool counted = verdict == PointVerdict::Counted;
    if (counted) {
        ++m_state.hitCount;
        m_state.countedPoints.push_back(QPoint(X, Y));
    }
    showCount();
    if (practice)
        m_courseEvents->clickChecked({QPoint(X, Y), true, counted, m_state.hitCount});
    if (counted)
        scorePoint();
    m_state.lastX = X;
    m_state.lastY = Y;
}

// The pointer read-out, in plane coordinates.
void TForm1::FormMouseMove(Qt::KeyboardModifiers, int X, int Y)
{
    zahyou();
    const QChar separator = localeDecimalSeparator();
    setCaption(Label6, QStringLiteral("(") + doubleToText(planeX(X), separator) + QStringLiteral(" , ") +
                           doubleToText(planeY(Y), separator) + QStringLiteral(")"));
}

void TForm1::connectButtons()
{
    const std::pair<QPushButton *, void (TForm1::*)()> wiring[] = {
        {Button1, &TForm1::Button1Click}, {Button2, &TForm1::Button2Click}, {Button3, &TForm1::Button3Click},
        {Button4, &TForm1::Button4Click}, {Button5, &TForm1::Button5Click}, {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click}, {Button8, &TForm1::Button8Click},
    };
    for (const auto &[button, handler] : wiring)
        connect(button, &QPushButton::clicked, this, [this, handler = handler] {
            // A button pressed from the keyboard leaves the field's focus alone.
            for (NumberField *edit : {Edit1, Edit4, Edit5})
                edit->showAsRead();
            run([&] { (this->*handler)(); });
        });
}

} // namespace zuvela
