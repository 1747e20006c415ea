// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "x" after the constant field of the free exercise, which is also the
// switch between the line y = a x and the curve y = a/x: it reads "x" for the
// line and "/x" for the curve. At rest it looks exactly like the label "x" it
// stands for; it takes the focus, toggles with a click, Space or Return, and
// a screen reader hears it as a toggle button named by the curve it chooses.

#include "plane/graph.h"

#include <QAbstractButton>

namespace zuvela {

class KindToggle : public QAbstractButton
{
    Q_OBJECT

public:
    explicit KindToggle(QWidget *parent = nullptr);

    GraphKind kind() const { return isChecked() ? GraphKind::Inverse : GraphKind::Proportion; }
    void setKind(GraphKind kind) { setChecked(kind == GraphKind::Inverse); }

    /// As a label sized to its caption: the caption's box from the top-left.
    QSize sizeHint() const override;

signals:
    void kindChanged(GraphKind kind);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showKind();
};

} // namespace zuvela
