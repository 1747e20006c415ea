// SPDX-License-Identifier: GPL-3.0-or-later
#include "classview/classplane.h"

#include "classview/classviewtext.h"
#include "plane/geometry.h"
#include "plane/grid.h"
#include "platform/fonts.h"
#include "platform/imagesurface.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>

namespace zuvela {

namespace {

// A mark reaches this far from its pixel; the legend's swatch holds one.
constexpr int markReach = 3;
// 2 * 3 + 5 = 11 pixels, with the mark centred at 11 / 2 = 5. The furthest coordinates paintMark
// uses are then 1 and 9, which leaves a pixel of background on every side.
constexpr int swatchSize = 2 * markReach + 5;

// The marks in the order drawn: the mistakes last, so none is hidden under a point of the line.
int drawOrder(const ClickMark &mark)
{
    switch (mark.kind) {
    case MarkKind::OnLine:
        return 0;
    case MarkKind::TooNear:
        return 1;
    case MarkKind::Stray:
        return 2;
    case MarkKind::Mistake:
        return 3;
    }
    return 0;
}

// `mistake` matters only for MarkKind::Mistake; without one the name is empty.
QString legendName(MarkKind kind, std::optional<Misconception> mistake)
{
    switch (kind) {
    case MarkKind::OnLine:
        return ClassViewText::tr("線の上（数えた点）");
    case MarkKind::Mistake:
        return mistake ? misconceptionName(*mistake) : QString();
    case MarkKind::TooNear:
        return ClassViewText::tr("前の点に近すぎる");
    case MarkKind::Stray:
        return ClassViewText::tr("どの線にも当たらない");
    }
    return {};
}

// Drawn by the same paintMark as the plane, so the legend cannot differ from the marks it
// explains. No text is drawn, hence the default font.
QPixmap swatch(MarkKind kind, std::optional<Misconception> mistake, qreal scale)
{
    ImageSurface surface(deviceImage(QSize(swatchSize, swatchSize), scale, toQRgb(backgroundColor)), QFont(),
                         Qt::black);
    paintMark(surface, QPoint(swatchSize / 2, swatchSize / 2), kind, mistake);
    return QPixmap::fromImage(surface.image());
}

} // namespace

// The first switch settles the kinds whose colour does not depend on a mistake; Mistake leaves it
// and takes its colour from the second. TooNear and Stray share a grey and differ by shape, while
// OnLine and Mistake share the disc and differ by colour.
ColorValue markColor(MarkKind kind, std::optional<Misconception> mistake)
{
    switch (kind) {
    case MarkKind::OnLine:
        return rgb(0, 160, 0);
    case MarkKind::TooNear:
    case MarkKind::Stray:
        return rgb(100, 100, 100);
    case MarkKind::Mistake:
        break;
    }
    // A mistake given without its kind is drawn in the red of Sign.
    switch (mistake.value_or(Misconception::Sign)) {
    case Misconception::Sign:
        return rgb(230, 0, 0);
    case Misconception::Reciprocal:
        return rgb(255, 140, 0);
    case Misconception::OutsideInterval:
        return rgb(150, 0, 210);
    case Misconception::OffByOne:
        return rgb(0, 150, 200);
    case Misconception::ProportionConfused:
        return rgb(230, 0, 150);
    }
    return rgb(230, 0, 0);
}

// The part of the client area that the widget shows and the print copies. Both corners belong to a
// QRect, so the width is plotRight - plotLeft + 51 and the height plotBottom + 11.
QRect classPlaneArea()
{
    // The axis texts reach left of the plot area (-10) and right of it (x).
    return QRect(QPoint(plotLeft - 30, 0), QPoint(plotRight + 20, plotBottom + 10));
}

// Sets the pen, and for the discs the brush, on each call, so marks can be painted in any order
// and after the wider pen of the graph. The surface keeps the last mark's settings.
void paintMark(Surface &surface, QPoint at, MarkKind kind, std::optional<Misconception> mistake)
{
    const ColorValue color = markColor(kind, mistake);
    const int x = at.x(), y = at.y(), r = markReach;
    surface.setPenWidth(1);
    surface.setPenColor(color);
    switch (kind) {
    case MarkKind::OnLine:
    case MarkKind::Mistake:
        surface.setBrushColor(color);
        surface.ellipse(x - r, y - r, x + r + 1, y + r + 1);
        return;
    case MarkKind::TooNear:
        // Four lines back to the starting corner make an open square; nothing is filled, so what
        // lies under it stays visible.
        surface.moveTo(x - r, y - r);
        surface.lineTo(x + r, y - r);
        surface.lineTo(x + r, y + r);
        surface.lineTo(x - r, y + r);
        surface.lineTo(x - r, y - r);
        return;
    case MarkKind::Stray:
        // Each stroke is given an end one step further along its direction: around (5, 5) they run
        // from (2, 2) to (9, 9) and from (8, 2) to (1, 9).
        surface.moveTo(x - r, y - r);
        surface.lineTo(x + r + 1, y + r + 1);
        surface.moveTo(x + r, y - r);
        surface.lineTo(x - r - 1, y + r + 1);
        return;
    }
}

// Paints from back to front: grid, graph, marks. Later steps cover earlier ones, so the order
// matters.
void paintClassPlane(Surface &surface, const std::optional<RecordedProblem> &problem,
                     const std::vector<ClickMark> &marks)
{
    paintGrid(surface);
    // Without a definition, or with a constant that is infinite or not a number, there is no graph
    // to draw; the grid and the marks are still shown.
    if (problem && std::isfinite(problem->constant)) {
        surface.setPenWidth(2);
        surface.setPenColor(classLineColor);
        drawGraphSpan(surface, Graph{problem->kind, problem->constant}, problem->xmin, problem->xmax);
    }
    // Pointers into `marks` are sorted instead of copies; they stay valid because the vector is
    // not touched during the call.
    std::vector<const ClickMark *> ordered;
    for (const ClickMark &mark : marks)
        ordered.push_back(&mark);
    // Stable, so marks of equal rank keep their given order and the later one lies on top.
    // Mistake, OnLine, Stray is painted as OnLine, Stray, Mistake.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ClickMark *a, const ClickMark *b) { return drawOrder(*a) < drawOrder(*b); });
    for (const ClickMark *mark : ordered)
        paintMark(surface, mark->pixel, mark->kind, mark->mistake);
}

// The points on the line are listed even when there are none; every other entry needs a count
// above zero. With 3 points on the line, 1 Sign mistake and 2 stray clicks, the result is three
// entries in that order.
std::vector<LegendEntry> legendEntries(const std::vector<ClickMark> &marks)
{
    std::vector<LegendEntry> entries{{MarkKind::OnLine, std::nullopt, markCount(marks, MarkKind::OnLine)}};
    for (int k = 0; k < misconceptionCount; ++k)
        if (const int count = markCount(marks, MarkKind::Mistake, Misconception(k)))
            entries.push_back({MarkKind::Mistake, Misconception(k), count});
    for (MarkKind kind : {MarkKind::TooNear, MarkKind::Stray})
        if (const int count = markCount(marks, kind))
            entries.push_back({kind, std::nullopt, count});
    return entries;
}

QString legendText(const LegendEntry &entry)
{
    return ClassViewText::tr("%1 %2").arg(legendName(entry.kind, entry.mistake), QString::number(entry.count));
}

ClassPlane::ClassPlane(QWidget *parent) : QWidget(parent)
{
    // Qt does not clear the background for this widget, so paintEvent has to cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
    // Fills m_image at once, so that image() and the first paint have a picture before any problem
    // is set.
    draw();
}

QSize ClassPlane::sizeHint() const
{
    return classPlaneArea().size();
}

void ClassPlane::setProblem(std::optional<RecordedProblem> problem, std::vector<ClickMark> marks)
{
    m_problem = std::move(problem);
    m_marks = std::move(marks);
    // The image is redrawn immediately, so printedPlane() may be called right after this; update()
    // only schedules the repaint on the screen.
    draw();
    update();
}

void ClassPlane::draw()
{
    const QRect area = classPlaneArea();
    // The image starts at client pixel (0, 0), not at the area's corner, so marks and grid need no
    // offset. right() and bottom() name the last pixel inside, hence the + 1.
    ImageSurface surface(deviceImage(QSize(area.right() + 1, area.bottom() + 1), devicePixelRatioF(),
                                     toQRgb(backgroundColor)),
                         layoutFont(pGothic, 19, true), Qt::black);
    paintClassPlane(surface, m_problem, m_marks);
    m_image = surface.image();
}

void ClassPlane::paintEvent(QPaintEvent *)
{
    // The window may have moved to a screen with another scale; the image is then drawn again at
    // that scale before it is shown.
    if (!qFuzzyCompare(m_image.devicePixelRatio(), devicePixelRatioF()))
        draw();
    QPainter painter(this);
    // Client pixels 1:1 onto the widget: the source is the shown area's device pixels.
    const QRect area = classPlaneArea();
    // Read after the possible redraw, so it belongs to the image being shown. At a scale of 1.5, a
    // left edge of 10 client pixels is column 15 of the image.
    const qreal scale = m_image.devicePixelRatio();
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(area.size())), m_image,
                      QRectF(area.left() * scale, area.top() * scale, area.width() * scale, area.height() * scale));
}

ProblemPanel::ProblemPanel(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(this);
    // Titles and names come from record files; as plain text, any markup in them is shown as
    // written.
    m_title->setTextFormat(Qt::PlainText);
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    m_title->setFont(big);
    m_figures = new QLabel(this);
    m_figures->setTextFormat(Qt::PlainText);
    m_figures->setWordWrap(true);
    m_unsolved = new QLabel(this);
    m_unsolved->setTextFormat(Qt::PlainText);
    m_unsolved->setWordWrap(true);
    m_plane = new ClassPlane(this);
    m_legend = new QWidget(this);
    m_legendRows = new QGridLayout(m_legend);
    m_legendRows->setContentsMargins(0, 0, 0, 0);
    // As wide as the plane, so that the panel fits beside the table.
    for (QLabel *label : {m_figures, m_unsolved})
        label->setFixedWidth(classPlaneArea().width());
    layout->addWidget(m_title);
    layout->addWidget(m_figures);
    layout->addWidget(m_unsolved);
    layout->addWidget(m_plane);
    layout->addWidget(m_legend);
    // Takes the spare height, so the contents stay together at the top.
    layout->addStretch(1);
}

// Refills the whole panel for one problem. `column` counts from 0; one outside the course leaves
// the title with the label alone.
void ProblemPanel::showProblem(const CourseResults &course, const std::vector<RecordFileReading> &files, int column,
                               const QString &label)
{
    const QString name =
        column >= 0 && column < course.problemCount() ? course.problemNames[std::size_t(column)] : QString();
    // Both texts go into one arg() call, so a "%2" inside the label is not taken for a
    // placeholder.
    m_title->setText(name.isEmpty() ? label : ClassViewText::tr("%1　%2").arg(label, name));
    const ProblemFigures figures = problemFigures(course, column);
    m_figures->setText(figuresText(figures));
    QStringList unsolved;
    // Lists those whose state is Left or InProgress. A student who never reached the problem is
    // left out, and a row with fewer problems than `column` is skipped.
    for (const StudentRow &student : course.students)
        if (column >= 0 && std::size_t(column) < student.problems.size() &&
            student.problems[std::size_t(column)].state != ProblemState::Solved &&
            student.problems[std::size_t(column)].state != ProblemState::NotReached)
            unsolved << student.name;
    m_unsolved->setText(unsolved.isEmpty() ? QString()
                                           : ClassViewText::tr("取り組んで解けていない: %1")
                                                 .arg(unsolved.join(ClassViewText::tr("、"))));
    m_unsolved->setVisible(!unsolved.isEmpty());

    std::vector<ClickMark> marks = problemClicks(files, course, column);
    QLayoutItem *item;
    // takeAt() hands over the layout item but not its widget, so both are deleted here, the widget
    // first because it is reached through the item.
    while ((item = m_legendRows->takeAt(0))) {
        delete item->widget();
        delete item;
    }
    QStringList legend;
    m_printedLegend.clear();
    for (const LegendEntry &entry : legendEntries(marks)) {
        // The printed legend gets its own swatches at a fixed scale of 4, independent of the
        // screen's scale.
        m_printedLegend.push_back({swatch(entry.kind, entry.mistake, 4).toImage(), legendText(entry)});
        auto *row = new QLabel(m_legend);
        row->setTextFormat(Qt::PlainText);
        auto *icon = new QLabel(m_legend);
        icon->setPixmap(swatch(entry.kind, entry.mistake, devicePixelRatioF()));
        auto *line = new QHBoxLayout;
        line->addWidget(icon);
        line->addWidget(row, 1);
        row->setText(legendText(entry));
        legend << row->text();
        // One holder per entry owns the icon, the text and their layout, so deleting it at the
        // next call removes all three.
        auto *holder = new QWidget(m_legend);
        holder->setLayout(line);
        line->setContentsMargins(0, 0, 0, 0);
        icon->setParent(holder);
        row->setParent(holder);
        // Two entries a row, in the legend's order.
        const int at = m_legendRows->count();
        // The count is taken before adding: entries 0, 1 and 2 land in cells (0, 0), (0, 1) and
        // (1, 0).
        m_legendRows->addWidget(holder, at / 2, at % 2);
    }
    // The marks are moved away here, so the legend has to be built before this.
    m_plane->setProblem(problemDefinition(files, course, column), std::move(marks));
    // The plane is only a picture, so a screen reader gets the label as its name and the legend's
    // lines as its description.
    m_plane->setAccessibleName(ClassViewText::tr("%1 のクラスのクリック").arg(label));
    m_plane->setAccessibleDescription(legend.join(ClassViewText::tr("、")));
}

QImage ProblemPanel::printedPlane() const
{
    // The plane's own part of the drawn window, without the panel's room beside it.
    const QImage &drawn = m_plane->image();
    const qreal ratio = drawn.devicePixelRatio();
    const QRect area = classPlaneArea();
    // copy() counts in the image's own pixels, so the area is scaled by the ratio first.
    return drawn.copy(QRect((QPointF(area.topLeft()) * ratio).toPoint(), (QSizeF(area.size()) * ratio).toSize()));
}

// Returns the texts as the last showProblem() left them; the legend is kept apart in
// m_printedLegend.
QStringList ProblemPanel::printedLines() const
{
    QStringList lines{m_title->text(), m_figures->text()};
    // Asks for the text, not the visibility, which would also depend on whether the panel itself
    // is on show.
    if (!m_unsolved->text().isEmpty())
        lines << m_unsolved->text();
    return lines;
}

} // namespace zuvela
