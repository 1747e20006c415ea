// The practice course: the built-in fifteen problems, five counted points
// each, or a course a teacher wrote in a file.

#include "zuvela1.h"

#include "platform/problempicture.h"
#include "practice/problems.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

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
    // Where the built-in pictures lie, as wide as the panel lets it be.
    CoursePicture = new QLabel(Panel1);
    CoursePicture->setObjectName(QStringLiteral("CoursePicture"));
    CoursePicture->setGeometry(coursePicturePlace);
    CoursePicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CoursePicture->setTextFormat(Qt::RichText);
    // Black type on white, as the built-in pictures are.
    QPalette paper = CoursePicture->palette();
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    CoursePicture->setPalette(paper);
    CoursePicture->setAutoFillBackground(true);
    CoursePicture->setContentsMargins(4, 2, 4, 2);
    CoursePicture->hide();
    m_shownCourseProblem = 0;
}

int TForm1::courseLength() const
{
    return m_course ? int(m_course->problems.size()) : problemCount;
}

int TForm1::coursePoints() const
{
    return m_course ? m_course->points : pointsPerProblem;
}

namespace {

// The equation in the pictures' type: bold serif, italic letters; the interval
// under it in the textbook's form, two thirds the size. `breakable` lets a
// long number break anywhere, the last resort of a picture that must fit.
QString coursePictureText(const CourseProblem &p, int pixelSize, bool breakable)
{
    const QString italicX = QStringLiteral("<i>x</i>");
    auto minusSigns = [breakable](QString text) {
        text.replace(QLatin1Char('-'), QChar(0x2212));
        if (breakable)
            text.replace(QRegularExpression(QStringLiteral("([0-9./])(?=[0-9./])")),
                         QStringLiteral("\\1") + QChar(0x200B));
        return text;
    };
    QString equation = minusSigns(courseEquationText(p).toHtmlEscaped());
    equation.replace(QStringLiteral("y ="), QStringLiteral("<i>y</i> ="));
    equation.replace(QRegularExpression(QStringLiteral("x$")), italicX);
    const QString line = QStringLiteral("<div style=\"font-family:'Liberation Serif'; font-weight:bold; "
                                        "font-size:%1px\">%2</div>");
    QString html = line.arg(pixelSize).arg(equation);
    if (p.hasInterval) {
        QString interval = minusSigns(courseIntervalText(p).toHtmlEscaped());
        interval.replace(QStringLiteral(" x "), QStringLiteral(" ") + italicX + QStringLiteral(" "));
        html += line.arg(std::max(11, pixelSize * 2 / 3)).arg(interval);
    }
    return html;
}

} // namespace

// The largest type in which the picture fits its place; past the smallest,
// long numbers break onto further lines rather than be cut off.
void TForm1::fitCoursePicture(const CourseProblem &p)
{
    const QSize place = coursePicturePlace.size();
    CoursePicture->setWordWrap(false);
    for (int pixelSize : {24, 21, 18, 15, 13}) {
        CoursePicture->setText(coursePictureText(p, pixelSize, false));
        const QSize needed = CoursePicture->sizeHint();
        if (needed.width() <= place.width() && needed.height() <= place.height()) {
            CoursePicture->resize(needed);
            return;
        }
    }
    CoursePicture->setWordWrap(true);
    CoursePicture->setText(coursePictureText(p, 13, true));
    CoursePicture->resize(place.width(), CoursePicture->heightForWidth(place.width()));
}

void TForm1::showCourseProblem(int number)
{
    const CourseProblem &p = m_course->problems[std::size_t(number - 1)];
    fitCoursePicture(p);
    CoursePicture->setAccessibleName(p.hasInterval ? courseEquationText(p) + QStringLiteral(", ") +
                                                         courseIntervalText(p)
                                                   : courseEquationText(p));
    CoursePicture->setAccessibleDescription(
        QCoreApplication::translate("Course", "練習問題 %1 の式").arg(number));
    CoursePicture->show();
    m_shownCourseProblem = number;
    m_graphs.coef[1] = p.constant;
    m_graphs.xmin[1] = p.xmin;
    m_graphs.xmax[1] = p.xmax;
}

void TForm1::openCourseFile(const QString &path)
{
    run([&] { setCourse(readCourseFile(path)); });
}

void TForm1::setCourse(PracticeCourse course)
{
    if (m_state.practiceMode == 1)
        Button6Click();
    m_course = std::move(course);
    if (m_programTitle.isEmpty())
        m_programTitle = windowTitle();
    setWindowTitle(m_programTitle + QStringLiteral(" — ") + m_course->title);
    Panel1->setAccessibleDescription(
        QCoreApplication::translate("Course", "コース「%1」、%2 問").arg(m_course->title).arg(courseLength()));
}

// A course file dropped onto the window opens as from the command line.
void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    openCourseFile(urls.front().toLocalFile());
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
    if (m_course) {
        showCourseProblem(1);
    } else {
        Image[1]->show();
        m_graphs.coef[1] = problem(1).constant;
    }
    Label11->hide();
}

void TForm1::scorePoint()
{
    if (m_state.practiceMode != 1 || m_state.hitCount != coursePoints())
        return;
    ++m_state.score;
    setCaption(Label11,
               m_state.score == courseLength() ? QStringLiteral("おしまい") : QStringLiteral("正解！"));
    Label11->show();
    setCaption(Label10, QString::number(m_state.score));
    byouga();
    if (m_state.score < courseLength())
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
    if (s >= 1 && s < courseLength()) {
        m_graphs.graphCount = 1;
        if (m_course) {
            showCourseProblem(s + 1);
        } else {
            Image[s]->hide();
            Image[s + 1]->show();
            m_graphs.coef[1] = problem(s + 1).constant;
        }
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
    CoursePicture->hide();
    m_shownCourseProblem = 0;
}

} // namespace zuvela
