// Draws the fifteen equation pictures of the practice course as PNG files.
//
// Glyphs are filled as outlines (no hinting, no font cache), every size and
// offset is an integer pixel, so a rerun writes byte-identical files.

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextStream>

#include <cmath>
#include <vector>

namespace {

struct Picture
{
    const char *equation; // as written in the course; "(a/b)" is a stacked fraction
    QSize image;          // pixel size of the PNG
    QSize control;        // size of the panel control that shows it unscaled
};

const Picture pictures[] = {
    {"y = x", {83, 34}, {105, 57}},        {"y = 2x", {97, 37}, {121, 57}},
    {"y = -x", {108, 36}, {129, 57}},      {"y = -2x", {124, 44}, {129, 57}},
    {"y = (1/2)x", {112, 79}, {129, 73}},  {"y = (1/4)x", {109, 72}, {129, 73}},
    {"y = (2/3)x", {104, 71}, {129, 73}},  {"y = (3/2)x", {102, 66}, {121, 65}},
    {"y = -(1/2)x", {127, 72}, {129, 73}}, {"y = -(1/4)x", {126, 68}, {129, 57}},
    {"y = -(2/3)x", {125, 68}, {129, 65}}, {"y = -(3/2)x", {124, 68}, {129, 65}},
    {"y = 0.2x", {137, 46}, {153, 57}},    {"y = -0.3x", {158, 39}, {161, 57}},
    {"y = -(3/4)x", {129, 58}, {129, 57}},
};

// Free pixels kept between the ink and the edge of what the control shows.
constexpr int margin = 3;
// Fraction digits are a little smaller than the line so the stack fits the low controls.
constexpr double fractionScale = 0.86;

enum class Kind { Letter, Relation, Minus, Number, Fraction };

struct Token
{
    Kind kind;
    QString text;        // letter, number or numerator
    QString denominator; // fractions only
};

[[noreturn]] void fail(const QString &message)
{
    QTextStream(stderr) << "render_problems: " << message << Qt::endl;
    std::exit(1);
}

std::vector<Token> parse(const QString &equation)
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
        } else if (c == u'(') {
            const qsizetype slash = equation.indexOf(u'/', i);
            const qsizetype close = equation.indexOf(u')', i);
            if (slash < 0 || close < slash)
                fail(QStringLiteral("bad fraction in '%1'").arg(equation));
            tokens.push_back({Kind::Fraction, equation.mid(i + 1, slash - i - 1),
                              equation.mid(slash + 1, close - slash - 1)});
            i = close + 1;
        } else {
            fail(QStringLiteral("unexpected '%1' in '%2'").arg(c).arg(equation));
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
        return after == Kind::Fraction ? 0.15 : 0.06;
    if (after == Kind::Letter)
        return 0.08;
    return 0.05;
}

QFont serif(int pixelSize, bool italic)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// The whole equation as one outline, baseline at y = 0, starting near x = 0.
QPainterPath layout(const std::vector<Token> &tokens, int pixelSize)
{
    const QFont upright = serif(pixelSize, false);
    const QFont italic = serif(pixelSize, true);
    const QFont small = serif(int(std::lround(pixelSize * fractionScale)), false);

    auto glyphs = [](const QFont &font, const QString &text) {
        QPainterPath path;
        path.addText(0, 0, font, text);
        return path;
    };

    // The fraction bar sits on the math axis: the middle of the equals sign.
    const QRectF equals = glyphs(upright, QStringLiteral("=")).boundingRect();
    const double axis = equals.center().y();
    // As thick as one stroke of the equals sign, but whole pixels so the bar stays crisp.
    const int barThickness = std::max(1, int(std::lround(equals.height() * 0.3)));
    const int barTop = int(std::lround(axis - barThickness / 2.0));
    const double stackGap = pixelSize * 0.12;
    const double barOverhang = pixelSize * 0.08;

    QPainterPath equation;
    double pen = 0;
    const Token *previous = nullptr;
    for (const Token &token : tokens) {
        QPainterPath piece;
        switch (token.kind) {
        case Kind::Letter:
            piece = glyphs(italic, token.text);
            break;
        case Kind::Relation:
        case Kind::Minus:
        case Kind::Number:
            piece = glyphs(upright, token.text);
            break;
        case Kind::Fraction: {
            QPainterPath top = glyphs(small, token.text);
            QPainterPath bottom = glyphs(small, token.denominator);
            const double width = std::max(top.boundingRect().width(), bottom.boundingRect().width());
            const int barWidth = int(std::ceil(width + 2 * barOverhang));
            const QRectF t = top.boundingRect();
            const QRectF b = bottom.boundingRect();
            top.translate(barWidth / 2.0 - t.center().x(), barTop - stackGap - t.bottom());
            bottom.translate(barWidth / 2.0 - b.center().x(), barTop + barThickness + stackGap - b.top());
            piece.addRect(0, barTop, barWidth, barThickness);
            piece.addPath(top);
            piece.addPath(bottom);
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

// The picture at `scale` device pixels to a pixel of the panel: the same
// layout drawn with that many more pixels.
QImage render(const Picture &picture, int scale)
{
    const std::vector<Token> tokens = parse(QString::fromLatin1(picture.equation));
    // Only the control's part of the image is seen on the panel.
    const QSize visible = picture.image.boundedTo(picture.control) * scale;
    const QSizeF room(visible.width() - 2 * margin * scale, visible.height() - 2 * margin * scale);

    QPainterPath path;
    int pixelSize = 64 * scale;
    for (; pixelSize >= 8; --pixelSize) {
        path = layout(tokens, pixelSize);
        const QRectF ink = path.boundingRect();
        if (ink.width() <= room.width() && ink.height() <= room.height())
            break;
    }
    if (pixelSize < 8)
        fail(QStringLiteral("'%1' does not fit").arg(picture.equation));

    const QRectF ink = path.boundingRect();
    path.translate(std::round((visible.width() - ink.width()) / 2 - ink.left()),
                   std::round((visible.height() - ink.height()) / 2 - ink.top()));

    QImage image(picture.image * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::black);
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

void checkFont()
{
    for (bool italic : {false, true}) {
        const QFontInfo info(serif(32, italic));
        if (info.family() != QLatin1String("Liberation Serif") || !info.bold() || info.italic() != italic)
            fail(QStringLiteral("Liberation Serif Bold%1 is not installed").arg(italic ? " Italic" : ""));
    }
    if (!QRawFont::fromFont(serif(32, false)).supportsCharacter(QChar(0x2212)))
        fail(QStringLiteral("Liberation Serif has no minus sign"));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2)
        fail(QStringLiteral("usage: render_problems OUTPUT_FOLDER"));
    checkFont();

    const QDir folder(arguments[1]);
    if (!folder.mkpath(QStringLiteral(".")))
        fail(QStringLiteral("cannot create %1").arg(folder.path()));

    // problemNN.png, and problemNN@2x.png and @3x for screens of two and three
    // times the resolution, as Qt names them.
    for (int scale : {1, 2, 3}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        int number = 1;
        for (const Picture &picture : pictures) {
            const QString file = folder.filePath(
                QStringLiteral("problem%1%2.png").arg(number++, 2, 10, QLatin1Char('0')).arg(suffix));
            if (!render(picture, scale).save(file, "PNG"))
                fail(QStringLiteral("cannot write %1").arg(file));
        }
    }
    return 0;
}
