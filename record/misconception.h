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
    // On y = (1/a) x: the constant read upside down. The same line is x = a y,
    // the axes swapped; it is named once, by the constant a teacher corrects.
    Reciprocal,
    OutsideInterval, // on the line, but beyond xmin <= x <= xmax
    OffByOne,        // one grid unit, across or down, from a point of the line
    ProportionConfused, // for y = a/x: on y = a x, the other half of the unit
};
inline constexpr int misconceptionCount = 5;

/// The one mistake that the clicked pixel (client pixels, as the record
/// keeps them) fits; empty when none fits, or when it fits more than one
/// wrong line (near where they cross), since the mistake cannot be told.
/// A pixel on the line itself is explained by the line: within the interval
/// it is no mistake at all (empty), beyond it only OutsideInterval. For a = 1
/// and a = -1 the reciprocal line is the line itself, so it is never named.
/// The reciprocal line y = x/a is also the swapped line x = a y: a pixel
/// within 3 pixels of it up or down (as the point check measures) or across
/// (as the swapped point is measured) fits Reciprocal, once. The wrong lines
/// are judged over the whole plane, not the interval.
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
/// "outside-interval", "off-by-one", "proportion-confused".
QString misconceptionKey(Misconception kind);

} // namespace zuvela
