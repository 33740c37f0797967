#include "platform/window/RegionConversion.h"

#include <QRect>
#include <vector>

namespace platform {

QRegion regionFor(const skin::Region& region) {
  std::vector<QRect> bands;
  for (const skin::Region::Row& row : region.rows()) {
    const int width = row.span.right - row.span.left;
    if (!bands.empty() && bands.back().left() == row.span.left && bands.back().width() == width &&
        bands.back().bottom() + 1 == row.y) {
      bands.back().setBottom(row.y);
    } else {
      bands.emplace_back(row.span.left, row.y, width, 1);
    }
  }
  QRegion result;
  result.setRects(bands.data(), static_cast<int>(bands.size()));
  return result;
}

}  // namespace platform
