#include "accessibility/windowaccessibility.h"

#include "accessibility/beepsign.h"
#include "accessibility/planearea.h"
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
    m_plane = new PlaneArea(form, [this] { return planeDescription(); });
    m_plane->setGeometry(QRect(QPoint(plotLeft, plotTop), QPoint(plotRight, plotBottom)));
    m_plane->lower(); // under every control, so none is hidden from the pointer
    m_sign = new BeepSign(form);
    nameControls();
    m_announcedDescription = planeDescription();
    form->installEventFilter(this);
}

void WindowAccessibility::nameControls()
{
    TForm1 &f = *m_form;
    nameField(f.Edit1, tr("y = a x の比例定数 a"), tr("空欄なら 1。分数は小数に直して入力"));
    nameField(f.Edit4, tr("x の範囲の左端"), tr("空欄なら -13"));
    nameField(f.Edit5, tr("x の範囲の右端"), tr("空欄なら 13"));
    // "y=" reads before the constant and the second "≦" before the right end.
    f.Label1->setBuddy(f.Edit1);
    f.Label4->setBuddy(f.Edit5);

    nameReadOut(f.Label6, tr("ポインターの位置"), tr("座標平面上のポインターの座標 (x , y)"));
    nameReadOut(f.Label7, tr("数えた点の数"), tr("線の上でクリックして数えられた点の数"));
    nameReadOut(f.Label10, tr("得点"), tr("練習問題で正解した数"));
    nameReadOut(f.Label11, tr("結果"), tr("練習問題の結果"));
    for (QLabel *readOut : {f.Label6, f.Label7, f.Label10, f.Label11})
        readOutChanged(readOut);

    f.Panel1->setAccessibleName(tr("練習問題の欄"));
    for (int k = 1; k <= problemCount; ++k) {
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
        facts.solved = state.hitCount >= m_form->coursePoints();
        facts.courseProblem = courseEquationText(p) + QStringLiteral(", ") + courseIntervalText(p);
        facts.pointsNeeded = std::max(0, m_form->coursePoints() - state.hitCount);
    } else if (state.practiceMode == 1) {
        // Later pictures lie on top of earlier ones.
        for (int k = problemCount; k >= 1 && facts.problem == 0; --k)
            if (!m_form->Image[k]->isHidden())
                facts.problem = k;
        facts.solved = state.hitCount >= pointsPerProblem;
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
    const GraphList &graphs = m_form->graphList();
    const int n = std::clamp(graphs.graphCount, 0, graphCapacity);
    QByteArray inputs;
    auto add = [&inputs](const void *data, std::size_t size) {
        inputs.append(static_cast<const char *>(data), qsizetype(size));
    };
    const int exercise[] = {facts.practiceMode, facts.hitCount, facts.score, facts.problem,
                            int(facts.solved)};
    add(exercise, sizeof exercise);
    inputs.append(facts.courseProblem.toUtf8());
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

void WindowAccessibility::signalBeep(std::optional<QPoint> at)
{
    m_sign->signal(at, at ? tr("線の上ではありません") : tr("グラフは %1 本までです").arg(graphCapacity));
    QAccessibleEvent alert(m_sign, QAccessible::Alert);
    m_announce(&alert);
}

// The window's keyboard focus is the plane's.
bool WindowAccessibility::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form && event->type() == QEvent::FocusIn) {
        QAccessibleEvent focus(m_plane, QAccessible::Focus);
        m_announce(&focus);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zuvela
