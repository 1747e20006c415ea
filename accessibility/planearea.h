#pragma once
// The coordinate plane as an object of its own for assistive technology: a
// child of the window lying over the plot area that draws nothing and lets
// every mouse event through to the window, so the window keeps its role as a
// window (read by its title) and the plane is one graphic inside it, named
// "座標平面", whose description says what is on it.

#include <QWidget>

#include <functional>

namespace zuvela {

class PlaneArea : public QWidget
{
    Q_OBJECT

public:
    /// `describe` gives the current description; `keyboardOwner` is the
    /// widget whose keyboard focus is the plane's (the window).
    PlaneArea(QWidget *keyboardOwner, std::function<QString()> describe);

    QString description() const { return m_describe(); }
    QWidget *keyboardOwner() const { return m_keyboardOwner; }

private:
    QWidget *m_keyboardOwner;
    std::function<QString()> m_describe;
};

/// Makes the accessibility layer present PlaneArea and BeepSign with their
/// own roles; safe to call more than once.
void installAccessibleFactory();

} // namespace zuvela
