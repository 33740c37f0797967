#include "platform/window/WindowPlacement.h"

#include <algorithm>

namespace platform {

namespace {

// The nearest start of a span of `length` within [low, high); the low end when it is too long.
int fitSpan(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

QPoint placeOnScreen(QPoint place, QSize size, const QRect& screen, const QRect& available) {
  const QPoint wanted = screen.topLeft() + place;
  return {fitSpan(wanted.x(), size.width(), available.left(), available.left() + available.width()),
          fitSpan(wanted.y(), size.height(), available.top(), available.top() + available.height())};
}

}  // namespace platform
