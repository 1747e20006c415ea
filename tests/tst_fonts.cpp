// SPDX-License-Identifier: GPL-3.0-or-later
// The layout's fonts on every system: the Windows font first only where the
// machine has it, asked once, and its free stand-in; the font data the system
// matches for a font, which the equation pictures read their outlines from;
// and those outlines, as FreeType reads them. How fontconfig compares names:
// tst_fonts_unix.

#include "platform/fonts.h"
#include "platform/outlinefont.h"
#include "platform/truetypeoutlines.h"
#include "practice/equationpicture.h"
#include "testprogram.h"
#include "testsystem.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QRawFont>
#include <QTest>

namespace tst_fonts {

using namespace zuvela;

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void families_data();
    void families();
    void machineHasInstalledFamilies_data();
    void machineHasInstalledFamilies();
    void standInDrawsTheLayout_data();
    void standInDrawsTheLayout();
    void matchedDataHoldsTheDrawnFace_data();
    void matchedDataHoldsTheDrawnFace();
    void outlinesAsFreeTypeReadsThem_data();
    void outlinesAsFreeTypeReadsThem();
    void damagedFontData_data();
    void damagedFontData();
};

namespace {

QFont equationFont(bool italic)
{
    QFont font(equationFamily());
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

// Where two outlines first differ; empty where they are the same to the bit.
QString firstDifference(const QPainterPath &outline, const QPainterPath &expected)
{
    if (outline.elementCount() != expected.elementCount())
        return QStringLiteral("%1 elements, not %2").arg(outline.elementCount()).arg(expected.elementCount());
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element a = outline.elementAt(i);
        const QPainterPath::Element b = expected.elementAt(i);
        if (a.type != b.type || a.x != b.x || a.y != b.y)
            return QStringLiteral("element %1: %2 %3,%4, not %5 %6,%7")
                .arg(i)
                .arg(a.type)
                .arg(a.x, 0, 'g', 17)
                .arg(a.y, 0, 'g', 17)
                .arg(b.type)
                .arg(b.x, 0, 'g', 17)
                .arg(b.y, 0, 'g', 17);
    }
    return {};
}

} // namespace

void TestFonts::families_data()
{
    QTest::addColumn<QString>("windowsFamily");
    QTest::addColumn<bool>("machineHasIt");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("P gothic, missing") << pGothic << false << QStringList{QStringLiteral("IPAPGothic")};
    QTest::newRow("P gothic, installed")
        << pGothic << true << QStringList{pGothic, QStringLiteral("IPAPGothic")};
    QTest::newRow("gothic, missing") << gothic << false << QStringList{QStringLiteral("IPAGothic")};
    QTest::newRow("mincho, installed") << mincho << true << QStringList{mincho, QStringLiteral("IPAMincho")};
    QTest::newRow("Times New Roman, missing")
        << timesNewRoman << false << QStringList{QStringLiteral("Liberation Serif")};
    QTest::newRow("a family without stand-in")
        << QStringLiteral("DejaVu Sans") << false << QStringList{QStringLiteral("DejaVu Sans")};
}

void TestFonts::families()
{
    QFETCH(QString, windowsFamily);
    QFETCH(bool, machineHasIt);
    QFETCH(QStringList, expected);
    QCOMPARE(layoutFamilies(windowsFamily, machineHasIt), expected);
}

// The stand-ins are installed with the program; a font answers to each of its
// names, and no name the system would take another font for counts.
void TestFonts::machineHasInstalledFamilies_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("has");
    QTest::newRow("IPAPGothic") << QStringLiteral("IPAPGothic") << true;
    QTest::newRow("its Japanese name") << QStringLiteral("IPA Pゴシック") << true;
    QTest::newRow("Liberation Serif") << QStringLiteral("Liberation Serif") << true;
    QTest::newRow("case, as every system ignores it") << QStringLiteral("liberation serif") << true;
    QTest::newRow("a name nothing has") << QStringLiteral("Zuvela No Such Family") << false;
    QTest::newRow("asked again") << QStringLiteral("Zuvela No Such Family") << false;
    // Fontconfig compares names without their blanks as well; Windows' font
    // list does not.
    if (!test::onWindows()) {
        QTest::newRow("blanks taken out, as fontconfig ignores them") << QStringLiteral("IPAP Gothic") << true;
        QTest::newRow("blanks put in, as fontconfig ignores them")
            << QStringLiteral("Liberation  Se rif") << true;
    }
}

void TestFonts::machineHasInstalledFamilies()
{
    QFETCH(QString, family);
    QFETCH(bool, has);
    QCOMPARE(machineHasFamily(family), has);
}

// On this machine or any other, each layout font is drawn with the Windows
// font where it is installed, else with its stand-in, never a third font. The
// stand-in is named as the system names it: Windows gives a Japanese font
// the name of its own language where it has one ("IPA Pゴシック").
void TestFonts::standInDrawsTheLayout_data()
{
    QTest::addColumn<QString>("windowsFamily");
    for (const QString &family : {pGothic, gothic, mincho, timesNewRoman})
        QTest::newRow(qPrintable(family)) << family;
}

void TestFonts::standInDrawsTheLayout()
{
    QFETCH(QString, windowsFamily);
    const QString drawnWith = QFontInfo(layoutFont(windowsFamily, 16, false)).family();
    const QString standIn = metricCompatibleFamily(windowsFamily);
    QVERIFY2(machineHasFamily(standIn), qPrintable(standIn));
    const QString standInDrawnAs = QFontInfo(QFont(standIn)).family();
    if (machineHasFamily(windowsFamily))
        QVERIFY2(drawnWith != standInDrawnAs, qPrintable(drawnWith));
    else
        QCOMPARE(drawnWith, standInDrawnAs);
}

// The equation pictures' faces and the stand-ins, each in the file (or the
// collection) the system matches for it, as its first face: the data Qt would
// draw the font with.
void TestFonts::matchedDataHoldsTheDrawnFace_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("the equation's upright") << equationFont(false);
    QTest::newRow("the equation's italic") << equationFont(true);
    for (const QString &family : {pGothic, gothic, mincho})
        QTest::newRow(qPrintable(metricCompatibleFamily(family))) << QFont(metricCompatibleFamily(family));
}

void TestFonts::matchedDataHoldsTheDrawnFace()
{
    QFETCH(QFont, font);
    const QRawFont drawn = QRawFont::fromFont(font);
    const QRawFont matched(matchedFontData(font), 20);
    QVERIFY(matched.isValid());
    QCOMPARE(matched.familyName(), drawn.familyName());
    QCOMPARE(matched.styleName(), drawn.styleName());
    // The same glyphs, not only the same names.
    const QString text = QStringLiteral("y=0.5x");
    QCOMPARE(matched.glyphIndexesForString(text), drawn.glyphIndexesForString(text));
}

// Against Qt's FreeType engine, which draws every font on Linux and on the
// offscreen platform of every system: every glyph the pictures draw, in every
// size their fitting tries, to the last bit of each point and advance.
void TestFonts::outlinesAsFreeTypeReadsThem_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("largest");
    const QString equation = QStringLiteral("xy=\u22120123456789.");
    QTest::newRow("the equation's upright") << equationFont(false) << equation << 192;
    QTest::newRow("the equation's italic") << equationFont(true) << equation << 192;
    // A large font of another maker, its curves and bearings another's.
    QTest::newRow("a gothic with kana and kanji")
        << QFont(metricCompatibleFamily(gothic)) << QStringLiteral("比例のグラフ y=2x") << 64;
}

void TestFonts::outlinesAsFreeTypeReadsThem()
{
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QFETCH(int, largest);
    if (QGuiApplication::platformName() == u"windows")
        QSKIP("Qt's Windows platform reads outlines through DirectWrite or GDI, not FreeType");
    const QByteArray data = matchedFontData(font);
    const TrueTypeOutlines outlines(data);
    QVERIFY(outlines.isValid());
    QRawFont freetype(data, 8, QFont::PreferNoHinting);
    QVERIFY(freetype.isValid());
    for (int pixelSize = 8; pixelSize <= largest; ++pixelSize) {
        freetype.setPixelSize(pixelSize);
        for (const char32_t character : text.toUcs4()) {
            const QString one = QString::fromUcs4(&character, 1);
            const quint32 glyph = outlines.glyphIndex(character);
            QCOMPARE(glyph, freetype.glyphIndexesForString(one).value(0));
            const std::optional<QPainterPath> outline = outlines.outline(glyph, pixelSize);
            QVERIFY2(outline, qPrintable(one));
            const QString difference = firstDifference(*outline, freetype.pathForGlyph(glyph));
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("%1 in %2 px: %3").arg(one).arg(pixelSize).arg(difference)));
            QCOMPARE(outlines.advance(glyph, pixelSize),
                     freetype.advancesForGlyphIndexes({glyph}, QRawFont::UseDesignMetrics).value(0).x());
        }
    }
}

// A font file is outside input: a damaged one is refused, or its glyphs read
// as nothing or as some outline, never beyond its data.
void TestFonts::damagedFontData_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("valid");
    const QByteArray font = matchedFontData(equationFont(false));
    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("not a font") << QByteArray("title = \"y = 2x\"\n").repeated(20) << false;
    QTest::newRow("PostScript outlines") << (QByteArray("OTTO") + QByteArray(60, '\0')) << false;
    QTest::newRow("a collection pointing past its end")
        << (QByteArray("ttcf\0\1\0\0\0\0\0\1\x7f\xff\xff\xff") + QByteArray(16, '\0')) << false;
    QTest::newRow("cut short in its tables") << font.left(font.size() / 2) << false;
    QTest::newRow("whole") << font << true;
}

void TestFonts::damagedFontData()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, valid);
    QCOMPARE(TrueTypeOutlines(data).isValid(), valid);
    if (!valid)
        return;
    // Its glyphs' data overwritten here and there, a thousand times over.
    const TrueTypeOutlines whole(data);
    QList<quint32> glyphs;
    for (char32_t character = U' '; character <= U'~'; ++character)
        glyphs.append(whole.glyphIndex(character));
    QRandomGenerator random(20270103);
    for (int round = 0; round < 1000; ++round) {
        QByteArray damaged = data;
        for (int i = 0; i < 16; ++i)
            damaged[random.bounded(damaged.size())] = char(random.bounded(256));
        const TrueTypeOutlines outlines(damaged);
        for (const quint32 glyph : glyphs) {
            const std::optional<QPainterPath> outline = outlines.outline(glyph, 64);
            if (outline)
                QVERIFY(outline->elementCount() < 100000);
            outlines.advance(outlines.glyphIndex(U'x'), 64);
        }
    }
}

} // namespace tst_fonts

ZUVELA_QTEST_MAIN(tst_fonts, TestFonts)
#include "tst_fonts.moc"
