// SPDX-License-Identifier: GPL-3.0-or-later
// A course's problem to read: the plane shows the problem's graph, and the
// student types its constant into the constant field, judged exactly.

#include "zuvela1.h"

#include "accessibility/windowaccessibility.h"
#include "plane/planedescription.h"
#include "numbers/exactnumber.h"
#include "numbers/textnumber.h"
#include "platform/numberfield.h"
#include "practice/readanswer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace zuvela {

namespace {

// What the student sees and hears of a wrong answer.
QString wrongAnswerText(ReadMistake mistake)
{
    switch (mistake) {
    case ReadMistake::Reciprocal:
        return QCoreApplication::translate("Reading", "分子と分母が逆かも");
    case ReadMistake::Sign:
        return QCoreApplication::translate("Reading", "符号を確かめよう");
    case ReadMistake::LineForCurve:
        return QCoreApplication::translate("Reading", "反比例は x × y = a");
    case ReadMistake::CurveForLine:
        return QCoreApplication::translate("Reading", "比例は y ÷ x = a");
    case ReadMistake::Rounded:
        return QCoreApplication::translate("Reading", "分数ならぴったり");
    case ReadMistake::None:
        break;
    }
    return QCoreApplication::translate("Reading", "もう一度グラフを読もう");
}

constexpr ColorValue answerColor = rgb(255, 0, 255); // the answer's graph, apart from the problem's

} // namespace

bool TForm1::readingProblemOnShow() const
{
    return m_state.practiceMode == 1 && m_course && m_shownCourseProblem > 0 &&
           m_course->problems[std::size_t(m_shownCourseProblem - 1)].task == ProblemTask::Read;
}

void TForm1::takeAnswerGraphAway()
{
    if (!m_entryUnderAnswer)
        return;
    m_graphs.coef[2] = m_entryUnderAnswer->coef;
    m_graphs.xmin[2] = m_entryUnderAnswer->xmin;
    m_graphs.xmax[2] = m_entryUnderAnswer->xmax;
    m_graphs.color[2] = m_entryUnderAnswer->color;
    m_graphs.kind[2] = m_entryUnderAnswer->kind;
    m_entryUnderAnswer.reset();
}

void TForm1::connectReadingAnswer()
{
    // Return in the constant field answers, as the draw button does.
    connect(Edit1, &QLineEdit::returnPressed, this, [this] {
        if (readingProblemOnShow())
            run([this] { answerReadProblem(); });
    });
}

void TForm1::answerReadProblem()
{
    if (m_state.solved)
        return;
    const CourseProblem &p = m_course->problems[std::size_t(m_shownCourseProblem - 1)];
    const std::optional<ExactNumber> constant = readExactNumber(p.constantText);
    if (!constant)
        return; // the reader takes no problem to read without an exact constant
    const QString typed = Edit1->text();
    const ReadVerdict verdict = judgeReadAnswer(typed, p.kind, *constant, localeDecimalSeparator());
    if (verdict.outcome == ReadVerdict::NoNumber) {
        signalBeep(std::nullopt, Miss::OffTheLine, noAnswerNote());
        return;
    }
    // The same wrong answer sent again is one try.
    if (verdict.outcome == ReadVerdict::Wrong && typed == m_lastWrongAnswer) {
        signalBeep(std::nullopt, Miss::OffTheLine, wrongAnswerNote(fractionText(*verdict.answer), verdict.mistake));
        return;
    }
    m_courseEvents->answerChecked({typed, verdict});
    if (verdict.outcome == ReadVerdict::Right) {
        m_lastWrongAnswer.clear();
        if (m_graphs.graphCount > 1) { // the last wrong answer's graph goes
            m_graphs.graphCount = 1;
            takeAnswerGraphAway();
            clearPlotArea();
            zahyou();
        }
        Button1->hide();
        scoreProblem();
        drawCoursePicture(); // now with its constant
        return;
    }
    m_lastWrongAnswer = typed;
    // The answer's own graph, of the problem's kind, over the problem's interval.
    const ExactNumber &answer = *verdict.answer;
    const double a = (answer.negative ? -1.0 : 1.0) * double(answer.numerator) / double(answer.denominator);
    if (m_graphs.graphCount > 1)
        clearPlotArea();
    if (!m_entryUnderAnswer)
        m_entryUnderAnswer = m_graphs.entry(2);
    m_graphs.graphCount = 2;
    m_graphs.coef[2] = a;
    m_graphs.kind[2] = p.kind;
    m_graphs.xmin[2] = p.xmin;
    m_graphs.xmax[2] = p.xmax;
    m_graphs.color[2] = answerColor;
    zahyou();
    showCourseHint(wrongAnswerText(verdict.mistake));
    signalBeep(std::nullopt, Miss::OffTheLine, wrongAnswerNote(fractionText(answer), verdict.mistake));
}

} // namespace zuvela
