// SPDX-License-Identifier: GPL-3.0-or-later
#include "courseeditor/planewarnings.h"

#include "practice/visiblepart.h"

#include <QCoreApplication>

namespace zuvela {

namespace {

// The context lupdate files these texts under and the program looks them up in.
struct PlaneText
{
    Q_DECLARE_TR_FUNCTIONS(zuvela::CourseEditor)
};

} // namespace

// Rounds first and trims afterwards: 0.5 becomes "0.50", then "0.5"; 7 becomes "7.00", then "7.",
// then "7". The test for a point keeps the zeros of a whole number from being trimmed.
QString hiddenEndText(double x)
{
    QString text = QString::number(x, 'f', 2);
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A small negative end such as -0.001 can round to "-0.00", which the trimming leaves as "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QStringList hiddenPartWarnings(const CourseProblem &problem)
{
    QStringList warnings;
    for (const HiddenPiece &piece : hiddenPieces(Graph{problem.kind, problem.constant}, problem.xmin, problem.xmax)) {
        // The test for both ends must come first, or a graph hidden over its whole interval would
        // be told as a one-sided piece. A piece that touches one end names only its inner limit:
        // one from 4.67 to the interval's end gives "x が 4.67 より大きいところは見えません".
        if (piece.fromIntervalStart && piece.toIntervalEnd)
            warnings << PlaneText::tr("この変域では、グラフがどこも座標平面に見えません");
        else if (piece.fromIntervalStart)
            warnings << PlaneText::tr("x が %1 より小さいところは見えません").arg(hiddenEndText(piece.to));
        else if (piece.toIntervalEnd)
            warnings << PlaneText::tr("x が %1 より大きいところは見えません").arg(hiddenEndText(piece.from));
        else
            warnings << PlaneText::tr("x が %1 より大きく %2 より小さいところは見えません")
                            .arg(hiddenEndText(piece.from), hiddenEndText(piece.to));
    }
    return warnings;
}

} // namespace zuvela
