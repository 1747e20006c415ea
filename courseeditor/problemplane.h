// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The selected problem's graph on the coordinate plane, as the student's
// window draws it: the same grid, the graph over its interval and, for a
// problem to plot, the points that can count marked as a counted click is,
// all drawn by the plane's own routines at the screen's resolution.

#include "practice/coursefile.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <optional>

class QFont;
class QColor;

namespace zuvela {

/// The part of the student's window the plane takes, in its client pixels:
/// the plot area with its axis names and numbers.
constexpr QRect planeArea{270, 0, 550, 570};

/// What the preview shows of a problem.
struct PlanePreview
{
    QImage image; // planeArea's pixels at `scale`, with that device-pixel ratio
    int marked = 0; // the points that can count marked on it
};

/// The student's plane for `problem` (the grid alone for none) at `scale`
/// device pixels to a client pixel, drawn in `font` and `fontColor` as the
/// student's window draws its texts; for a problem to plot, up to `marks`
/// points that can count are ringed.
PlanePreview problemPlane(const std::optional<CourseProblem> &problem, int marks, qreal scale,
                          const QFont &font, const QColor &fontColor);

/// The widget: the preview at the widget's screen resolution, pixel for
/// pixel where it has the room, else the whole plane reduced to fit.
class ProblemPlane : public QWidget
{
    Q_OBJECT

public:
    explicit ProblemPlane(QWidget *parent = nullptr);

    /// Shows `problem` with up to `marks` points that can count marked;
    /// drawn again only when the problem, the marks or the screen changed.
    void showProblem(const std::optional<CourseProblem> &problem, int marks);
    const PlanePreview &preview() const { return m_preview; }
    /// Whether the plane is shown reduced, for want of room.
    bool isReduced() const;

    QSize sizeHint() const override { return planeArea.size(); }
    QSize minimumSizeHint() const override { return planeArea.size() / 2; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void draw();

    std::optional<CourseProblem> m_problem;
    int m_marks = 0;
    qreal m_scale = 0; // the resolution the preview was drawn at
    PlanePreview m_preview;
};

} // namespace zuvela
