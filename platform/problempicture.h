// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures of the practice problems at the screen's resolution.

#include <QPixmap>

namespace zuvela {

struct Problem;
struct CourseProblem;

/// The picture of `problem` for a screen of `scale` device pixels to a client
/// pixel, drawn from its equation. It is drawn at 1, 2 or 3 times its size,
/// the smallest that is at least the screen's resolution, reduced smoothly
/// where the screen lies between, and given that device-pixel ratio, so it
/// keeps the size of the problem table in client pixels.
QPixmap problemPicture(const Problem &problem, qreal scale);

/// The picture of a loaded course's problem for a screen of `scale`: its
/// equation drawn as the built-in pictures are, in the largest type that fits
/// `place` (client pixels) less a line under it for the interval, when the
/// problem has one, in the textbook's form, its fractions stacked as the
/// equation's are. Nothing is cut off: the type shrinks until it fits.
QPixmap coursePicture(const CourseProblem &problem, QSize place, qreal scale);

/// The type sizes coursePicture draws in at `density` (1, 2 or 3) device
/// pixels a client pixel, in device pixels: the equation's, 0 where it draws
/// none, and the interval line's, 0 without an interval.
struct CoursePictureType
{
    int equation = 0;
    int interval = 0;
};
CoursePictureType coursePictureType(const CourseProblem &problem, QSize place, int density);

/// A note shown in a picture's place ("この問題の絵は、誤りを直すと出ます"),
/// made to break only between phrases: after 、 and 。 and at a space. Japanese
/// may otherwise break between any two characters, inside a word; word
/// joiners (U+2060), which show nothing, keep the rest together. Shown
/// text only: its accessible name is the note itself.
QString pictureNote(const QString &note);

} // namespace zuvela
