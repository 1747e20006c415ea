// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The visible sign that goes with every beep, for a room with the speakers
// off and for a student who does not hear it: an orange frame round the
// plane, and a cross at the clicked pixel when a click beeped, for half a
// second. It is a widget of its own lying over the window, so it never
// touches the window's surface; it is named by the reason for the beep.

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace zuvela {

class BeepSign : public QWidget
{
    Q_OBJECT

public:
    static constexpr int shownMilliseconds = 500;
    /// Orange: distinct from every colour the plane itself uses.
    static constexpr QRgb signColor = 0xff8c00;

    explicit BeepSign(QWidget *window);

    /// Shows the sign, with a cross at `at` (client pixel) when given, and
    /// names it by `reason` for assistive technology.
    void signal(std::optional<QPoint> at, const QString &reason);

    /// Rectangle of the frame round the plot area, in client pixels.
    static QRect frameRect();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    std::optional<QPoint> m_at;
};

} // namespace zuvela
