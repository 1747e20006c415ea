// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The practice course: fifteen equations y = a x, each shown as a picture on the practice panel.

#include <QRect>
#include <QSize>
#include <QString>

namespace zuvela {

struct Problem
{
    /// The picture control's place and size on the practice panel. The picture is
    /// drawn unscaled at its top-left, so only this much of the image is seen.
    QRect picture;
    /// Pixel size of the picture itself.
    QSize imageSize;
    /// The a of y = a x, as the decimal the course uses (0.67, not 2/3).
    double constant;
    /// The equation as the picture shows it, written the way a student reads it
    /// aloud: "y = 2 x", "y = -1/2 x" (a fraction where the picture has one).
    QString equation;
};

constexpr int problemCount = 15;
/// Counted points that solve a problem.
constexpr int pointsPerProblem = 5;

/// Problem 1..problemCount; throws std::out_of_range for any other number.
const Problem &problem(int number);

} // namespace zuvela
