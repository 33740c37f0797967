#include "platform/window/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// One axis of a screen. Qt keeps a screen's corner in device pixels and scales what lies
// beyond it, so a scaled window that fits in scaled units may still stick out by a device
// pixel; the fit is therefore made in device pixels.
struct Axis {
  int origin;
  double scale;

  double toDevice(int scaled) const { return origin + (scaled - origin) * scale; }
  int toScaled(double device) const { return origin + static_cast<int>(std::floor((device - origin) / scale + 1e-9)); }
};

int fit(const Axis& axis, int place, int length, int availableStart, int availableLength) {
  const double wanted = axis.toDevice(axis.origin + place);
  const double low = axis.toDevice(availableStart);
  const double high = std::floor(axis.toDevice(availableStart + availableLength) + 1e-9);
  const double deviceLength = std::ceil(length * axis.scale - 1e-9);
  return axis.toScaled(std::max(low, std::min(wanted, high - deviceLength)));
}

}  // namespace

QPoint placeOnScreen(QPoint place, QSize size, const QRect& screen, const QRect& available, double scale) {
  return {fit({screen.left(), scale}, place.x(), size.width(), available.left(), available.width()),
          fit({screen.top(), scale}, place.y(), size.height(), available.top(), available.height())};
}

}  // namespace platform
