// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common mistakes behind a missed click on y = a x or y = a/x: which
// wrong graph (or wrong part of the graph) the clicked pixel fits. Pure, and judged with the
// point check's own rule: a pixel fits a line when its row lies within 3
// pixels of the line's row at its column.

#include "plane/graph.h"
#include "practice/readanswer.h"

#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace zuvela {

enum class Misconception {
    Sign,            // on y = -a x
    Reciprocal,      // on y = (1/a) x: the constant read upside down
    AxesSwapped,     // the point (y, x) lies on the line: on x = a y
    OutsideInterval, // on the line, but beyond xmin <= x <= xmax
    OffByOne,        // one grid unit, across or down, from a point of the line
    ProportionConfused, // for y = a/x: on y = a x, the other half of the unit
};
inline constexpr int misconceptionCount = 6;

/// Every kind that the clicked pixel (client pixels, as the record keeps
/// them) fits, in the enum's order; empty when none fits. A pixel on the
/// line itself is explained by the line: within the interval it is no
/// mistake at all (empty), beyond it only OutsideInterval. For a = 1 and
/// a = -1 the reciprocal line and the swapped one are the line itself, so
/// neither is ever named. The reciprocal line y = x/a and the swapped line
/// x = a y are one line seen two ways: Reciprocal measures the 3 pixels up
/// or down, as the point check does; AxesSwapped measures them on the
/// swapped point, that is across, so a pixel near that line mostly fits
/// both. The wrong lines are judged over the whole plane, not the interval.
std::vector<Misconception> misconceptionsOf(QPoint pixel, double a, double xmin, double xmax);

/// The same for either kind of graph. For y = a/x the wrong graphs are
/// y = -a/x (Sign), y = a x (ProportionConfused) and the curve a grid unit
/// away (OffByOne), judged as for a line; a pixel on the curve itself beyond
/// the interval is OutsideInterval. A pixel that fits more than one of them
/// names none, since the mistake cannot be told, and so does a pixel in the
/// column of x = 0.
std::vector<Misconception> misconceptionsOf(QPoint pixel, const Graph &graph, double xmin, double xmax);

/// The kind a wrong constant read off a graph fits (practice/readanswer.h),
/// by its record key ("reciprocal", "sign", "line-for-curve"); nothing for
/// one that is no such mistake ("curve-for-line", "rounded", none).
std::optional<Misconception> misconceptionOfReading(const QString &mistakeKey);
std::optional<Misconception> misconceptionOfReading(ReadMistake mistake);

/// A short name for the student and the teacher, translated: "符号の取り違え".
QString misconceptionName(Misconception kind);
/// A stable ASCII key for files and exports: "sign", "reciprocal",
/// "axes-swapped", "outside-interval", "off-by-one", "proportion-confused".
QString misconceptionKey(Misconception kind);

} // namespace zuvela
