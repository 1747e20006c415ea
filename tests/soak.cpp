// SPDX-License-Identifier: GPL-3.0-or-later
// The soak: a seeded stream of random user actions against the main window,
// with the design's invariants checked after every one.
//   zuvela_tests soak [EVENTS [SEED]]     (default 20000 events and a seed from the clock)
// The same count and seed replay the same run exactly. The window runs
// offscreen with its seams replaced, so no modal dialog ever opens.

#include "numbers/apperror.h"
#include "numbers/fieldreading.h"
#include "numbers/textnumber.h"
#include "plane/geometry.h"
#include "plane/pointcheck.h"
#include "platform/application.h"
#include "platform/kindtoggle.h"
#include "practice/coursefile.h"
#include "practice/problems.h"
#include "testprogram.h"
#include "testsystem.h"
#include "zuvela1.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>

namespace soak {

using namespace zuvela;

namespace {

/// What a command is expected to end with: the error box, a beep, or neither.
struct Expected
{
    int errors = 0;
    int beeps = 0;
    QString errorText; // the message the box must show, when one is expected
};

class Soak
{
public:
    explicit Soak(std::uint64_t seed) : m_random(seed)
    {
        auto *app = qobject_cast<Application *>(QCoreApplication::instance());
        app->setQuitOnLastWindowClosed(false);
        app->setErrorBox([this](const QString &message) {
            ++m_errorsShown;
            m_lastError = message;
        });
        m_form.setBeep([this] { ++m_beeps; });
        m_form.setSummaryBox([this](const CourseSummary &) { ++m_summaries; });
        m_form.setColorChooser([this](const QColor &) {
            ++m_dialogsAsked;
            return m_colorAnswer;
        });
        m_form.setQuestion([this](const QString &) {
            ++m_questionsAsked;
            return m_leaveAnswer;
        });
        m_form.show();
        if (!QTest::qWaitForWindowExposed(&m_form))
            std::fprintf(stderr, "the main window was not exposed\n");
        writeCourseFiles();
    }

    /// Runs one random action and checks the invariants; false when one broke.
    bool step()
    {
        m_description.clear();
        m_expected = {};
        m_broken.clear();
        const int errorsBefore = m_errorsShown, beepsBefore = m_beeps, summariesBefore = m_summaries;
        const bool overBefore = courseOver();
        m_lastError.clear();

        if (m_courseSteps > 0 && chance(0.95))
            courseStep();
        else
            randomAction();
        QCoreApplication::processEvents();

        if (m_errorsShown - errorsBefore != m_expected.errors)
            fail(QStringLiteral("%1 error boxes, expected %2 (%3)")
                     .arg(m_errorsShown - errorsBefore)
                     .arg(m_expected.errors)
                     .arg(m_lastError));
        else if (m_expected.errors && m_lastError != m_expected.errorText)
            fail(QStringLiteral("error box showed \"%1\", expected \"%2\"")
                     .arg(m_lastError, m_expected.errorText));
        if (m_errorsShown > errorsBefore)
            ++m_errorsByKind[kindOf(m_lastError)];
        if (m_beeps - beepsBefore != m_expected.beeps)
            fail(QStringLiteral("%1 beeps, expected %2").arg(m_beeps - beepsBefore).arg(m_expected.beeps));
        // The summary comes once, when the course's last problem is solved.
        const int summariesExpected = !overBefore && courseOver() && !m_attemptOver ? 1 : 0;
        if (m_summaries - summariesBefore != summariesExpected)
            fail(QStringLiteral("%1 summaries, expected %2")
                     .arg(m_summaries - summariesBefore)
                     .arg(summariesExpected));
        checkInvariants();
        return m_broken.isEmpty();
    }

    bool courseOver() const
    {
        return m_form.exercise().practiceMode == 1 && m_form.exercise().score == m_form.courseLength();
    }

    const QString &description() const { return m_description; }
    /// The fields and the exercise state, to read a failure by.
    QString stateText() const
    {
        const ExerciseState &s = m_form.exercise();
        return QStringLiteral(
                   "fields \"%1\" \"%2\" \"%3\", graphCount %4, hitCount %5, last (%6, %7), score %8, "
                   "practiceMode %9")
            .arg(m_form.Edit1->text(), m_form.Edit4->text(), m_form.Edit5->text())
            .arg(m_form.graphList().graphCount)
            .arg(s.hitCount)
            .arg(s.lastX)
            .arg(s.lastY)
            .arg(s.score)
            .arg(s.practiceMode);
    }
    const QStringList &broken() const { return m_broken; }
    const std::map<QString, int> &errorsByKind() const { return m_errorsByKind; }
    int coursesFinished() const { return m_coursesFinished; }
    int acceptedClicks() const { return m_acceptedClicks; }

private:
    // ---- Random choices.

    bool chance(double p) { return std::bernoulli_distribution(p)(m_random); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    template <typename T>
    const T &pick(std::initializer_list<T> items)
    {
        return items.begin()[between(0, int(items.size()) - 1)];
    }

    void note(const QString &what)
    {
        if (!m_description.isEmpty())
            m_description += QStringLiteral("; ");
        m_description += what;
    }
    void fail(const QString &what) { m_broken << what; }

    QPoint randomPoint()
    {
        switch (between(0, 5)) {
        case 0:
        case 1: // on the plane
            return {between(plotLeft - 5, plotRight + 5), between(plotTop - 5, plotBottom + 5)};
        case 2: // anywhere in the window
            return {between(0, m_form.width() - 1), between(0, m_form.height() - 1)};
        case 3: { // over a control
            const QList<QWidget *> controls = m_form.findChildren<QWidget *>();
            const QWidget *c = controls[between(0, int(controls.size()) - 1)];
            const QRect r(c->mapTo(&m_form, QPoint(0, 0)), c->size());
            return {between(r.left(), r.right()), between(r.top(), r.bottom())};
        }
        case 4: // just outside the window
            return {between(-20, m_form.width() + 20), between(-20, m_form.height() + 20)};
        default: // far away, as far as the X server reports pointer positions (16 bits)
            return {between(-32768, 32767), between(-32768, 32767)};
        }
    }

    QString randomText()
    {
        static const QStringList fixed = {
            QString(),
            QStringLiteral("-"),
            QStringLiteral("2"),
            QStringLiteral("-1"),
            QStringLiteral("0.5"),
            QStringLiteral("0.125"),
            QStringLiteral("13"),
            QStringLiteral("-13"),
            QStringLiteral("0"),
            QStringLiteral("1e308"),
            QStringLiteral("1.8e308"),
            QStringLiteral("-1e309"),
            QStringLiteral("1e-320"),
            QStringLiteral("4e-324"),
            QStringLiteral("1e-5000"),
            QStringLiteral("123456789012345678901234567890"),
            QStringLiteral("2.5E3"),
            QStringLiteral("1e+2"),
            QStringLiteral(" 3e-1 "),
            QStringLiteral("1e18"),
            QStringLiteral("-4.7e17"),
            QStringLiteral("abc"),
            QStringLiteral("1..2"),
            QStringLiteral("e5"),
            QStringLiteral("--1"),
            QStringLiteral(" "),
            QStringLiteral("0x10"),
            QStringLiteral("1e"),
            QStringLiteral("２"),
            QStringLiteral("－１"),
            QStringLiteral("１．５"),
            QStringLiteral("１３"),
            QStringLiteral("－１３"),
            QStringLiteral("１a"),
            QStringLiteral("０．２５"),
            QStringLiteral("'"),
        };
        switch (between(0, 3)) {
        case 0:
            return fixed[between(0, int(fixed.size()) - 1)];
        case 1: // a line the plane shows
            return QString::number(between(-40, 40) / 8.0);
        case 2: // an interval end within the plane
            return QString::number(between(-140, 140) / 10.0);
        default: { // a jumble of what numbers are made of
            static const QString pieces = QStringLiteral("0123456789.-+eE ２－．ｅ,");
            QString text;
            for (int n = between(1, 12); n > 0; --n)
                text += pieces[between(0, int(pieces.size()) - 1)];
            return text;
        }
        }
    }

    // ---- Sending events the way the toolkit routes them.

    /// The widget a real pointer event at a client pixel goes to.
    QWidget *widgetAt(QPoint at)
    {
        QWidget *child = m_form.childAt(at);
        return child ? child : &m_form;
    }

    void sendMouse(QEvent::Type type, QWidget *target, QPoint at, Qt::MouseButton button,
                   Qt::MouseButtons held)
    {
        const QPoint local = target == &m_form ? at : target->mapFrom(&m_form, at);
        QMouseEvent event(type, local, m_form.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
        if (target == &m_form && type == QEvent::MouseMove)
            m_lastMove = at;
        if (held != Qt::NoButton)
            m_heldAt = at;
    }

    void press()
    {
        const QPoint at = randomPoint();
        m_held = pick({Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
        m_grab = widgetAt(at);
        note(QStringLiteral("press %1 at (%2, %3) on %4")
                 .arg(m_held)
                 .arg(at.x())
                 .arg(at.y())
                 .arg(m_grab->objectName()));
        sendMouse(QEvent::MouseButtonPress, m_grab, at, m_held, m_held);
    }

    /// The release goes to the widget that took the press; on the window it runs the point check.
    void release(QPoint at)
    {
        // Qt never moves the pointer and lets a button go in one event: it
        // delivers the move first, and a push button follows the pointer in
        // and out while held.
        if (at != m_heldAt) {
            note(QStringLiteral("drag to (%1, %2)").arg(at.x()).arg(at.y()));
            sendMouse(QEvent::MouseMove, m_grab, at, Qt::NoButton, m_held);
        }
        note(QStringLiteral("release %1 at (%2, %3)").arg(m_held).arg(at.x()).arg(at.y()));
        QWidget *target = m_grab;
        const Qt::MouseButton button = m_held;
        m_held = Qt::NoButton;
        m_grab = nullptr;
        const auto send = [&] { sendMouse(QEvent::MouseButtonRelease, target, at, button, Qt::NoButton); };
        if (target != &m_form) {
            // A left button let go over the button it pressed runs its command.
            auto *pushButton = qobject_cast<QPushButton *>(target);
            if (pushButton && button == Qt::LeftButton &&
                pushButton->rect().contains(pushButton->mapFrom(&m_form, at)))
                runButton(pushButton, send);
            else
                send();
            return;
        }
        const std::optional<bool> counted = predictPointCheck(at);
        const ExerciseState before = m_form.exercise();
        send();
        if (!counted)
            return;
        ++m_acceptedClicks;
        const ExerciseState &after = m_form.exercise();
        if (after.hitCount != before.hitCount + (*counted ? 1 : 0))
            fail(QStringLiteral("an accepted click left the count at %1 from %2")
                     .arg(after.hitCount)
                     .arg(before.hitCount));
        if (after.lastX != at.x() || after.lastY != at.y())
            fail(QStringLiteral("an accepted click was not remembered"));
        if (!redNear(at))
            fail(QStringLiteral("an accepted click shows no red point"));
    }

    /// What the point check must do with a release on the window at `at`:
    /// nothing when it ends in an error or a beep (both set as expected), else
    /// whether the accepted click counts.
    std::optional<bool> predictPointCheck(QPoint at)
    {
        const GraphList &graphs = m_form.graphList();
        const ExerciseState &state = m_form.exercise();
        try {
            // During the course the fields are not read.
            const FunctionFields f = state.practiceMode == 1
                                         ? FunctionFields{graphs.coef[1], graphs.xmin[1], graphs.xmax[1]}
                                         : readFields();
            const Graph graph = checkedGraph(f.a);
            // y = a/x has no point at x = 0, whatever the interval.
            if ((graph.kind == GraphKind::Inverse && at.x() == originColumn) ||
                !isOnGraph(at.x(), at.y(), graph, f.xmin, f.xmax)) {
                m_expected.beeps = 1;
                return std::nullopt;
            }
        } catch (const AppError &error) {
            m_expected = {1, 0, errorBoxMessage(error.text())};
            return std::nullopt;
        }
        return isNewPoint(at.x(), at.y(), state.lastX, state.lastY) &&
               isNewPoint(at.x(), at.y(), state.countedPoints);
    }

    /// The graph the point check uses for the constant `a`: the course's
    /// problem, or the kind the free exercise's switch shows.
    Graph checkedGraph(double a) const
    {
        const bool practice = m_form.exercise().practiceMode == 1;
        return {practice ? m_form.graphList().kind[1] : m_form.Label3->kind(), a};
    }

    FunctionFields readFields() const
    {
        return readFunctionFields(m_form.Edit1->text(), m_form.Edit4->text(), m_form.Edit5->text(),
                                  localeDecimalSeparator());
    }

    bool redNear(QPoint at) const
    {
        const QImage &canvas = m_form.canvas();
        for (int y = at.y() - 3; y <= at.y() + 3; ++y) {
            for (int x = at.x() - 3; x <= at.x() + 3; ++x) {
                if (!canvas.rect().contains(x, y))
                    return true; // a mark at the edge may lie outside; nothing to see
                if ((canvas.pixel(x, y) & 0xffffff) == 0xff0000)
                    return true;
            }
        }
        return false;
    }

    void click(QPoint at)
    {
        m_held = Qt::LeftButton;
        m_grab = widgetAt(at);
        note(QStringLiteral("click at (%1, %2) on %3").arg(at.x()).arg(at.y()).arg(m_grab->objectName()));
        sendMouse(QEvent::MouseButtonPress, m_grab, at, Qt::LeftButton, Qt::LeftButton);
        release(at);
    }

    /// A click aimed at the line the point check uses, a few rows off at most.
    void aimedClick()
    {
        const GraphList &graphs = m_form.graphList();
        FunctionFields f{};
        if (m_form.exercise().practiceMode == 1) {
            f = {graphs.coef[1], graphs.xmin[1], graphs.xmax[1]};
        } else {
            try {
                f = readFields();
            } catch (const AppError &) {
                click(randomPoint());
                return;
            }
        }
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int x = between(plotLeft + 1, plotRight - 1);
            if (!columnInInterval(x, f.xmin, f.xmax))
                continue;
            std::int64_t row = 0;
            try {
                const std::optional<std::int64_t> graphRow = rowAt(checkedGraph(f.a), x);
                if (!graphRow)
                    continue;
                row = *graphRow;
            } catch (const AppError &) {
                continue;
            }
            if (row <= plotTop || row >= plotBottom)
                continue;
            click({x, int(row) + between(-4, 4)});
            return;
        }
        click(randomPoint());
    }

    /// A click on the "x" after the constant: y = a x and y = a/x in turn.
    void toggleKind()
    {
        const GraphKind before = m_form.Label3->kind();
        const QRect r(m_form.Label3->mapTo(&m_form, QPoint(0, 0)), m_form.Label3->size());
        click(r.center());
        if (m_form.Label3->kind() == before)
            fail(QStringLiteral("a click on the kind switch left it as it was"));
    }

    void clickButton(QPushButton *button)
    {
        const QRect r(button->mapTo(&m_form, QPoint(0, 0)), button->size());
        const QPoint at(between(r.left() + 2, r.right() - 2), between(r.top() + 2, r.bottom() - 2));
        if (widgetAt(at) != button) { // hidden, or covered: the click lands on what is there
            click(at);
            return;
        }
        note(QStringLiteral("button %1").arg(button->objectName()));
        m_held = Qt::LeftButton;
        m_grab = button;
        sendMouse(QEvent::MouseButtonPress, button, at, Qt::LeftButton, Qt::LeftButton);
        release(at);
    }

    /// A button's command run by `send`, with what it must do.
    void runButton(QPushButton *button, const std::function<void()> &send)
    {
        const GraphList &graphs = m_form.graphList();
        const int graphsBefore = graphs.graphCount;
        std::optional<FunctionFields> stored;
        const GraphKind chosenKind = m_form.Label3->kind();
        if (button == m_form.Button1) {
            try {
                stored = readFields();
                if (graphs.isFull()) {
                    stored.reset();
                    m_expected.beeps = 1;
                }
            } catch (const AppError &error) {
                m_expected = {1, 0, errorBoxMessage(error.text())};
            }
        }
        const int askedBefore = m_dialogsAsked;
        if (button == m_form.Button8) {
            m_colorAnswer.reset();
            if (chance(0.7))
                m_colorAnswer = QColor::fromRgb(between(0, 255), between(0, 255), between(0, 255));
        }
        const int slot = std::max(graphsBefore, 1);
        // 終わり during an unfinished course asks first; the student may say no.
        const ExerciseState &state = m_form.exercise();
        const bool owariAsks =
            button == m_form.Button3 && state.practiceMode == 1 && state.score < m_form.courseLength();
        const int questionsBefore = m_questionsAsked;
        if (button == m_form.Button3)
            m_leaveAnswer = chance(0.7);

        send();

        if (button == m_form.Button1 && stored) {
            if (graphs.graphCount != graphsBefore + 1)
                fail(QStringLiteral("a drawn graph was not stored"));
            else if (graphs.coef[graphs.graphCount] != stored->a ||
                     graphs.xmin[graphs.graphCount] != stored->xmin ||
                     graphs.xmax[graphs.graphCount] != stored->xmax ||
                     graphs.kind[graphs.graphCount] != chosenKind)
                fail(QStringLiteral("a stored graph differs from the fields"));
        }
        if (button == m_form.Button8) {
            if (m_dialogsAsked != askedBefore + 1)
                fail(QStringLiteral("the colour command did not ask for a colour exactly once"));
            if (m_colorAnswer && graphs.color[slot] !=
                                     rgb(m_colorAnswer->red(), m_colorAnswer->green(), m_colorAnswer->blue()))
                fail(QStringLiteral("the chosen colour was not stored"));
        }
        if (button == m_form.Button3) {
            if (m_questionsAsked != questionsBefore + (owariAsks ? 1 : 0))
                fail(QStringLiteral("終わり asked %1 questions").arg(m_questionsAsked - questionsBefore));
            const bool ends = !owariAsks || m_leaveAnswer;
            if (m_form.isVisible() == ends)
                fail(ends ? QStringLiteral("終わり left the window open")
                          : QStringLiteral("終わり closed the window though the student said no"));
            m_form.show(); // the next user starts it again; the state carries on
            // The record took the course as ended with the window: its attempt,
            // and so its summary, is over until 練習問題 starts another.
            if (ends && m_form.exercise().practiceMode == 1)
                m_attemptOver = true;
        }
        if (button == m_form.Button4)
            m_attemptOver = false;
    }

    /// Key presses that bring each character, as an input method does for
    /// characters no key has (QTest's own key clicks know only ASCII).
    static void typeKeys(QWidget *target, const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }

    void typeInto(QLineEdit *field)
    {
        const QString text = randomText();
        note(QStringLiteral("type \"%1\" into %2").arg(text, field->objectName()));
        if (chance(0.5)) {
            field->selectAll();
            typeKeys(field, text);
            if (text.isEmpty())
                QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            field->setText(text);
        }
        if (field->text() != text)
            fail(QStringLiteral("the field holds \"%1\"").arg(field->text()));
    }

    void paste()
    {
        QWidget *target =
            pick<QWidget *>({m_form.Memo1, m_form.Memo2, m_form.Edit1, m_form.Edit4, m_form.Edit5});
        auto *data = new QMimeData;
        switch (between(0, 2)) {
        case 0:
            data->setText(randomText());
            break;
        case 1: {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            data->setImageData(image);
            break;
        }
        default:
            break; // nothing to paste
        }
        QGuiApplication::clipboard()->setMimeData(data);
        const bool withShiftInsert = chance(0.5);
        note(QStringLiteral("paste %1 into %2")
                 .arg(withShiftInsert ? "Shift+Insert" : "Ctrl+V", target->objectName()));
        if (withShiftInsert)
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
        else
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    }

    void randomAction()
    {
        if (m_held != Qt::NoButton) { // a button is down: move with it or let it go
            const QPoint at = randomPoint();
            if (chance(0.3)) {
                note(QStringLiteral("drag to (%1, %2)").arg(at.x()).arg(at.y()));
                sendMouse(QEvent::MouseMove, m_grab, at, Qt::NoButton, m_held);
            } else {
                release(at);
            }
            return;
        }
        const int action = between(0, 99);
        if (action < 25) {
            const QPoint at = randomPoint();
            note(QStringLiteral("move to (%1, %2)").arg(at.x()).arg(at.y()));
            sendMouse(QEvent::MouseMove, widgetAt(at), at, Qt::NoButton, Qt::NoButton);
        } else if (action < 40) {
            press();
        } else if (action < 55) {
            aimedClick();
        } else if (action < 70) {
            typeInto(pick({m_form.Edit1, m_form.Edit4, m_form.Edit5}));
        } else if (action < 95) {
            QPushButton *button =
                pick({m_form.Button1, m_form.Button1, m_form.Button1, m_form.Button2, m_form.Button3,
                      m_form.Button4, m_form.Button5, m_form.Button6, m_form.Button7, m_form.Button8});
            clickButton(button);
        } else if (action < 98) {
            if (chance(0.3))
                toggleKind();
            else
                paste();
        } else if (chance(0.2)) {
            openCourse();
        } else if (chance(0.1)) {
            note(QStringLiteral("run the course"));
            m_courseSteps = 2000;
        } else {
            aimedClick();
        }
    }

    /// One step of working through the course: start it, solve each problem
    /// with aimed clicks, go on, and after "おしまい" leave it.
    void courseStep()
    {
        --m_courseSteps;
        if (m_held != Qt::NoButton)
            return randomAction();
        if (m_form.exercise().practiceMode != 1)
            return clickButton(m_form.Button4);
        if (m_form.Label11->isVisible() && m_form.Label11->text() == QStringLiteral("おしまい")) {
            ++m_coursesFinished;
            m_courseSteps = 0;
            return clickButton(m_form.Button6);
        }
        if (m_form.Button7->isVisible())
            return clickButton(m_form.Button7);
        aimedClick();
    }

    /// Course files a teacher might give: good ones, with intervals and a
    /// course of their own length, and bad ones of every kind.
    void writeCourseFiles()
    {
        const std::pair<const char *, QByteArray> files[] = {
            {"intervals.zuvela", "title = \"変域\"\npoints = 2\n[[problem]]\na = -2\nxmin = -6\nxmax = 6\n"
                                 "[[problem]]\na = \"１／２\"\nxmin = 0\nxmax = 12\n[[problem]]\na = 0.75\n"},
            {"short.zuvela", "points = 1\n[[problem]]\na = \"-13/12\"\nxmin = \"-1/2\"\nxmax = 9\n"},
            {"bad value.zuvela", "[[problem]]\na = 1\n[[problem]]\na = \"two\"\n"},
            {"not toml.zuvela", "[[problem]\na = 1\n"},
            {"large.zuvela", QByteArray("[[problem]]\na = 1\n").leftJustified(maxCourseFileBytes + 1, '#')},
        };
        for (const auto &[name, text] : files) {
            QFile file(m_courseDir.filePath(QString::fromUtf8(name)));
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
                std::fprintf(stderr, "cannot write %s\n", name);
            m_courseFiles << file.fileName();
        }
        m_courseFiles << m_courseDir.filePath(QStringLiteral("missing.zuvela"));
    }

    /// Opens a course file as a drop or the command line does: a good one
    /// becomes the course and leaves a running one; a bad one is told and
    /// changes nothing.
    void openCourse()
    {
        const QString path = m_courseFiles[qsizetype(between(0, int(m_courseFiles.size()) - 1))];
        note(QStringLiteral("open %1").arg(QFileInfo(path).fileName()));
        std::optional<PracticeCourse> expected;
        try {
            expected = readCourseFile(path);
        } catch (const AppError &error) {
            m_expected.errors = 1;
            m_expected.errorText = errorBoxMessage(error.text());
        }
        const std::optional<PracticeCourse> before = m_form.loadedCourse();
        const int modeBefore = m_form.exercise().practiceMode;
        // A course with progress is left only when the student agrees.
        const bool asks = expected && m_form.courseInProgress();
        m_leaveAnswer = chance(0.5);
        if (asks && !m_leaveAnswer)
            expected.reset();
        const int questionsBefore = m_questionsAsked;
        m_form.openCourseFile(path);
        if (m_questionsAsked != questionsBefore + (asks ? 1 : 0))
            fail(QStringLiteral("opening %1 asked %2 questions")
                     .arg(path)
                     .arg(m_questionsAsked - questionsBefore));
        const std::optional<PracticeCourse> &after = m_form.loadedCourse();
        const auto same = [](const std::optional<PracticeCourse> &a, const std::optional<PracticeCourse> &b) {
            return a.has_value() == b.has_value() && (!a || (a->title == b->title && a->points == b->points &&
                                                             a->problems.size() == b->problems.size()));
        };
        if (!same(after, expected ? expected : before))
            fail(QStringLiteral("the course after opening %1 is not the one expected").arg(path));
        if (expected && m_form.exercise().practiceMode != 0)
            fail(QStringLiteral("a course opened while one runs did not leave it"));
        if (!expected && m_form.exercise().practiceMode != modeBefore)
            fail(
                QStringLiteral("a bad course file, or one the student declined, changed the running course"));
        if (expected)
            m_courseSteps = 0;
    }

    // ---- The invariants.

    void checkInvariants()
    {
        const ExerciseState &state = m_form.exercise();
        const GraphList &graphs = m_form.graphList();
        if (graphs.graphCount < 0 || graphs.graphCount > graphCapacity)
            fail(QStringLiteral("graphCount %1").arg(graphs.graphCount));
        // The count shows nothing until the first time it is set.
        const QString count = m_form.Label7->text();
        if (count != QString::number(state.hitCount) && !(count.isEmpty() && state.hitCount == 0))
            fail(QStringLiteral("the count shows %1, hitCount is %2")
                     .arg(m_form.Label7->text())
                     .arg(state.hitCount));
        if (m_form.Label10->text() != QString::number(state.score))
            fail(QStringLiteral("the score shows %1, score is %2")
                     .arg(m_form.Label10->text())
                     .arg(state.score));
        if (QApplication::activeModalWidget())
            fail(QStringLiteral("a modal dialog opened"));
        if (!m_form.isVisible())
            fail(QStringLiteral("the window is not shown"));

        const bool label11 = m_form.Label11->isVisibleTo(&m_form);
        if (state.practiceMode == 0) {
            if (state.score != 0)
                fail(QStringLiteral("a score of %1 outside the course").arg(state.score));
            if (!m_form.Button1->isVisibleTo(&m_form))
                fail(QStringLiteral("the drawing command is hidden outside the course"));
            if (label11)
                fail(QStringLiteral("a verdict shows outside the course"));
            for (int k = 1; k <= problemCount; ++k) {
                if (m_form.Image[k]->isVisibleTo(&m_form))
                    fail(QStringLiteral("picture %1 shows outside the course").arg(k));
            }
            if (m_form.CoursePicture->isVisibleTo(&m_form))
                fail(QStringLiteral("a course's picture shows outside the course"));
        } else if (state.practiceMode == 1 && m_form.loadedCourse()) {
            const PracticeCourse &course = *m_form.loadedCourse();
            const int k = m_form.shownCourseProblem();
            if (m_form.Button1->isVisibleTo(&m_form))
                fail(QStringLiteral("the drawing command shows during the course"));
            if (k < 1 || k > int(course.problems.size()) || !m_form.CoursePicture->isVisibleTo(&m_form))
                fail(QStringLiteral("the course's problem %1 does not show").arg(k));
            else if (const CourseProblem &p = course.problems[std::size_t(k - 1)];
                     graphs.coef[1] != p.constant || graphs.xmin[1] != p.xmin || graphs.xmax[1] != p.xmax)
                fail(QStringLiteral("entry 1 is not the course's problem %1").arg(k));
            // Each problem scores once: never more than the problems shown so far.
            if (state.score < 0 || state.score > k)
                fail(QStringLiteral("score %1 on problem %2").arg(state.score).arg(k));
            const QString verdict = m_form.Label11->text();
            if (label11 && verdict != (state.score == int(course.problems.size()) ? QStringLiteral("おしまい")
                                                                                  : QStringLiteral("正解！")))
                fail(QStringLiteral("the verdict reads %1 at score %2").arg(verdict).arg(state.score));
        } else if (state.practiceMode == 1) {
            if (m_form.Button1->isVisibleTo(&m_form))
                fail(QStringLiteral("the drawing command shows during the course"));
            int current = 0;
            for (int k = 1; k <= problemCount; ++k) {
                if (problem(k).constant == graphs.coef[1])
                    current = k;
            }
            if (current == 0 || !m_form.Image[current]->isVisibleTo(&m_form))
                fail(QStringLiteral("the problem's picture does not show"));
            // Each problem scores once: never more than the problems shown so far.
            if (state.score < 0 || state.score > current)
                fail(QStringLiteral("score %1 on problem %2").arg(state.score).arg(current));
            const QString verdict = m_form.Label11->text();
            if (label11 && verdict != (state.score == problemCount ? QStringLiteral("おしまい")
                                                                   : QStringLiteral("正解！")))
                fail(QStringLiteral("the verdict reads %1 at score %2").arg(verdict).arg(state.score));
        } else {
            fail(QStringLiteral("practiceMode %1").arg(state.practiceMode));
        }

        if (m_lastMove) {
            const QChar separator = localeDecimalSeparator();
            const QString readOut = QStringLiteral("(") + doubleToText(planeX(m_lastMove->x()), separator) +
                                    QStringLiteral(" , ") + doubleToText(planeY(m_lastMove->y()), separator) +
                                    QStringLiteral(")");
            if (m_form.Label6->text() != readOut)
                fail(
                    QStringLiteral("the read-out shows %1, expected %2").arg(m_form.Label6->text(), readOut));
            m_lastMove.reset();
        }
    }

    static QString kindOf(const QString &message)
    {
        if (message.startsWith(QStringLiteral("コースファイル")))
            return QStringLiteral("course file");
        if (message == errorBoxMessage(AppError::overflow().text()))
            return QStringLiteral("overflow");
        if (message == errorBoxMessage(AppError::invalidOperation().text()))
            return QStringLiteral("invalid operation");
        if (message.endsWith(QStringLiteral("' は数として読めません.")) &&
            message.startsWith(QLatin1Char('\'')))
            return QStringLiteral("not a number");
        return QStringLiteral("other: ") + message;
    }

    std::mt19937_64 m_random;
    TForm1 m_form;
    int m_errorsShown = 0;
    QString m_lastError;
    int m_beeps = 0;
    int m_summaries = 0;        // summaries shown at the end of a course
    bool m_attemptOver = false; // the course runs on in a window reopened after 終わり
    int m_dialogsAsked = 0;
    std::optional<QColor> m_colorAnswer;
    int m_questionsAsked = 0;
    bool m_leaveAnswer = true; // whether the student agrees to leave a course with progress

    QString m_description;
    Expected m_expected;
    QStringList m_broken;
    std::map<QString, int> m_errorsByKind;
    std::optional<QPoint> m_lastMove;
    Qt::MouseButton m_held = Qt::NoButton;
    QPoint m_heldAt; // where the held button was last reported
    QWidget *m_grab = nullptr;
    int m_courseSteps = 0;
    int m_coursesFinished = 0;
    int m_acceptedClicks = 0;
    QTemporaryDir m_courseDir;
    QStringList m_courseFiles;
};

int runSoak(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool ok = true;
    const long long events = args.size() > 1 ? args[1].toLongLong(&ok) : 20000;
    std::uint64_t seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    if (ok && args.size() > 2)
        seed = args[2].toULongLong(&ok);
    if (!ok || events < 0) {
        std::fprintf(stderr, "usage: zuvela_tests soak [EVENTS [SEED]]\n");
        return 2;
    }
    std::printf("soak: %lld events, seed %llu (rerun: zuvela_tests soak %lld %llu)\n", events,
                (unsigned long long)seed, events, (unsigned long long)seed);
    std::fflush(stdout);

    Soak soak(seed);
    long long passed = 0, failed = 0;
    qint64 slowest = -1;
    QString slowestEvent;
    QElapsedTimer total, one;
    total.start();
    for (long long n = 1; n <= events; ++n) {
        one.start();
        const bool held = soak.step();
        const qint64 took = one.nsecsElapsed();
        if (took > slowest) {
            slowest = took;
            slowestEvent = QStringLiteral("event %1: %2").arg(n).arg(soak.description());
        }
        if (held) {
            ++passed;
            continue;
        }
        ++failed;
        if (failed <= 20)
            std::printf("FAIL event %lld: %s\n    %s\n    after it: %s\n", n, qPrintable(soak.description()),
                        qPrintable(soak.broken().join(QStringLiteral("\n    "))),
                        qPrintable(soak.stateText()));
    }
    const double seconds = total.nsecsElapsed() / 1e9;

    std::printf("%.0f events per second (%.1f s)\n", seconds > 0 ? events / seconds : 0.0, seconds);
    std::printf("accepted clicks: %d, courses finished: %d\n", soak.acceptedClicks(), soak.coursesFinished());
    std::printf("errors shown:");
    if (soak.errorsByKind().empty())
        std::printf(" none");
    for (const auto &[kind, count] : soak.errorsByKind())
        std::printf(" %s %d;", qPrintable(kind), count);
    std::printf("\nslowest event: %.2f ms, %s\n", slowest / 1e6, qPrintable(slowestEvent));
    std::printf("peak memory: %ld MB\n", zuvela::test::peakMemoryMegabytes());
    std::printf("%lld passed, %lld failed\n", passed, failed);
    if (failed > 0)
        std::printf("rerun: zuvela_tests soak %lld %llu\n", events, (unsigned long long)seed);
    return failed > 0 ? 1 : 0;
}

} // namespace

} // namespace soak

ZUVELA_TEST_RUN(soak, return soak::runSoak(argc, argv);)
