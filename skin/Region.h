#pragma once

#include <vector>

#include "skin/Geometry.h"

namespace skin {

// A set of pixels stored as horizontal spans, one list per row, with the platform's
// conventions: right and bottom are exclusive. One type serves window outlines, child
// outlines and hit testing, so what is drawn and what takes input never disagree.
class Region {
 public:
  struct Span {
    int left = 0;   // first column inside
    int right = 0;  // first column outside
    friend bool operator==(const Span&, const Span&) = default;
  };
  struct Row {
    int y = 0;
    Span span;
    friend bool operator==(const Row&, const Row&) = default;
  };

  Region() = default;

  // Columns left .. right - 1 and rows top .. bottom - 1.
  static Region rectangle(int left, int top, int right, int bottom);

  // The rectangle with each corner cut by a quarter of an ellipse of ellipseWidth x ellipseHeight.
  static Region roundedRectangle(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

  bool contains(Point p) const;
  bool empty() const { return rows_.empty(); }
  Rect bounds() const;

  // Rows from top to bottom; a region made by the factories above has one span per row.
  const std::vector<Row>& rows() const { return rows_; }

 private:
  std::vector<Row> rows_;
};

}  // namespace skin
