// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's labels, which show a plain caption and are sized to it.

#include <QLabel>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace zuvela {

/// A label of a plain caption, without word wrap, margins, indent or frame.
/// Its size hint is the one QLabel gives such a caption, measured once:
/// QLabel lays the text out three times to find it, which is a good part of
/// the window's start.
class CaptionLabel : public QLabel
{
public:
    using QLabel::QLabel;

    /// The size a label sized to `text` has.
    QSize sizeFor(const QString &text) const;
    /// (QLabel gives an empty one a character's room.)
    QSize sizeHint() const override { return text().isEmpty() ? QLabel::sizeHint() : sizeFor(text()); }
};

/// A label whose text changes with every pointer move, yet which looks like a
/// label sized to its text. A label sized to its text is resized by each new
/// text, which repaints the window behind it. This one keeps one box, as wide
/// as the widest text it has had, so a new text neither resizes it nor
/// repaints anything behind it: it paints its whole box itself, the text on
/// the background over the text's own box, as the sized label would, and
/// beyond that what the window shows there.
class ReadOutLabel : public CaptionLabel
{
public:
    /// Paints what the parent shows where no control lies; the painter is in
    /// the parent's coordinates and clipped to the label.
    using Backdrop = std::function<void(QPainter &painter)>;

    /// A label at `geometry`, its place in the layout, which it covers until
    /// it has a text.
    ReadOutLabel(QWidget *parent, const QRect &geometry, Backdrop backdrop);

    /// The box: as wide as the widest text so far, and as high as the text.
    /// adjustSize() resizes the label only when a text needs more room.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// What a label sized to the text would cover.
    QSize textSize() const;

    Backdrop m_backdrop;
    QSize m_placeSize;              // the place in the layout, covered before any text
    mutable QString m_measuredText; // the text m_textSize was measured for
    mutable QSize m_textSize;
};

} // namespace zuvela
