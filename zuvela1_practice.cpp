// The practice course: fifteen problems, five counted points each.

#include "zuvela1.h"

#include "platform/problempicture.h"
#include "practice/problems.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace zuvela {

// Each picture is shown unscaled at its control's top-left corner; a picture
// larger than its control shows its top-left part.
void TForm1::createProblemPictures()
{
    for (int number = 1; number <= problemCount; ++number) {
        const Problem &p = problem(number);
        auto *picture = new QLabel(Panel1);
        picture->setObjectName(QStringLiteral("Image%1").arg(number));
        picture->setGeometry(p.picture);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->hide();
        Image[number] = picture;
    }
    drawProblemPictures();
}

// At the screen's resolution, so the equations are sharp.
void TForm1::drawProblemPictures()
{
    for (int number = 1; number <= problemCount; ++number)
        Image[number]->setPixmap(problemPicture(problem(number), deviceScale()));
}

void TForm1::Button4Click()
{
    m_state.practiceMode = 1;
    m_graphs.graphCount = 1;
    m_state.hitCount = 0;
    showCount();
    m_graphs.xmin[1] = -13;
    m_graphs.xmax[1] = 13;
    Button1->hide();
    m_state.score = 0;
    setCaption(Label10, QStringLiteral("0"));
    m_state.lastX = 100;
    m_state.lastY = 100;
    Image[1]->show();
    m_graphs.coef[1] = problem(1).constant;
    Label11->hide();
}

void TForm1::scorePoint()
{
    if (m_state.practiceMode != 1 || m_state.hitCount != pointsPerProblem)
        return;
    ++m_state.score;
    setResultCaption(m_state.score == problemCount);
    Label11->show();
    setCaption(Label10, QString::number(m_state.score));
    byouga();
    if (m_state.score < problemCount)
        Button7->show();
}

void TForm1::Button7Click()
{
    const int s = m_state.score;
    Button7->hide();
    m_state.hitCount = 0;
    showCount();
    clearPlotArea();
    zahyou();
    if (s >= 1 && s < problemCount) {
        Image[s]->hide();
        Image[s + 1]->show();
        m_graphs.graphCount = 1;
        m_graphs.coef[1] = problem(s + 1).constant;
        Label11->hide();
    }
}

void TForm1::Button6Click()
{
    m_graphs.graphCount = 1;
    cls();
    m_state.practiceMode = 0;
    m_state.hitCount = 0;
    showCount();
    m_state.score = 0;
    setCaption(Label10, QStringLiteral("0"));
    Button1->show();
    Label11->hide();
    for (int number = 1; number <= problemCount; ++number)
        Image[number]->hide();
}

} // namespace zuvela
