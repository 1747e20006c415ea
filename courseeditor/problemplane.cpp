// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/problemplane.h"

#include "plane/graphlist.h"
#include "plane/grid.h"
#include "plane/pointcheck.h"
#include "platform/fonts.h"
#include "platform/imagesurface.h"
#include "practice/visiblepart.h"

#include <QEvent>
#include <QPainter>

namespace zuvela {

namespace {

// The student's window: its client size and the font its plane's texts take.
constexpr QSize studentClientSize(850, 598);
QFont studentFont()
{
    return layoutFont(pGothic, 19, true);
}

// A counted click's mark, as the point check's window draws it.
constexpr ColorValue markColor = rgb(255, 0, 0);
constexpr int markPen = 3;

bool sameProblem(const std::optional<CourseProblem> &a, const std::optional<CourseProblem> &b)
{
    if (!a || !b)
        return !a && !b;
    return a->kind == b->kind && a->task == b->task && a->constant == b->constant && a->xmin == b->xmin &&
           a->xmax == b->xmax;
}

} // namespace

// Drawn on a surface of the whole window, so every routine keeps the
// window's client pixels, then cut to the plane's part.
PlanePreview problemPlane(const std::optional<CourseProblem> &problem, int marks, qreal scale,
                          const QFont &font, const QColor &fontColor)
{
    ImageSurface surface(deviceImage(studentClientSize, scale, toQRgb(backgroundColor)), font, fontColor);
    // The student's plane holds the problem as its first graph, in the
    // first graph's colour, and draws it as it draws every stored graph.
    GraphList graphs;
    if (problem) {
        graphs.graphCount = 1;
        graphs.coef[1] = problem->constant;
        graphs.kind[1] = problem->kind;
        graphs.xmin[1] = problem->xmin;
        graphs.xmax[1] = problem->xmax;
    }
    paintPlane(surface, graphs, false);
    PlanePreview preview;
    if (problem && problem->task == ProblemTask::Plot) {
        const VisiblePart visible = visiblePart(graphs.graph(1), problem->xmin, problem->xmax, marks);
        surface.setPenColor(markColor);
        surface.setPenWidth(markPen);
        for (const QPoint &p : visible.countable) {
            const MarkBox box = markBox(p.x(), p.y());
            surface.ellipse(int(box.left), int(box.top), int(box.right), int(box.bottom));
        }
        preview.marked = int(visible.countable.size());
    }
    const QRect device(QPoint(int(toDevice(planeArea.left(), scale)), int(toDevice(planeArea.top(), scale))),
                       QPoint(int(toDevice(planeArea.right() + 1, scale)) - 1,
                              int(toDevice(planeArea.bottom() + 1, scale)) - 1));
    preview.image = surface.image().copy(device);
    preview.image.setDevicePixelRatio(scale);
    return preview;
}

ProblemPlane::ProblemPlane(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("problemPlane"));
    setAccessibleName(tr("生徒に見える座標平面"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    draw();
}

void ProblemPlane::showProblem(const std::optional<CourseProblem> &problem, int marks)
{
    if (sameProblem(problem, m_problem) && marks == m_marks && devicePixelRatio() == m_scale)
        return;
    m_problem = problem;
    m_marks = marks;
    draw();
}

void ProblemPlane::draw()
{
    m_scale = devicePixelRatio();
    m_preview = problemPlane(m_problem, m_marks, m_scale, studentFont(), palette().color(QPalette::WindowText));
    update();
}

bool ProblemPlane::isReduced() const
{
    return width() < planeArea.width() || height() < planeArea.height();
}

int ProblemPlane::heightForWidth(int width) const
{
    return std::min(planeArea.height(), width * planeArea.height() / planeArea.width());
}

// Pixel for pixel where the room is there; else the whole plane, reduced
// smoothly, so that no part of it is cut off.
void ProblemPlane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!isReduced()) {
        painter.drawImage(QPoint(0, 0), m_preview.image);
        return;
    }
    const QSize fitted = planeArea.size().scaled(size(), Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), fitted), m_preview.image);
}

bool ProblemPlane::event(QEvent *event)
{
    if (event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
    )
        draw(); // again at the new screen's resolution
    return QWidget::event(event);
}

} // namespace zuvela
