#pragma once

#include <QRect>

namespace platform {

// Where a window of the given size goes whose layout place is `place`, taken from the top-left
// of the screen it opens on: there when it lies whole within the screen's available area,
// otherwise moved the least distance that brings it whole inside. A window larger than the
// area keeps the area's top-left, so its title strip and glyphs stay reachable.
QPoint placeOnScreen(QPoint place, QSize size, const QRect& screen, const QRect& available);

}  // namespace platform
