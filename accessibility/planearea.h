// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The coordinate plane as an object of its own for assistive technology: a
// child of the window lying over the plot area that draws nothing and lets
// every mouse event through to the window, so the window keeps its role as a
// window (read by its title) and the plane is one graphic inside it, named
// "座標平面", whose description says what is on it. It takes the keyboard
// focus for the window (the window's focus proxy), so a screen reader follows
// the focus onto the plane itself; its keys go on to the window.

#include <QWidget>

#include <functional>

namespace zuvela {

class PlaneArea : public QWidget
{
    Q_OBJECT

public:
    /// `describe` gives the current description; `keyboardOwner` is the
    /// widget whose keyboard focus the plane holds (the window).
    PlaneArea(QWidget *keyboardOwner, std::function<QString()> describe);

    QString description() const { return m_describe(); }

signals:
    /// The plane took or lost the keyboard focus.
    void focusChanged();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    std::function<QString()> m_describe;
};

/// Makes the accessibility layer present PlaneArea and BeepSign with their
/// own roles; safe to call more than once.
void installAccessibleFactory();

} // namespace zuvela
