// SPDX-License-Identifier: GPL-3.0-or-later
#include "plane/grid.h"

#include "plane/geometry.h"
#include "plane/graphlist.h"
#include "plane/surface.h"

namespace zuvela {

namespace {

// Paints the plane from back to front: thin grid lines, the thicker axes over them, the texts, and
// last the stored graphs when no practice runs. Lines follow the shared plot constants, but the
// texts have fixed pixel positions that must be moved by hand if the origin or unit size changes.
constexpr ColorValue gridColor = rgb(0, 128, 0);
constexpr ColorValue axisColor = rgb(0, 0, 255);
constexpr int labelFontPoints = 14;

struct AxisText
{
    int left;
    int top;
    const char16_t *text;
};

// Axis names, the origin and the tick numbers at +-5 and +-10 units.
constexpr AxisText axisTexts[] = {
    {535, 0, u"y"},    {802, 288, u"x"},  {526, 302, u"O"},   {515, 90, u"10"},
    {515, 190, u" 5"}, {515, 390, u"-5"}, {505, 490, u"-10"}, {730, 302, u"10"},
    {630, 302, u" 5"}, {430, 302, u"-5"}, {325, 302, u"-10"},
};

} // namespace

void paintGrid(Surface &surface)
{
    surface.setPenWidth(1);
    surface.setPenColor(gridColor);
    // The end is included: rows 20 to 560 in steps of 20 give 28 lines, and the columns below give
    // 27.
    for (int row = plotTop; row <= plotBottom; row += pixelsPerUnit) {
        surface.moveTo(plotLeft, row);
        surface.lineTo(plotRight, row);
    }
    for (int column = plotLeft; column <= plotRight; column += pixelsPerUnit) {
        surface.moveTo(column, plotTop);
        surface.lineTo(column, plotBottom);
    }

    surface.setPenWidth(2);
    surface.setPenColor(axisColor);
    surface.moveTo(plotLeft, originRow);
    surface.lineTo(plotRight, originRow);
    surface.moveTo(originColumn, plotTop);
    surface.lineTo(originColumn, plotBottom);

    surface.setFontSize(labelFontPoints);
    // Each text fills its cell with the brush, which the caller must have set.
    for (const AxisText &t : axisTexts)
        surface.textOut(t.left, t.top, QString::fromUtf16(t.text));
}

void paintPlane(Surface &surface, const GraphList &graphs, bool practiceMode)
{
    paintGrid(surface);
    if (!practiceMode)
        byouga(surface, graphs);
}

} // namespace zuvela
