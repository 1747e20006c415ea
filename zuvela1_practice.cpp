// SPDX-License-Identifier: GPL-3.0-or-later
// The practice course: the built-in fifteen problems, five counted points
// each, or a course a teacher wrote in a file.

#include "zuvela1.h"

#include "platform/kindtoggle.h"
#include "platform/problempicture.h"
#include "practice/problems.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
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
    // Where the built-in pictures lie, as wide as the panel lets it be.
    CoursePicture = new QLabel(Panel1);
    CoursePicture->setObjectName(QStringLiteral("CoursePicture"));
    CoursePicture->setGeometry(coursePicturePlace);
    CoursePicture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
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

void TForm1::showCourseProblem(int number)
{
    const CourseProblem &p = m_course->problems[std::size_t(number - 1)];
    m_shownCourseProblem = number;
    drawCoursePicture();
    CoursePicture->setAccessibleName(p.hasInterval ? courseQuestionText(p) + QStringLiteral(", ") +
                                                         courseIntervalText(p)
                                                   : courseQuestionText(p));
    CoursePicture->setAccessibleDescription(
        QCoreApplication::translate("Course", "練習問題 %1 の式").arg(number));
    CoursePicture->show();
    m_graphs.coef[1] = p.constant;
    m_graphs.kind[1] = p.kind;
    m_graphs.xmin[1] = p.xmin;
    m_graphs.xmax[1] = p.xmax;
    // The draw button answers a problem to read, in the constant field, which
    // comes empty and in the problem's form; a problem to plot has none, and
    // no field matters for it.
    const bool reading = p.task == ProblemTask::Read;
    Button1->setVisible(reading);
    Label12->setVisible(!reading); // "分数は小数に直して入力！" is no rule for an answer
    if (reading) {
        Edit1->clear();
        Label3->setKind(p.kind);
    }
    m_lastWrongAnswer.clear();
    takeAnswerGraphAway();
}

// The file is read first: one that cannot be used asks nothing and changes
// nothing.
void TForm1::openCourseFile(const QString &path)
{
    run([&] {
        PracticeCourse course = readCourseFile(path);
        if (courseInProgress() &&
            !m_ask(QCoreApplication::translate("Course", "練習中のコースをやめて、「%1」を開きますか？")
                       .arg(course.title)))
            return;
        setCourse(std::move(course));
        m_courseFile = QFileInfo(path).absoluteFilePath();
    });
}

bool TForm1::courseInProgress() const
{
    return m_state.practiceMode == 1 && (m_state.score > 0 || m_state.hitCount > 0);
}

void TForm1::setCourse(PracticeCourse course)
{
    if (m_state.practiceMode == 1) {
        m_courseEvents->courseEnded(CourseEnd::OtherCourse);
        Button6Click();
    }
    m_course = std::move(course);
    m_courseFile.clear();
    if (m_programTitle.isEmpty())
        m_programTitle = windowTitle();
    setWindowTitle(m_programTitle + QStringLiteral(" — ") + m_course->title);
    Panel1->setAccessibleDescription(QCoreApplication::translate("Course", "コース「%1」、%2 問")
                                         .arg(m_course->title)
                                         .arg(courseLength()));
}

// The course's record and summary begin at the problem the try starts at:
// the ones before it were never shown.
void TForm1::startCourseAt(PracticeCourse course, int number)
{
    run([&] { setCourse(std::move(course)); });
    run([&] { startCourse(number > 1 && number <= courseLength() ? number : 1); });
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

// Drawn at the screen's resolution, so the equations are sharp, for the
// problem on show only, when it comes on show; the others hold no picture.
void TForm1::showProblemPicture(int number)
{
    for (int k = 1; k <= problemCount; ++k) {
        if (k != number) {
            Image[k]->hide();
            Image[k]->clear();
        }
    }
    if (number == 0)
        return;
    Image[number]->setPixmap(problemPicture(problem(number), deviceScale()));
    Image[number]->show();
}

// Again for a screen of another resolution.
void TForm1::drawProblemPictures()
{
    for (int number = 1; number <= problemCount; ++number)
        if (!Image[number]->isHidden())
            showProblemPicture(number);
    if (m_shownCourseProblem > 0)
        drawCoursePicture();
}

// Drawn for the problem on show only, when it comes on show.
void TForm1::drawCoursePicture()
{
    // A problem to read shows its equation once it is solved.
    CourseProblem p = m_course->problems[std::size_t(m_shownCourseProblem - 1)];
    if (m_state.solved)
        p.task = ProblemTask::Plot;
    CoursePicture->setPixmap(coursePicture(p, coursePicturePlace.size(), deviceScale()));
    CoursePicture->resize(CoursePicture->pixmap().deviceIndependentSize().toSize());
}

void TForm1::Button4Click()
{
    startCourse(1);
}

void TForm1::startCourse(int first)
{
    m_courseEvents->courseStarted(m_course);
    m_courseEvents->problemShown(first);
    m_state.practiceMode = 1;
    m_graphs.graphCount = 1;
    resetCount();
    m_state.solved = false;
    m_graphs.xmin[1] = -13;
    m_graphs.xmax[1] = 13;
    Button1->hide();
    m_state.score = first - 1;
    setCaption(Label10, QString::number(m_state.score));
    m_state.lastX = 100;
    m_state.lastY = 100;
    if (m_course) {
        showCourseProblem(first);
    } else {
        showProblemPicture(first);
        m_graphs.coef[1] = problem(first).constant;
        m_graphs.kind[1] = GraphKind::Proportion; // entry 1 may hold a curve of the free exercise
    }
    Label11->hide();
    // The course starts on a clean plane: no line or point of an earlier
    // problem or exercise, and no way on before the first problem is solved.
    Button7->hide();
    clearPlotArea();
    zahyou();
    showCourseProgress();
}

// A problem scores once: points counted again after an erasure do not score
// it a second time, so the score never passes the course's length.
void TForm1::scorePoint()
{
    if (m_state.practiceMode != 1 || m_state.hitCount != coursePoints() || m_state.solved)
        return;
    scoreProblem();
}

void TForm1::scoreProblem()
{
    m_state.solved = true;
    ++m_state.score;
    m_courseEvents->problemSolved();
    setResultCaption(m_state.score == courseLength());
    Label11->show();
    setCaption(Label10, QString::number(m_state.score));
    showCourseProgress();
    byouga();
    if (m_state.score < courseLength())
        Button7->show();
}

void TForm1::Button7Click()
{
    const int s = m_state.score;
    // The next problem is worked on the plane: the focus goes there, and not
    // on to whatever follows the hidden button.
    if (Button7->hasFocus())
        setFocus(Qt::OtherFocusReason);
    Button7->hide();
    resetCount();
    if (s >= 1 && s < courseLength()) {
        m_courseEvents->problemShown(s + 1);
        m_graphs.graphCount = 1;
        m_state.solved = false;
        if (m_course) {
            showCourseProblem(s + 1);
        } else {
            showProblemPicture(s + 1);
            m_graphs.coef[1] = problem(s + 1).constant;
            m_graphs.kind[1] = GraphKind::Proportion;
        }
        Label11->hide();
    }
    // The plane of the problem now on show: a graph to read shows at once.
    clearPlotArea();
    zahyou();
    showCourseProgress();
}

void TForm1::Button6Click()
{
    if (m_state.practiceMode == 1)
        m_courseEvents->courseEnded(CourseEnd::Stopped);
    m_graphs.graphCount = 1;
    takeAnswerGraphAway();
    cls();
    m_state.practiceMode = 0;
    resetCount();
    m_state.solved = false;
    m_state.score = 0;
    setCaption(Label10, QStringLiteral("0"));
    Button1->show();
    Label12->show();
    Label11->hide();
    showProblemPicture(0);
    CoursePicture->hide();
    m_shownCourseProblem = 0;
    showCourseProgress();
}

} // namespace zuvela
