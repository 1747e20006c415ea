// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the coordinate plane on its client area and, at its left,
// the fields and buttons of the free exercise and the practice course.
// Handlers draw at once onto the window's surface; the paint event only shows it.

#include "plane/graphlist.h"
#include "plane/planedescription.h"
#include "practice/coursefile.h"
#include "record/attemptsummary.h"
#include "record/learningrecord.h"
#include "platform/imagesurface.h"
#include "platform/keyboardcursor.h"
#include "platform/keypresses.h"
#include "platform/numberfield.h"
#include "platform/planelayer.h"

#include <QColor>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <optional>

class QColorDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QTextEdit;
class QPushButton;

namespace zuvela {

struct FunctionFields;
class KindToggle;
class WindowAccessibility;

/// What the exercises remember between events; all 0 at start.
struct ExerciseState
{
    int hitCount = 0; // counted points since the last reset, shown in Label7
    int lastX = 0;    // pixel of the last accepted click, the separation test's reference
    int lastY = 0;
    std::vector<QPoint> countedPoints; // the points counted since the last reset
    int score = 0;                     // practice problems solved in this course, shown in Label10
    int practiceMode = 0;              // 1 while a practice course runs
    bool solved = false;               // the problem on show has scored; it scores once
};

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Window events, in client pixels. Virtual so that the order in which the
    // toolkit's events arrive can be watched.
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormActivate();
    virtual bool FormCanResize();
    virtual void FormResize();
    virtual void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    virtual void FormClick();
    virtual void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    virtual void FormMouseMove(Qt::KeyboardModifiers shift, int X, int Y);

    // Buttons.
    void Button1Click(); // パソコンに描かせる: store and draw the fields' function
    void Button2Click(); // 自分で描いた点を消す。
    void Button3Click(); // 終わり
    void Button4Click(); // 練習問題: start the course
    void Button5Click(); // 消す: take back the last graph
    void Button6Click(); // やめる: leave the course
    void Button7Click(); // 次の問題
    void Button8Click(); // 色の変更

    // Drawing routines.
    void zahyou(); // repaint the plane and, outside practice, the graph list
    void byouga(); // draw every stored graph
    void cls();    // clear the plot area and the count, then repaint
    void clg();    // erase the last graph and forget it

    /// Scoring of the practice course after a counted click.
    void scorePoint();
    /// The problem on show solved: the score, "正解！" or "おしまい", the way on.
    void scoreProblem();

    /// Reads the course file at `path` and makes it the course that "練習問題"
    /// starts; a running course is left first, once the student agrees when it
    /// has progress to lose. A file that cannot be used is told in the error
    /// box, and the course stays as it was.
    void openCourseFile(const QString &path);
    /// Whether a running course has something to lose: a point or a score.
    bool courseInProgress() const;
    /// Makes `course` the course that "練習問題" starts, as openCourseFile does.
    void setCourse(PracticeCourse course);
    /// Makes `course` the course and starts it at problem `number` as a
    /// student who has solved the ones before it sees it; a teacher tries a
    /// course out so.
    void startCourseAt(PracticeCourse course, int number);
    /// The loaded course, or nothing for the built-in one.
    const std::optional<PracticeCourse> &loadedCourse() const { return m_course; }
    /// The file the loaded course was read from; empty for the built-in one
    /// and for a course handed over unsaved (a teacher's try).
    const QString &loadedCourseFile() const { return m_courseFile; }
    /// Problems in the course, and counted points that solve one.
    int courseLength() const;
    int coursePoints() const;
    /// The loaded course's problem on show, 1-based; 0 when none is.
    int shownCourseProblem() const { return m_shownCourseProblem; }
    /// Whether the problem on show asks for its constant, read off the graph
    /// the plane shows, rather than for points.
    bool readingProblemOnShow() const;

    const GraphList &graphList() const { return m_graphs; }
    const ExerciseState &exercise() const { return m_state; }
    /// The window's surface, in device pixels: client pixels at scale 1.
    const QImage &canvas() const { return m_surface.image(); }
    /// Device pixels per client pixel of the surface, the screen's resolution.
    qreal deviceScale() const { return m_surface.scale(); }
    /// Makes the surface again at `scale` and repaints the plane; the window
    /// calls it when it comes onto a screen of another resolution.
    void setDeviceScale(qreal scale);
    /// The client pixel that the arrow keys move and Space or Return clicks
    /// while the plane (the window's focus proxy) has the focus.
    QPoint keyboardCursor() const { return m_keyboardCursor.position(); }

    // Seams that tests replace.
    using Beep = std::function<void()>;
    /// Returns the chosen colour, or nothing when the dialog was cancelled.
    using ColorChooser = std::function<std::optional<QColor>(const QColor &initial)>;
    void setBeep(Beep beep) { m_beep = std::move(beep); }
    void setColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }
    /// Asks the student a yes-or-no question; true for yes.
    using Question = std::function<bool(const QString &question)>;
    void setQuestion(Question ask) { m_ask = std::move(ask); }
    /// Where the course's events are reported; the learning record unless
    /// replaced. Never null.
    void setCourseEvents(std::shared_ptr<CourseEvents> events) { m_courseEvents = std::move(events); }
    /// Shows the student's summary when the course is over; the summary dialog
    /// unless replaced.
    using SummaryBox = std::function<void(const CourseSummary &summary)>;
    void setSummaryBox(SummaryBox box) { m_showSummary = std::move(box); }
    /// Closes what earlier programs left of the learning record and hands in
    /// what they did not; the program asks for it once the window is up.
    void mendLearningRecord();

    QLabel *Label1, *Label2, *Label4, *Label5, *Label6, *Label7, *Label8;
    KindToggle *Label3; // the "x" of the free exercise, and its switch to y = a/x
    QLabel *Label9, *Label10, *Label11, *Label12;
    NumberField *Edit1, *Edit4, *Edit5;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6, *Button7, *Button8;
    QTextEdit *Memo1, *Memo2;
    QFrame *Panel1;
    std::array<QLabel *, 16> Image{};     // Image[1] to Image[15], the problem pictures
    QColorDialog *ColorDialog1 = nullptr; // made at its first use, by colorDialog()
    QLabel *CoursePicture = nullptr;      // the problem of a loaded course
    // During a course: its title, "3 / 7" and "あと 3 点" on the practice panel.
    QLabel *CourseTitle = nullptr, *CoursePosition = nullptr, *CoursePoints = nullptr;
    /// Where a loaded course's picture may lie on the panel: where the built-in
    /// ones lie, as wide as the panel lets it be, above the result label.
    static constexpr QRect coursePicturePlace{16, 120, 157, 86};

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    /// What the window shows where no control lies: the surface and, while
    /// the plane has the focus, its frame and the keyboard cursor.
    void paintBackdrop(QPainter &painter) const;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    QColorDialog *colorDialog();
    void createPracticePanel();
    /// Shows "正解！", or "おしまい" when the course is finished, in Label11.
    void setResultCaption(bool finished);
    /// Starts the course at problem `first`, those before it counted as solved.
    void startCourse(int first);
    void createCourseProgress();
    /// Shows where the student stands in a running course; hides it otherwise.
    void showCourseProgress();
    /// A word on the last answer in the row of the points still needed.
    void showCourseHint(const QString &hint);
    void createProblemPictures();
    void drawProblemPictures();
    /// Shows the picture of built-in problem `number` alone (none for 0).
    void showProblemPicture(int number);
    /// Shows problem `number` of the loaded course and puts it in graph entry 1.
    void showCourseProblem(int number);
    /// The constant field's answer to the problem to read: right, it scores;
    /// wrong, its own graph is drawn over the problem's, and why is told.
    void answerReadProblem();
    void connectReadingAnswer();
    /// Graph entry 2 back as the free exercise left it, once a wrong
    /// answer's graph no longer needs it.
    void takeAnswerGraphAway();
    void drawCoursePicture();
    void connectButtons();
    /// Runs one handler and puts what it drew on the screen; an error it
    /// raises ends it and is then shown in the error box.
    void run(const std::function<void()> &handler);
    FunctionFields readFields() const;
    void showCount();
    void resetCount(); // no point counted, none to be apart from
    void clearPlotArea();
    void moveKeyboardCursor(QPoint to);
    /// Beeps with a visible sign; `at` is the clicked pixel when a click
    /// beeped, and `miss` how it missed; `why`, when given, is what the sign
    /// and the voice tell instead.
    void signalBeep(std::optional<QPoint> at = std::nullopt, Miss miss = Miss::OffTheLine,
                    const QString &why = {});

    ImageSurface m_surface;
    PlaneLayer m_planeLayer;
    GraphList m_graphs;
    ExerciseState m_state;
    KeyboardCursor m_keyboardCursor;
    KeyPresses m_keyPresses; // Return, Enter and Space held down press once
    Beep m_beep;
    ColorChooser m_chooseColor;
    Question m_ask;
    std::shared_ptr<CourseEvents> m_courseEvents;
    std::shared_ptr<LearningRecord> m_record;
    SummaryBox m_showSummary;
    QColor m_dialogColor = Qt::black; // the colour the dialog last returned
    WindowAccessibility *m_accessibility = nullptr;
    std::optional<PracticeCourse> m_course; // nothing: the built-in fifteen problems
    QString m_courseFile;                   // where m_course was read from; empty: not a file
    int m_shownCourseProblem = 0;
    QString m_programTitle;         // the window's title before a course named itself in it
    QString m_lastWrongAnswer;      // the answer last judged wrong, not counted twice when sent again
    std::optional<GraphList::Entry> m_entryUnderAnswer; // graph entry 2 while a wrong answer's graph holds it
};

/// Sets a label's text; labels size themselves to their text.
void setCaption(QLabel *label, const QString &text);

} // namespace zuvela
