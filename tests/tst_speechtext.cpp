// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen reader's voice is given to say: numbers and formulas in
// words, and every kind of spoken note free of what the Japanese voice drops
// (≦, the decimal point) or names aloud (！, ：, 、, 。) and of kanji, which it
// names only as "Chinese letter".

#include "accessibility/speechtext.h"
#include "plane/planedescription.h"
#include "record/attemptsummary.h"
#include "platform/language.h"
#include "practice/problems.h"
#include "testprogram.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using NoteMaker = std::function<QString()>;
Q_DECLARE_METATYPE(NoteMaker)

namespace tst_speechtext {

using namespace zuvela;

namespace {

GraphList oneGraph(double a, double xmin, double xmax, ColorValue color)
{
    GraphList list;
    list.graphCount = 1;
    list.coef[1] = a;
    list.xmin[1] = xmin;
    list.xmax[1] = xmax;
    list.color[1] = color;
    return list;
}

// What the Japanese voice must not be given: a character it drops or names,
// a decimal point or comma between digits, a kanji.
QString unfitForTheVoice(const QString &note)
{
    static const QRegularExpression unfit(QStringLiteral(R"([≦！：:、。]|\d[.,]\d|\p{Han})"));
    return unfit.match(note).captured();
}

} // namespace

class TestSpeechText : public QObject
{
    Q_OBJECT

private slots:
    void number_data();
    void number();
    void formula_data();
    void formula();
    void notesFitTheJapaneseVoice_data();
    void notesFitTheJapaneseVoice();
    void englishNotesHaveNoLessEqualSign_data() { notesFitTheJapaneseVoice_data(); }
    void englishNotesHaveNoLessEqualSign();
};

void TestSpeechText::number_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("whole") << "13"
                           << "13";
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("negative whole") << "-13"
                                    << "マイナス 13";
    QTest::newRow("negative half, once read as minus zero five") << "-0.5"
                                                                 << "マイナス 0 てん 5";
    QTest::newRow("ten and a half, once heard as fifteen") << "10.5"
                                                           << "10 てん 5";
    QTest::newRow("digits after the point one by one") << "0.05"
                                                       << "0 てん 0 5";
    QTest::newRow("decimal comma") << "0,25"
                                   << "0 てん 2 5";
    QTest::newRow("exponent") << "1E20"
                              << "1 かける 10 の 20 じょう";
    QTest::newRow("negative exponent with a decimal mantissa")
        << "-1.5E-7"
        << "マイナス 1 てん 5 かける 10 の マイナス 7 じょう";
    QTest::newRow("not a number stays") << "INF"
                                        << "INF";
}

void TestSpeechText::number()
{
    QFETCH(QString, written);
    QFETCH(QString, spoken);
    QCOMPARE(spokenNumber(written), spoken);
}

void TestSpeechText::formula_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("whole constant") << "y = 2 x"
                                    << "y = 2 x";
    QTest::newRow("minus one is a sign") << "y = -x"
                                         << "y = マイナス x";
    QTest::newRow("negative decimal constant") << "y = -0.5 x"
                                               << "y = マイナス 0 てん 5 x";
    QTest::newRow("fraction, denominator first") << "y = 2/3 x"
                                                 << "y = 3 ぶんの 2 x";
    QTest::newRow("negative fraction") << "y = -3/4 x"
                                       << "y = マイナス 4 ぶんの 3 x";
    QTest::newRow("inverse, x over the constant") << "y = 6/x"
                                                  << "y = x ぶんの 6";
    QTest::newRow("inverse, the sign before the fraction") << "y = -6/x"
                                                           << "y = マイナス x ぶんの 6";
    QTest::newRow("inverse, decimal constant") << "y = 0.25/x"
                                               << "y = x ぶんの 0 てん 2 5";
    QTest::newRow("the box of a problem to read") << "y = □ x, -6 ≦ x ≦ 6"
                                                  << "y = しかく x x は マイナス 6 いじょう 6 いか";
    QTest::newRow("the box over x") << "y = □/x"
                                    << "y = x ぶんの しかく";
    QTest::newRow("inverse of a fraction") << "y = (2/3)/x"
                                           << "y = x ぶんの 3 ぶんの 2";
    QTest::newRow("inverse of a negative fraction with its interval") << "y = -(3/4)/x, 1 ≦ x ≦ 12"
                                                                      << "y = マイナス x ぶんの 4 ぶんの 3 x は 1 いじょう 12 いか";
    QTest::newRow("interval") << "-3 ≦ x ≦ 3"
                              << "x は マイナス 3 いじょう 3 いか";
    QTest::newRow("decimal interval") << "-10.5 ≦ x ≦ 0.25"
                                      << "x は マイナス 10 てん 5 いじょう 0 てん 2 5 いか";
    QTest::newRow("interval with fraction ends") << "-13/2 ≦ x ≦ 13/2"
                                                 << "x は マイナス 2 ぶんの 13 いじょう 2 ぶんの 13 いか";
    QTest::newRow("loaded course's equation with its interval")
        << "y = 2/3 x, -6 ≦ x ≦ 6"
        << "y = 3 ぶんの 2 x x は マイナス 6 いじょう 6 いか";
    QTest::newRow("decimal comma constant and interval")
        << "y = -0,5 x, 0 ≦ x ≦ 5,5"
        << "y = マイナス 0 てん 5 x x は 0 いじょう 5 てん 5 いか";
    QTest::newRow("exponent constant") << "y = 1E20 x"
                                       << "y = 1 かける 10 の 20 じょう x";
    QTest::newRow("colon and Japanese comma become spaces") << "グラフ: y = x、黒。"
                                                            << "グラフ y = x 黒";
}

void TestSpeechText::formula()
{
    QFETCH(QString, written);
    QFETCH(QString, spoken);
    QCOMPARE(spokenFormula(written), spoken);
}

// Every kind of note, each with the hardest numbers it can be given.
void TestSpeechText::notesFitTheJapaneseVoice_data()
{
    QTest::addColumn<NoteMaker>("note");
    const ColorValue nearRed = rgb(240, 16, 16);
    const GraphList decimals = oneGraph(-0.5, -10.5, 2.25, nearRed);
    const GraphList huge = oneGraph(1e20, -1.5e-7, 13, 0);
    QTest::newRow("graph drawn, decimals and a colour without a name")
        << NoteMaker([=] { return graphDrawnText(decimals, 1); });
    QTest::newRow("graph drawn, exponents") << NoteMaker([=] { return graphDrawnText(huge, 1); });
    QTest::newRow("graph taken back, decimal constant")
        << NoteMaker([=] { return graphErasedText(decimals, 1); });
    QTest::newRow("no graph to take back") << NoteMaker([] { return graphErasedText(GraphList(), 0); });
    QTest::newRow("colour of a stored graph, near a named one")
        << NoteMaker([=] { return colorChosenText(2, nearRed); });
    QTest::newRow("colour of the next graph") << NoteMaker([] { return colorChosenText(0, rgb(255, 0, 0)); });
    QTest::newRow("own points wiped") << NoteMaker([] { return pointsErasedText(); });
    for (int k = 1; k <= problemCount; ++k)
        QTest::addRow("built-in problem %d", k)
            << NoteMaker([k] { return problemText(k, problem(k).equation, 5); });
    QTest::newRow("loaded course's problem, decimal constant and interval")
        << NoteMaker([] { return problemText(16, QStringLiteral("y = -0.75 x, -6.5 ≦ x ≦ 6.5"), 3); });
    QTest::newRow("point counted") << NoteMaker([] { return countedText(12); });
    QTest::newRow("problem solved") << NoteMaker([] { return solvedText(false, 2); });
    QTest::newRow("course over") << NoteMaker([] { return solvedText(true, 15); });
    QTest::newRow("position, negative decimals")
        << NoteMaker([] { return positionText(Extended(-10.55), Extended(-0.5)); });
    QTest::newRow("miss off the line") << NoteMaker([] { return missText(Miss::OffTheLine); });
    QTest::newRow("miss outside the interval") << NoteMaker([] { return missText(Miss::OutsideInterval); });
    QTest::newRow("miss at x = 0 of a curve") << NoteMaker([] { return missText(Miss::AtAsymptote); });
    QTest::newRow("a problem to read") << NoteMaker([] { return readProblemText(2, QStringLiteral("y = □ x, -6 ≦ x ≦ 6")); });
    QTest::newRow("a curve to read") << NoteMaker([] { return readProblemText(3, QStringLiteral("y = □/x")); });
    for (ReadMistake mistake : {ReadMistake::None, ReadMistake::Reciprocal, ReadMistake::Sign,
                                ReadMistake::LineForCurve, ReadMistake::CurveForLine, ReadMistake::Rounded})
        QTest::addRow("wrong answer, %s", qPrintable(readMistakeKey(mistake)))
            << NoteMaker([mistake] { return wrongAnswerNote(QStringLiteral("-3/2"), mistake); });
    QTest::newRow("an answer that is no number") << NoteMaker([] { return noAnswerNote(); });
    GraphList curve;
    curve.graphCount = 1;
    curve.coef[1] = -1.5e-7;
    curve.kind[1] = GraphKind::Inverse;
    QTest::newRow("curve drawn, exponent") << NoteMaker([=] { return graphDrawnText(curve, 1); });
    QTest::newRow("graph refused") << NoteMaker([] { return graphsFullText(100); });
    ProblemSummary decimalProblem;
    decimalProblem.number = 3;
    decimalProblem.problem = {-0.75, -6.5, 6.5, QStringLiteral("y = -0.75 x"), QStringLiteral("-6.5 ≦ x ≦ 6.5")};
    decimalProblem.milliseconds = 75'400;
    decimalProblem.misses = {ClickMiss::OffLine, ClickMiss::OutsideInterval, ClickMiss::TooNear};
    QTest::newRow("summary of a problem, decimals and every miss")
        << NoteMaker([=] { return spokenProblemSummary(decimalProblem); });
    ProblemSummary everyMistake = decimalProblem;
    everyMistake.misses.assign(misconceptionCount, ClickMiss::OffLine);
    for (int kind = 0; kind < misconceptionCount; ++kind)
        everyMistake.missKinds.push_back({Misconception(kind)});
    QTest::newRow("summary of a problem, every kind of mistake")
        << NoteMaker([=] { return spokenProblemSummary(everyMistake); });
    CourseSummary summary;
    summary.length = 15;
    summary.solved = 15;
    summary.milliseconds = 201'000;
    summary.problems = {decimalProblem};
    QTest::newRow("summary of the course") << NoteMaker([=] { return spokenSummaryHeadline(summary); });
}

void TestSpeechText::notesFitTheJapaneseVoice()
{
    QFETCH(NoteMaker, note);
    const QString text = note();
    QVERIFY(!text.isEmpty());
    QVERIFY2(unfitForTheVoice(text).isEmpty(), qPrintable(text));
}

// The English voice reads punctuation well, but a "≦" it drops.
void TestSpeechText::englishNotesHaveNoLessEqualSign()
{
    QFETCH(NoteMaker, note);
    QVERIFY(installTranslations(*QCoreApplication::instance(), QStringLiteral("en")));
    const QString text = note();
    removeTranslations(*QCoreApplication::instance());
    QVERIFY2(!text.contains(QChar(u'≦')), qPrintable(text));
    QVERIFY2(text != note(), qPrintable(text)); // English indeed
}

} // namespace tst_speechtext

ZUVELA_QTEST_GUILESS_MAIN(tst_speechtext, TestSpeechText)
#include "tst_speechtext.moc"
