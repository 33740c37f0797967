#pragma once

#include <QRect>

namespace platform {

// Where a window of the given size goes whose layout place is `place`, taken from the top-left
// of the screen it opens on: there when it lies whole within the screen's available area,
// otherwise moved the least distance that brings it whole inside. A window larger than the
// area keeps the area's top-left, so its title strip and glyphs stay reachable.
// Everything is in Qt's scaled coordinates; `scale` is the screen's device pixel ratio, by
// which the window is judged in whole device pixels, as the screen shows it.
QPoint placeOnScreen(QPoint place, QSize size, const QRect& screen, const QRect& available, double scale = 1.0);

}  // namespace platform
