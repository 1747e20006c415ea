// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the pointer benchmark: a window of the main window's size whose
// one label follows the pointer over a plot area, showing where it stands in
// plot units, as the program's read-out does, and nothing else.

#include "platform/fonts.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace {

class PointerWindow : public QWidget
{
public:
    PointerWindow()
    {
        setWindowTitle(QStringLiteral("pointer window"));
        setFixedSize(850, 598);
        setMouseTracking(true);
        m_readOut->setFont(zuvela::layoutFont(zuvela::pGothic, 16, true));
        m_readOut->move(584, 0);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        // The plot area's origin and scale: 20 pixels to a unit.
        const QPointF at = (event->position() - QPointF(530, 300)) / 20.0;
        m_readOut->setText(QStringLiteral("(%1 , %2)").arg(at.x()).arg(-at.y()));
        m_readOut->adjustSize();
    }

private:
    QLabel *m_readOut = new QLabel(this);
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    PointerWindow window;
    window.show();
    return app.exec();
}
