// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh main window with its seams replaced: errors, beeps and colour
// choices are recorded instead of shown, so tests run without modal dialogs.

#include "plane/geometry.h"
#include "platform/application.h"
#include "testprogram.h"
#include "zuvela1.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>

namespace zuvela::test {

struct FormFixture
{
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    QStringList errors; // texts the error box would have shown
    int beeps = 0;
    std::deque<std::optional<QColor>> colorAnswers; // what the colour dialog answers, in turn
    QStringList questions;                          // the yes-or-no questions asked
    std::deque<bool> answers;                       // their answers, in turn; yes when none is left
    std::vector<CourseSummary> summaries;           // the summaries shown at a course's end

    FormFixture()
    {
        qobject_cast<Application *>(QCoreApplication::instance())->setErrorBox([this](const QString &text) {
            errors << text;
        });
        form->setBeep([this] { ++beeps; });
        form->setColorChooser([this](const QColor &) -> std::optional<QColor> {
            if (colorAnswers.empty())
                return std::nullopt;
            auto answer = colorAnswers.front();
            colorAnswers.pop_front();
            return answer;
        });
        form->setQuestion([this](const QString &question) {
            questions << question;
            if (answers.empty())
                return true;
            const bool answer = answers.front();
            answers.pop_front();
            return answer;
        });
        form->setSummaryBox([this](const CourseSummary &summary) { summaries.push_back(summary); });
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("the main window was not exposed");
    }
    ~FormFixture() { qobject_cast<Application *>(QCoreApplication::instance())->setErrorBox({}); }

    /// The colour at a client pixel: on a sharper screen, of the first device
    /// pixel it maps to.
    QRgb pixel(int x, int y) const
    {
        const qreal scale = form->deviceScale();
        return form->canvas().pixel(int(toDevice(x, scale)), int(toDevice(y, scale))) & 0xffffff;
    }

    void setFields(const QString &constant, const QString &from = {}, const QString &to = {})
    {
        form->Edit1->setText(constant);
        form->Edit4->setText(from);
        form->Edit5->setText(to);
    }
    void press(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    /// The pointer moving over the window to a client pixel. (QTest::mouseMove
    /// moves the shared cursor and sends nothing when it is already there.)
    void movePointer(int x, int y)
    {
        const QPoint p(x, y);
        QMouseEvent move(QEvent::MouseMove, p, form->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(form.get(), &move);
    }
    /// A release of `button` at a client pixel, after its press there.
    void clickAt(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form.get(), button, Qt::NoModifier, QPoint(x, y));
    }
};

// The colours of the canvas, as FormFixture::pixel gives them.
constexpr QRgb black = 0x000000;
constexpr QRgb red = 0xff0000;
const QRgb windowColor = toQRgb(backgroundColor) & 0xffffff;

inline QRgb rgbOf(int r, int g, int b)
{
    return qRgb(r, g, b) & 0xffffff;
}

/// The client pixel of the line y = a x in `column`.
inline QPoint onLine(double a, int column)
{
    return {column, int(rowAt(a, column))};
}

/// Whether a click's mark is there: a red ring with the window colour inside.
inline bool isMarked(const FormFixture &f, QPoint click)
{
    const int x = click.x(), y = click.y();
    return f.pixel(x + 2, y - 1) == red && f.pixel(x - 4, y) == red && f.pixel(x - 1, y + 3) == red &&
           f.pixel(x, y) == windowColor;
}

} // namespace zuvela::test

/// A test class whose application object is the program's own, so that errors
/// escaping a handler reach the replaceable error box.
#define ZUVELA_TEST_MAIN(name, TestObject)                                                                   \
    ZUVELA_TEST_RUN(name, zuvela::Application app(argc, argv); name::TestObject test;                        \
                    return QTest::qExec(&test, argc, argv);)
