// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/equationpicture.h"

#include "platform/fonts.h"
#include "platform/outlinefont.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zuvela {

namespace {

// Free pixels kept between the ink and the edge of what the control shows.
constexpr int margin = 3;
// Fraction digits are a little smaller than the line so the stack fits the low controls.
constexpr double fractionScale = 0.86;

enum class Kind { Letter, Relation, Minus, Number, Fraction, OverX, Box };

struct Token
{
    Kind kind;
    QString text;        // letter, number or numerator
    QString denominator; // fractions only; for OverX, the denominator of a fraction over x
};

/// The equation's pieces; nothing for a text it cannot read.
std::optional<std::vector<Token>> parse(const QString &equation)
{
    std::vector<Token> tokens;
    for (qsizetype i = 0; i < equation.size();) {
        const QChar c = equation[i];
        if (c == u' ') {
            ++i;
        } else if (c == u'x' || c == u'y') {
            tokens.push_back({Kind::Letter, QString(c), {}});
            ++i;
        } else if (c == u'=') {
            tokens.push_back({Kind::Relation, QStringLiteral("="), {}});
            ++i;
        } else if (c == u'-') {
            tokens.push_back({Kind::Minus, QString(QChar(0x2212)), {}});
            ++i;
        } else if (c.isDigit()) {
            qsizetype j = i;
            while (j < equation.size() && (equation[j].isDigit() || equation[j] == u'.'))
                ++j;
            tokens.push_back({Kind::Number, equation.mid(i, j - i), {}});
            i = j;
        } else if (c == QChar(0x25A1)) { // □: the constant the student is to read
            tokens.push_back({Kind::Box, QString(c), {}});
            ++i;
        } else if (c == u'{') {
            // {6/x} or {(2/3)/x}: the constant over x.
            static const QRegularExpression overX(QStringLiteral(R"(\{(?:([0-9.]+|\x{25A1})|\(([0-9]+)/([0-9]+)\))/x\})"));
            const QRegularExpressionMatch m =
                overX.match(equation, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch())
                return std::nullopt;
            if (m.hasCaptured(1))
                tokens.push_back({Kind::OverX, m.captured(1), {}});
            else
                tokens.push_back({Kind::OverX, m.captured(2), m.captured(3)});
            i = m.capturedEnd();
        } else if (c == u'(') {
            const qsizetype slash = equation.indexOf(u'/', i);
            const qsizetype close = equation.indexOf(u')', i);
            if (slash < 0 || close < slash)
                return std::nullopt;
            tokens.push_back({Kind::Fraction, equation.mid(i + 1, slash - i - 1),
                              equation.mid(slash + 1, close - slash - 1)});
            i = close + 1;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

// Space between the ink of two neighbours, in ems of the line's font.
double gap(Kind before, Kind after)
{
    if (before == Kind::Relation || after == Kind::Relation)
        return 0.26;
    // A minus right against a fraction bar would read as one long line.
    if (before == Kind::Minus)
        return after == Kind::Fraction || after == Kind::OverX ? 0.15 : 0.06;
    if (after == Kind::Letter)
        return 0.08;
    return 0.05;
}

QFont serif(bool italic)
{
    QFont font(equationFamily());
    font.setBold(true);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The pictures' type, read as outlines from faces no other text draws with,
// so that a picture does not change with what else the program has drawn.
struct EquationType
{
    OutlineFont upright{serif(false)};
    OutlineFont italic{serif(true)};
    // The fraction's digits: the upright face in a size of their own.
    OutlineFont fraction = upright;
};

// The whole equation as one outline, baseline at y = 0, starting near x = 0.
// Made once: read afresh for each picture, the two font files and their faces
// cost a megabyte and thousands of allocations a picture, which a course of
// many problems left behind as a heap in pieces. Their outlines depend on the
// size asked for alone, so every picture may share them.
EquationType &equationType()
{
    static EquationType type;
    return type;
}

QPainterPath layout(const std::vector<Token> &tokens, int pixelSize, EquationType &type)
{
    const int fractionSize = int(std::lround(pixelSize * fractionScale));
    auto upright = [&](const QString &text) { return type.upright.text(text, pixelSize); };
    auto small = [&](const QString &text) { return type.fraction.text(text, fractionSize); };

    // The fraction bar sits on the math axis: the middle of the equals sign.
    const QRectF equals = upright(QStringLiteral("=")).boundingRect();
    const double axis = equals.center().y();
    // As thick as one stroke of the equals sign, but whole pixels so the bar stays crisp.
    const int barThickness = std::max(1, int(std::lround(equals.height() * 0.3)));
    const int barTop = int(std::lround(axis - barThickness / 2.0));
    const double stackGap = pixelSize * 0.12;
    const double barOverhang = pixelSize * 0.08;

    // Two paths stacked over and under a bar on the axis, the bar a little
    // wider than the wider of them; its left end at x = 0.
    auto stack = [&](QPainterPath top, QPainterPath bottom) {
        const double width = std::max(top.boundingRect().width(), bottom.boundingRect().width());
        const int barWidth = int(std::ceil(width + 2 * barOverhang));
        const QRectF t = top.boundingRect();
        const QRectF b = bottom.boundingRect();
        top.translate(barWidth / 2.0 - t.center().x(), barTop - stackGap - t.bottom());
        bottom.translate(barWidth / 2.0 - b.center().x(), barTop + barThickness + stackGap - b.top());
        QPainterPath stacked;
        stacked.addRect(0, barTop, barWidth, barThickness);
        stacked.addPath(top);
        stacked.addPath(bottom);
        return stacked;
    };

    // An empty box as tall as a digit: the outline of a square, one bar thick.
    auto box = [&](int size) {
        const QRectF digit = type.upright.text(QStringLiteral("0"), size).boundingRect();
        const double side = std::round(digit.height());
        const double stroke = std::max(1, int(std::lround(barThickness * size / double(pixelSize))));
        QPainterPath square;
        square.addRect(0, std::round(digit.top()), side, side);
        square.addRect(stroke, std::round(digit.top()) + stroke, side - 2 * stroke, side - 2 * stroke);
        square.setFillRule(Qt::OddEvenFill);
        return square;
    };

    QPainterPath equation;
    double pen = 0;
    const Token *previous = nullptr;
    for (const Token &token : tokens) {
        QPainterPath piece;
        switch (token.kind) {
        case Kind::Letter:
            piece = type.italic.text(token.text, pixelSize);
            break;
        case Kind::Relation:
        case Kind::Minus:
        case Kind::Number:
            piece = upright(token.text);
            break;
        case Kind::Fraction:
            piece = stack(small(token.text), small(token.denominator));
            break;
        case Kind::Box:
            piece = box(pixelSize);
            break;
        case Kind::OverX: {
            // A fractional constant keeps its own, shorter bar above the long one.
            const QPainterPath constant = token.text == QChar(0x25A1) ? box(fractionSize)
                                          : token.denominator.isEmpty()
                                              ? small(token.text)
                                              : stack(small(token.text), small(token.denominator));
            piece = stack(constant, type.italic.text(QStringLiteral("x"), fractionSize));
            break;
        }
        }
        const QRectF ink = piece.boundingRect();
        if (previous)
            pen += gap(previous->kind, token.kind) * pixelSize;
        // Whole-pixel steps keep the fraction bar's ends on pixel edges.
        piece.translate(std::round(pen - ink.left()), 0);
        equation.addPath(piece);
        pen = piece.boundingRect().right();
        previous = &token;
    }
    return equation;
}

} // namespace

QString equationFamily()
{
    return metricCompatibleFamily(timesNewRoman);
}

namespace {

struct FittedEquation
{
    QPainterPath path;
    QSize visible; // device pixels
    int pixelSize = 0;
};

// The largest whole-pixel type, from 64 pixels a client pixel down to 8
// device pixels, in which the equation's ink fits what shows of the image.
std::optional<FittedEquation> fit(const QString &equation, QSize imageSize, QSize visibleSize, int scale)
{
    const std::optional<std::vector<Token>> tokens = parse(equation);
    if (!tokens || tokens->empty())
        return std::nullopt;
    // Only the control's part of the image is seen on the panel.
    const QSize visible = imageSize.boundedTo(visibleSize) * scale;
    const QSizeF room(visible.width() - 2 * margin * scale, visible.height() - 2 * margin * scale);

    EquationType &type = equationType();
    for (int pixelSize = 64 * scale; pixelSize >= 8; --pixelSize) {
        QPainterPath path = layout(*tokens, pixelSize, type);
        const QRectF ink = path.boundingRect();
        if (ink.width() <= room.width() && ink.height() <= room.height())
            return FittedEquation{std::move(path), visible, pixelSize};
    }
    return std::nullopt;
}

} // namespace

int equationTypeSize(const QString &equation, QSize imageSize, QSize visible, int scale)
{
    const std::optional<FittedEquation> fitted = fit(equation, imageSize, visible, scale);
    return fitted ? fitted->pixelSize : 0;
}

// The same layout drawn with `scale` times the pixels for sharper screens.
QImage renderEquation(const QString &equation, QSize imageSize, QSize visibleSize, int scale)
{
    std::optional<FittedEquation> fitted = fit(equation, imageSize, visibleSize, scale);
    if (!fitted)
        return {};
    QPainterPath &path = fitted->path;
    const QSize visible = fitted->visible;

    const QRectF ink = path.boundingRect();
    path.translate(std::round((visible.width() - ink.width()) / 2 - ink.left()),
                   std::round((visible.height() - ink.height()) / 2 - ink.top()));

    QImage image(imageSize * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::black);
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace zuvela

namespace zuvela {

QString drawnEquation(const QString &readAloud)
{
    // y = a/x: "y = -(2/3)/x" is drawn from "y = -{(2/3)/x}", the sign before the bar.
    static const QRegularExpression inverse(QStringLiteral(R"(^y = (-?)([0-9.]+|\([0-9]+/[0-9]+\)|\x{25A1})/x$)"));
    if (const QRegularExpressionMatch m = inverse.match(readAloud); m.hasMatch())
        return QStringLiteral("y = %1{%2/x}").arg(m.captured(1), m.captured(2));
    static const QRegularExpression fraction(QStringLiteral("([0-9]+)/([0-9]+)"));
    QString drawn = readAloud;
    drawn.replace(fraction, QStringLiteral("(\\1/\\2)"));
    static const QRegularExpression constantBeforeX(QStringLiteral("([0-9)\\x{25A1}]) x$"));
    drawn.replace(constantBeforeX, QStringLiteral("\\1x"));
    return drawn;
}

} // namespace zuvela
