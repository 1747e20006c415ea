// SPDX-License-Identifier: GPL-3.0-or-later
// The spoken description of the plane, built from the graph list and the
// exercise state alone: equations, colour names and the whole sentence.

#include "plane/colornames.h"
#include "plane/planedescription.h"
#include "testprogram.h"

#include <QTest>

Q_DECLARE_METATYPE(zuvela::GraphList)
Q_DECLARE_METATYPE(zuvela::PlaneFacts)

namespace tst_planedescription {

using namespace zuvela;

namespace {

GraphList graphs(std::initializer_list<GraphList::Entry> entries)
{
    GraphList list;
    for (const GraphList::Entry &e : entries) {
        const int k = ++list.graphCount;
        list.coef[k] = e.coef;
        list.xmin[k] = e.xmin;
        list.xmax[k] = e.xmax;
        list.color[k] = e.color;
        list.kind[k] = e.kind;
    }
    return list;
}

const QString ranges = QStringLiteral("x は -13 から 13、y は -13 から 14。");

} // namespace

class TestPlaneDescription : public QObject
{
    Q_OBJECT

private slots:
    void equation_data();
    void equation();
    void color_data();
    void color();
    void sentence_data();
    void sentence();
    void spoken_data();
    void spoken();
};

void TestPlaneDescription::equation_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 2.0 << QChar('.') << "y = 2 x";
    QTest::newRow("negative decimal") << -0.5 << QChar('.') << "y = -0.5 x";
    QTest::newRow("one has no coefficient") << 1.0 << QChar('.') << "y = x";
    QTest::newRow("minus one is a sign") << -1.0 << QChar('.') << "y = -x";
    QTest::newRow("zero is the x axis") << 0.0 << QChar('.') << "y = 0";
    QTest::newRow("negative zero too") << -0.0 << QChar('.') << "y = 0";
    QTest::newRow("two thirds as the course stores it") << 0.67 << QChar('.') << "y = 0.67 x";
    QTest::newRow("15 significant digits") << 1.0 / 3 << QChar('.') << "y = 0.333333333333333 x";
    QTest::newRow("huge in exponent form") << 1e20 << QChar('.') << "y = 1E20 x";
    QTest::newRow("user's decimal comma") << 0.25 << QChar(',') << "y = 0,25 x";
}

void TestPlaneDescription::equation()
{
    QFETCH(double, a);
    QFETCH(QChar, separator);
    QFETCH(QString, text);
    QCOMPARE(equationText(a, separator), text);
}

void TestPlaneDescription::color_data()
{
    QTest::addColumn<uint>("color");
    QTest::addColumn<QString>("name");
    QTest::newRow("black, every graph's first colour") << uint(0) << "黒";
    QTest::newRow("red") << uint(rgb(255, 0, 0)) << "赤";
    QTest::newRow("blue: red is the low byte") << uint(rgb(0, 0, 255)) << "青";
    QTest::newRow("navy") << uint(rgb(0, 0, 128)) << "紺色";
    QTest::newRow("maroon") << uint(rgb(128, 0, 0)) << "えんじ色";
    QTest::newRow("orange") << uint(rgb(255, 165, 0)) << "オレンジ色";
    QTest::newRow("near red") << uint(rgb(240, 16, 16)) << "赤に近い色 (#F01010)";
    QTest::newRow("window colour is near white") << uint(backgroundColor) << "白に近い色 (#D2F0FF)";
    QTest::newRow("dark grey nearer grey than black") << uint(rgb(100, 100, 100)) << "灰色に近い色 (#646464)";
    QTest::newRow("one step off black") << uint(rgb(0, 0, 1)) << "黒に近い色 (#000001)";
}

void TestPlaneDescription::color()
{
    QFETCH(uint, color);
    QFETCH(QString, name);
    QCOMPARE(colorName(color), name);
}

void TestPlaneDescription::sentence_data()
{
    QTest::addColumn<GraphList>("list");
    QTest::addColumn<PlaneFacts>("facts");
    QTest::addColumn<QString>("text");

    const GraphList two = graphs({{2, -13, 13, 0}, {-0.5, 0, 5.5, rgb(255, 0, 0)}});
    QTest::newRow("start") << GraphList() << PlaneFacts() << ranges + "グラフはありません。数えた点 0 個。";
    QTest::newRow("two graphs in order, three points")
        << two << PlaneFacts{0, 3, 0, 0, false, QString(), 5}
        << ranges + "グラフ 2 本: y = 2 x, -13 ≦ x ≦ 13, 黒; y = -0.5 x, 0 ≦ x ≦ 5.5, 赤。数えた点 3 個。";
    GraphList takenBack = two;
    takenBack.graphCount = 1;
    QTest::newRow("taken back graph is gone")
        << takenBack << PlaneFacts() << ranges + "グラフ 1 本: y = 2 x, -13 ≦ x ≦ 13, 黒。数えた点 0 個。";
    QTest::newRow("a line and a curve, each named by its kind")
        << graphs({{2, -13, 13, 0}, {-6, -13, 13, rgb(255, 0, 0), GraphKind::Inverse}}) << PlaneFacts()
        << ranges + "グラフ 2 本: y = 2 x, -13 ≦ x ≦ 13, 黒; y = -6/x, -13 ≦ x ≦ 13, 赤。数えた点 0 個。";
    QTest::newRow("empty interval is still listed")
        << graphs({{1, 5, -5, rgb(0, 0, 255)}}) << PlaneFacts()
        << ranges + "グラフ 1 本: y = x, 5 ≦ x ≦ -5, 青。数えた点 0 個。";

    GraphList problemEntry = graphs({{0.67, -13, 13, 0}});
    QTest::newRow("problem under way reads as its picture, with the points still needed")
        << problemEntry << PlaneFacts{1, 2, 6, 7, false, "y = 2/3 x", 3}
        << ranges + "練習問題 7: y = 2/3 x、あと 3 点。得点 6。数えた点 2 個。";
    QTest::newRow("solved problem reads as its picture, not its constant")
        << problemEntry << PlaneFacts{1, 5, 7, 7, true, "y = 2/3 x", 5}
        << ranges + "練習問題 7 正解: y = 2/3 x。得点 7。数えた点 5 個。";
    QTest::newRow("course lists no graphs")
        << two << PlaneFacts{1, 0, 0, 1, false, "y = x", 5}
        << ranges + "練習問題 1: y = x、あと 5 点。得点 0。数えた点 0 個。";
    QTest::newRow("no points needed once the count is reached")
        << problemEntry << PlaneFacts{1, 7, 0, 3, false, "y = -3/4 x", 0}
        << ranges + "練習問題 3: y = -3/4 x、あと 0 点。得点 0。数えた点 7 個。";
    QTest::newRow("course without a picture") << GraphList() << PlaneFacts{1, 0, 0, 0, false, QString(), 5}
                                              << ranges + "練習問題に取り組み中。得点 0。数えた点 0 個。";

    // A course from a file names its problem with the interval, and the points to go.
    QTest::newRow("loaded course under way")
        << problemEntry << PlaneFacts{1, 1, 2, 3, false, QStringLiteral("y = 2/3 x, -6 ≦ x ≦ 6"), 3}
        << ranges + "練習問題 3: y = 2/3 x, -6 ≦ x ≦ 6、あと 3 点。得点 2。数えた点 1 個。";
    QTest::newRow("loaded course past fifteen problems")
        << problemEntry << PlaneFacts{1, 0, 15, 16, false, QStringLiteral("y = -x, -13 ≦ x ≦ 13"), 5}
        << ranges + "練習問題 16: y = -x, -13 ≦ x ≦ 13、あと 5 点。得点 15。数えた点 0 個。";
    QTest::newRow("loaded course solved")
        << problemEntry << PlaneFacts{1, 2, 3, 3, true, QStringLiteral("y = 2/3 x, -6 ≦ x ≦ 6"), 0}
        << ranges + "練習問題 3 正解: y = 2/3 x, -6 ≦ x ≦ 6。得点 3。数えた点 2 個。";
}

void TestPlaneDescription::sentence()
{
    QFETCH(GraphList, list);
    QFETCH(PlaneFacts, facts);
    QFETCH(QString, text);
    QCOMPARE(describePlane(list, facts, QChar('.')), text);
}

void TestPlaneDescription::spoken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const GraphList two = graphs({{2, -13, 13, 0}, {-0.5, 0, 5.5, rgb(255, 0, 0)}});
    QTest::newRow("the graph just drawn, the last of two")
        << graphDrawnText(two, 2)
        << "グラフ 2 ほんめ y = マイナス 0 てん 5 x x は 0 いじょう 5 てん 5 いか あか";
    QTest::newRow("the last graph taken back, its entry still kept")
        << graphErasedText(two, 2) << "グラフ 2 ほんめ y = マイナス 0 てん 5 x を けしました";
    const GraphList curves = graphs({{6, 0.5, 12, 0, GraphKind::Inverse}, {-0.5, -13, 13, 0, GraphKind::Inverse}});
    QTest::newRow("a curve drawn") << graphDrawnText(curves, 1)
                                   << "グラフ 1 ほんめ y = x ぶんの 6 x は 0 てん 5 いじょう 12 いか くろ";
    QTest::newRow("a curve of a negative decimal taken back")
        << graphErasedText(curves, 2) << "グラフ 2 ほんめ y = マイナス x ぶんの 0 てん 5 を けしました";
    QTest::newRow("no graph to take back") << graphErasedText(GraphList(), 0) << "けす グラフは ありません";
    QTest::newRow("colour of a stored graph")
        << colorChosenText(2, rgb(255, 0, 0)) << "グラフ 2 ほんめの いろは あか";
    QTest::newRow("colour of the next graph")
        << colorChosenText(0, rgb(0, 0, 128)) << "つぎの グラフの いろは こんいろ";
    QTest::newRow("colour without a name, no hexadecimal digits")
        << colorChosenText(1, rgb(240, 16, 16)) << "グラフ 1 ほんめの いろは あかに ちかい いろ";
    QTest::newRow("own points wiped, none counted")
        << pointsErasedText() << "じぶんで かいた てんを けしました 0 こ";
    QTest::newRow("a problem set") << problemText(12, "y = -3/4 x", 5)
                                   << "もんだい 12 y = マイナス 4 ぶんの 3 x あと 5 こ";
    QTest::newRow("a loaded course's problem with its interval")
        << problemText(3, "y = 2/3 x, -6 ≦ x ≦ 6", 3)
        << "もんだい 3 y = 3 ぶんの 2 x x は マイナス 6 いじょう 6 いか あと 3 こ";
    QTest::newRow("a point counted") << countedText(3) << "3 こ";
    QTest::newRow("a problem solved") << solvedText(false, 2) << "せいかい とくてん 2";
    QTest::newRow("the last problem solved") << solvedText(true, 15) << "おしまい とくてん 15";
    QTest::newRow("the cursor's place")
        << positionText(Extended(1.5), Extended(-2)) << "x 1 てん 5 y マイナス 2";
    QTest::newRow("a miss off the line") << missText(Miss::OffTheLine) << "せんの うえでは ありません";
    QTest::newRow("a miss on the line beyond the interval")
        << missText(Miss::OutsideInterval) << "はんいの そとです";
    QTest::newRow("a miss at x = 0 of a curve")
        << missText(Miss::AtAsymptote) << "x が 0 の ところに グラフは ありません";
    QTest::newRow("a graph refused") << graphsFullText(100) << "グラフは 100 ほんまでです";
    QTest::newRow("a wrong answer read upside down")
        << wrongAnswerNote("3/2", ReadMistake::Reciprocal) << "こたえ 2 ぶんの 3 ちがいます ぶんしと ぶんぼが ぎゃくかも";
    QTest::newRow("a problem to read") << readProblemText(2, "y = □ x, -6 ≦ x ≦ 6")
                                       << "もんだい 2 y = しかく x x は マイナス 6 いじょう 6 いか の しかくに はいる かずを グラフから よみとる";
}

void TestPlaneDescription::spoken()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

} // namespace tst_planedescription

ZUVELA_QTEST_GUILESS_MAIN(tst_planedescription, TestPlaneDescription)
#include "tst_planedescription.moc"
