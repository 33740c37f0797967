#include "skin/Region.h"

#include <algorithm>
#include <cmath>

namespace skin {

Region Region::rectangle(int left, int top, int right, int bottom) {
  Region region;
  if (right <= left || bottom <= top) return region;
  for (int y = top; y < bottom; ++y) region.rows_.push_back({y, {left, right}});
  return region;
}

namespace {

// How many pixels of a corner row lie outside the ellipse. The ellipse of size
// width x height fills the corner's box [0, width) x [0, height); a pixel belongs to the
// shape when its centre lies inside the ellipse, which keeps both halves symmetric.
int cornerInset(int rowInCorner, int width, int height) {
  const double radiusX = width / 2.0;
  const double radiusY = height / 2.0;
  const double dy = radiusY - (rowInCorner + 0.5);
  const double ratio = 1.0 - (dy * dy) / (radiusY * radiusY);
  if (ratio <= 0.0) return width / 2;
  const double halfWidth = radiusX * std::sqrt(ratio);
  // First column whose centre (x + 0.5) is at or right of radiusX - halfWidth.
  return std::max(0, static_cast<int>(std::ceil(radiusX - halfWidth - 0.5)));
}

}  // namespace

Region Region::roundedRectangle(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  Region region;
  if (right <= left || bottom <= top) return region;
  const int width = right - left;
  const int height = bottom - top;
  // An ellipse larger than the box is clamped to it, as a capsule's round ends show.
  ellipseWidth = std::clamp(ellipseWidth, 0, width);
  ellipseHeight = std::clamp(ellipseHeight, 0, height);
  if (ellipseWidth < 2 || ellipseHeight < 2) return rectangle(left, top, right, bottom);

  const int cornerRows = ellipseHeight / 2;
  for (int row = 0; row < height; ++row) {
    int inset = 0;
    if (row < cornerRows) inset = cornerInset(row, ellipseWidth, ellipseHeight);
    else if (row >= height - cornerRows) inset = cornerInset(height - 1 - row, ellipseWidth, ellipseHeight);
    if (left + inset < right - inset) region.rows_.push_back({top + row, {left + inset, right - inset}});
  }
  return region;
}

bool Region::contains(Point p) const {
  if (rows_.empty() || p.y < rows_.front().y || p.y > rows_.back().y) return false;
  // Rows are consecutive from the top, one span each.
  const Row& row = rows_[static_cast<std::size_t>(p.y - rows_.front().y)];
  return p.x >= row.span.left && p.x < row.span.right;
}

Rect Region::bounds() const {
  if (rows_.empty()) return {};
  int left = rows_.front().span.left;
  int right = rows_.front().span.right;
  for (const Row& row : rows_) {
    left = std::min(left, row.span.left);
    right = std::max(right, row.span.right);
  }
  return {left, rows_.front().y, right - left, rows_.back().y - rows_.front().y + 1};
}

}  // namespace skin
