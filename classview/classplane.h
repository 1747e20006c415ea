// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One problem's plane with the whole class's clicks on it, for the teacher's
// screen and the projector: drawn by the program's own plane (the grid, the
// line over its interval, 20 pixels a unit), each click a mark at the pixel
// the record keeps, in the colour of what it fits, with a legend; and the
// panel around it with the problem's figures.

#include "classview/classprint.h"
#include "classview/problemfigures.h"
#include "plane/surface.h"

#include <QImage>
#include <QWidget>

class QGridLayout;
class QLabel;

namespace zuvela {

/// The colour of the problem's line, and of each kind of mark.
inline constexpr ColorValue classLineColor = rgb(0, 0, 0);
ColorValue markColor(MarkKind kind, std::optional<Misconception> mistake = {});

/// The part of the plane shown, in client pixels: the plot area with its axis texts.
QRect classPlaneArea();

/// Draws a mark centred on client pixel `at`: a disc for a point of the line
/// or a mistake, a hollow square for one too near, a cross for a stray one.
/// The pixel `at` itself always takes the mark's colour, except in the
/// hollow square, whose left and right edges run through (at.x ± 3, at.y).
void paintMark(Surface &surface, QPoint at, MarkKind kind, std::optional<Misconception> mistake = {});

/// The grid, the problem's graph over its interval (where it is known), then
/// the marks: those on the line first, the mistakes last, on top.
void paintClassPlane(Surface &surface, const std::optional<RecordedProblem> &problem,
                     const std::vector<ClickMark> &marks);

struct LegendEntry
{
    MarkKind kind;
    std::optional<Misconception> mistake;
    int count;
};
/// What the legend lists: the points on the line always, each mistake, too
/// near and stray where there are any.
std::vector<LegendEntry> legendEntries(const std::vector<ClickMark> &marks);
/// "符号の取り違え 3".
QString legendText(const LegendEntry &entry);

/// The plane itself, at the screen's resolution.
class ClassPlane : public QWidget
{
    Q_OBJECT

public:
    explicit ClassPlane(QWidget *parent = nullptr);

    void setProblem(std::optional<RecordedProblem> problem, std::vector<ClickMark> marks);
    /// The drawn plane: client pixels from (0, 0), at the widget's device-pixel ratio.
    const QImage &image() const { return m_image; }
    /// Where client pixel `client` shows in the widget.
    static QPoint widgetPoint(QPoint client) { return client - classPlaneArea().topLeft(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void draw();

    std::optional<RecordedProblem> m_problem;
    std::vector<ClickMark> m_marks;
    QImage m_image;
};

/// The chosen problem: its name, its figures, its plane and the legend.
class ProblemPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ProblemPanel(QWidget *parent = nullptr);

    /// Shows problem `column` (0-based) of `course` as the table shows it
    /// (names hidden or not), `files` being the records it was made from.
    void showProblem(const CourseResults &course, const std::vector<RecordFileReading> &files, int column,
                     const QString &label);
    ClassPlane *plane() const { return m_plane; }
    QLabel *figuresLabel() const { return m_figures; }
    /// What a printed page of the problem says above its plane, and its legend.
    QStringList printedLines() const;
    QImage printedPlane() const;
    const std::vector<PrintedLegendEntry> &printedLegend() const { return m_printedLegend; }

private:
    QLabel *m_title = nullptr;
    QLabel *m_figures = nullptr;
    QLabel *m_unsolved = nullptr;
    ClassPlane *m_plane = nullptr;
    QWidget *m_legend = nullptr;
    QGridLayout *m_legendRows = nullptr;
    std::vector<PrintedLegendEntry> m_printedLegend;
};

} // namespace zuvela
