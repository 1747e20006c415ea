#pragma once
// The pictures of the practice problems at the screen's resolution.

#include <QPixmap>

namespace zuvela {

struct Problem;

/// The picture of `problem` for a screen of `scale` device pixels to a client
/// pixel. Each picture is held at 1, 2 and 3 times its size; the smallest
/// that is at least the screen's resolution is taken, reduced smoothly where
/// the screen lies between, and given that device-pixel ratio, so it keeps the
/// size of the problem table in client pixels.
QPixmap problemPicture(const Problem &problem, qreal scale);

/// The resource of the picture held at `density` times its size (1, 2 or 3).
QString problemPictureResource(const Problem &problem, int density);

} // namespace zuvela
