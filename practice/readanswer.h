// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The verdict on a constant a student read off a graph: exactly right, or
// wrong with the mistake it fits, judged as rationals (numbers/exactnumber.h).

#include "numbers/exactnumber.h"
#include "plane/graph.h"

#include <QString>

#include <optional>

namespace zuvela {

enum class ReadMistake {
    None,
    Reciprocal,  // 1/a: the slope read upside down
    Sign,        // -a
    LineForCurve, // y/x at a point of the curve y = a/x: read as if it were a line
    CurveForLine, // x y at a point of the line y = a x: read as if it were a curve
    Rounded,     // a decimal near a, not a: a fraction gives it exactly
};

struct ReadVerdict
{
    enum Outcome { Right, Wrong, NoNumber } outcome = NoNumber;
    std::optional<ExactNumber> answer; // the number read, in lowest terms
    ReadMistake mistake = ReadMistake::None;
};

/// The verdict on `typed` (the constant field's text, as the field reads it)
/// for the graph of `kind` whose constant is `constant`: NoNumber for a text
/// that is no exact number (empty, letters, a fraction of decimals), else
/// Right when it is exactly the constant, else Wrong with the first mistake
/// of ReadMistake's order that it fits.
ReadVerdict judgeReadAnswer(const QString &typed, GraphKind kind, const ExactNumber &constant,
                            QChar decimalSeparator = QChar('.'));

/// A short name of the mistake for the student and the teacher, translated:
/// "逆数との取り違え"; empty for None.
QString readMistakeName(ReadMistake mistake);
/// A stable ASCII key for the record: "reciprocal", "sign", "line-for-curve",
/// "curve-for-line", "rounded"; empty for None.
QString readMistakeKey(ReadMistake mistake);

} // namespace zuvela
