// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/windowaccessibility.h"

#include "accessibility/beepsign.h"
#include "accessibility/caretfocus.h"
#include "accessibility/planearea.h"
#include "accessibility/shownstate.h"
#include "accessibility/spokennote.h"
#include "numbers/textnumber.h"
#include "plane/geometry.h"
#include "plane/planedescription.h"
#include "practice/problems.h"
#include "zuvela1.h"

#include <QAccessible>
#include <QByteArray>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <algorithm>

namespace zuvela {

namespace {

// The property holding what a read-out label is, the first part of its name.
constexpr char readOutName[] = "zuvelaReadOutName";

void nameReadOut(QLabel *label, const QString &name, const QString &description)
{
    label->setProperty(readOutName, name);
    label->setAccessibleDescription(description);
}

void nameField(QLineEdit *field, const QString &name, const QString &description)
{
    field->setAccessibleName(name);
    field->setAccessibleDescription(description);
}

} // namespace

void captionChanged(QLabel *label)
{
    const auto children = Qt::FindDirectChildrenOnly;
    if (auto *accessibility = label->window()->findChild<WindowAccessibility *>(QString(), children))
        accessibility->readOutChanged(label);
}

void WindowAccessibility::readOutChanged(QLabel *label)
{
    const QString name = label->property(readOutName).toString();
    if (name.isEmpty())
        return;
    const QString named = label->text().isEmpty() ? name : name + QStringLiteral(": ") + label->text();
    if (named == label->accessibleName())
        return;
    label->setAccessibleName(named);
    QAccessibleEvent changed(label, QAccessible::NameChanged);
    m_announce(&changed);
}

WindowAccessibility::WindowAccessibility(TForm1 *form)
    : QObject(form), m_form(form), m_announce(QAccessible::updateAccessibility)
{
    setObjectName(QStringLiteral("accessibility"));
    installAccessibleFactory();
    holdCaretUntilFocus();
    m_plane = new PlaneArea(form, [this] { return planeDescription(); });
    m_plane->setGeometry(QRect(QPoint(plotLeft, plotTop), QPoint(plotRight, plotBottom)));
    m_plane->lower(); // under every control, so none is hidden from the pointer
    connect(m_plane, &PlaneArea::focusChanged, this, [this] { m_planeTookFocus = m_plane->hasFocus(); });
    m_sign = new BeepSign(form);
    m_note = new SpokenNote(form);
    m_speak = [note = m_note](const QString &text) { note->say(text); };
    nameControls();
    m_announcedDescription = planeDescription();
    m_spokenFacts = planeFacts();
}

void WindowAccessibility::nameControls()
{
    TForm1 &f = *m_form;
    nameField(f.Edit1, tr("y = a x の比例定数 a"), tr("空欄なら 1。分数は小数に直して入力"));
    nameField(f.Edit4, tr("x の範囲の左端"), tr("空欄なら -13"));
    nameField(f.Edit5, tr("x の範囲の右端"), tr("空欄なら 13"));
    // No label is tied to a field: a screen reader reads a tied label ("y=",
    // "≦") instead of the field's name.

    nameReadOut(f.Label6, tr("ポインターの位置"), tr("座標平面上のポインターの座標 (x , y)"));
    nameReadOut(f.Label7, tr("数えた点の数"), tr("線の上でクリックして数えられた点の数"));
    nameReadOut(f.Label10, tr("得点"), tr("練習問題で正解した数"));
    nameReadOut(f.Label11, tr("結果"), tr("練習問題の結果"));
    for (QLabel *readOut : {f.Label6, f.Label7, f.Label10, f.Label11})
        readOutChanged(readOut);

    // The memos tell the mouse user what to do; these tell a keyboard user.
    const QString keys = tr("キーボードでは、Tab で座標平面に移り、矢印キーで十字を動かし"
                            "（Shift を押しながらで 1 目盛り）、Space か Return で点を打ちます。");
    f.Memo1->setAccessibleDescription(keys);
    f.Memo2->setAccessibleDescription(keys);

    f.Panel1->setAccessibleName(tr("練習問題の欄"));
    reportVisibility(f.Label11);
    reportVisibility(f.CoursePicture);
    // The window names them as their texts change. Nothing is spoken for them:
    // the plane already speaks each problem set and each point counted.
    f.CourseTitle->setAccessibleDescription(tr("練習中のコース"));
    f.CoursePosition->setAccessibleDescription(tr("いま解いている問題"));
    f.CoursePoints->setAccessibleDescription(tr("この問題を解くのに、あと何点要るか"));
    for (QLabel *progress : {f.CourseTitle, f.CoursePosition, f.CoursePoints})
        reportVisibility(progress);
    for (int k = 1; k <= problemCount; ++k) {
        reportVisibility(f.Image[k]);
        f.Image[k]->setAccessibleName(problem(k).equation);
        f.Image[k]->setAccessibleDescription(tr("練習問題 %1 の式").arg(k));
    }
}

PlaneFacts WindowAccessibility::planeFacts() const
{
    const ExerciseState &state = m_form->exercise();
    PlaneFacts facts{state.practiceMode, state.hitCount, state.score, 0, false};
    if (state.practiceMode == 1 && m_form->shownCourseProblem() > 0) {
        const int k = m_form->shownCourseProblem();
        const CourseProblem &p = m_form->loadedCourse()->problems[std::size_t(k - 1)];
        facts.problem = k;
        facts.reading = p.task == ProblemTask::Read;
        // A problem to read keeps its constant in the box until it is solved.
        facts.equation = (state.solved ? courseEquationText(p) : courseQuestionText(p)) + QStringLiteral(", ") +
                         courseIntervalText(p);
    } else if (state.practiceMode == 1) {
        // Later pictures lie on top of earlier ones.
        for (int k = problemCount; k >= 1 && facts.problem == 0; --k)
            if (!m_form->Image[k]->isHidden())
                facts.problem = k;
        if (facts.problem != 0)
            facts.equation = problem(facts.problem).equation;
    }
    if (state.practiceMode == 1) {
        facts.solved = state.solved;
        facts.pointsNeeded = state.solved ? 0 : std::max(0, m_form->coursePoints() - state.hitCount);
    }
    return facts;
}

QString WindowAccessibility::planeDescription() const
{
    return describePlane(m_form->graphList(), planeFacts(), localeDecimalSeparator());
}

// Most events, the pointer's movements above all, change nothing the
// description tells; so it is built again only when what it is built from
// changed: the exercise and the stored graphs.
void WindowAccessibility::announceChanges()
{
    const PlaneFacts facts = planeFacts();
    sayWhatHappened(facts);
    const GraphList &graphs = m_form->graphList();
    const int n = std::clamp(graphs.graphCount, 0, graphCapacity);
    QByteArray inputs;
    auto add = [&inputs](const void *data, std::size_t size) {
        inputs.append(static_cast<const char *>(data), qsizetype(size));
    };
    const int exercise[] = {facts.practiceMode, facts.hitCount, facts.score, facts.problem,
                            int(facts.solved)};
    add(exercise, sizeof exercise);
    inputs.append(facts.equation.toUtf8());
    add(&graphs.graphCount, sizeof graphs.graphCount);
    add(graphs.coef.data() + 1, sizeof(double) * std::size_t(n));
    add(graphs.xmin.data() + 1, sizeof(double) * std::size_t(n));
    add(graphs.xmax.data() + 1, sizeof(double) * std::size_t(n));
    add(graphs.color.data() + 1, sizeof(ColorValue) * std::size_t(n));
    if (inputs == m_describedInputs)
        return;
    m_describedInputs = inputs;

    const QString description = describePlane(graphs, facts, localeDecimalSeparator());
    if (description == m_announcedDescription)
        return;
    m_announcedDescription = description;
    QAccessibleEvent changed(m_plane, QAccessible::DescriptionChanged);
    m_announce(&changed);
}

void WindowAccessibility::say(const QString &text)
{
    if (!m_toSay.contains(text))
        m_toSay << text;
}

// What changed since the last time, each change once, in the order it
// happens: a problem set, a graph drawn, a point counted, a problem solved.
// All of one command is spoken as one text: the screen reader reads the note
// after the command, when only its last text is left.
void WindowAccessibility::sayWhatHappened(const PlaneFacts &facts)
{
    const PlaneFacts &was = m_spokenFacts;
    const GraphList &graphs = m_form->graphList();
    QStringList news;
    const bool planeTellsProblem = m_planeTookFocus && m_plane->hasFocus();
    m_planeTookFocus = false;
    if (facts.practiceMode == 1 && facts.problem != 0 &&
        (facts.problem != was.problem || was.practiceMode != 1) && !planeTellsProblem)
        news << (facts.reading ? readProblemText(facts.problem, facts.equation)
                               : problemText(facts.problem, facts.equation, facts.pointsNeeded));
    if (facts.practiceMode == 0 && was.practiceMode == 0 && graphs.graphCount > m_spokenGraphCount &&
        graphs.graphCount <= graphCapacity)
        news << graphDrawnText(graphs, graphs.graphCount);
    if (facts.hitCount > was.hitCount)
        news << countedText(facts.hitCount);
    if (facts.practiceMode == 1 && facts.score > was.score)
        news << solvedText(facts.score >= m_form->courseLength(), facts.score);
    m_spokenFacts = facts;
    m_spokenGraphCount = graphs.graphCount;

    for (const QString &text : std::as_const(m_toSay))
        if (!news.contains(text))
            news << text;
    m_toSay.clear();
    if (!news.isEmpty())
        m_speak(news.join(QStringLiteral("  ")));
}

void WindowAccessibility::signalBeep(std::optional<QPoint> at, Miss miss, const QString &why)
{
    const QString reason = !why.isEmpty() ? why : at ? missText(miss) : graphsFullText(graphCapacity);
    m_sign->signal(at, reason);
    QAccessibleEvent alert(m_sign, QAccessible::Alert);
    m_announce(&alert);
    say(reason);
}

} // namespace zuvela
