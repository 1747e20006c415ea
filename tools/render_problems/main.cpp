// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the fifteen equation pictures of the practice course as PNG files,
// with the program's own renderer (practice/equationpicture.*), so a rerun
// writes byte-identical files.

#include "practice/equationpicture.h"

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

[[noreturn]] void fail(const QString &message)
{
    QTextStream(stderr) << "render_problems: " << message << Qt::endl;
    std::exit(1);
}

QFont serif(int pixelSize, bool italic)
{
    QFont font(zuvela::equationFamily());
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

QImage render(const Picture &picture, int scale)
{
    QImage image = zuvela::renderEquation(QString::fromLatin1(picture.equation), picture.image, picture.control, scale);
    if (image.isNull())
        fail(QStringLiteral("'%1' cannot be drawn in its place").arg(picture.equation));
    return image;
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
