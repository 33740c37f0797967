#pragma once

namespace skin {

// Pixel positions and sizes in a window's or control's own coordinates, as the layouts give them.
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle whose right and bottom edges are exclusive: columns left .. left + width - 1.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool contains(Point p) const { return p.x >= left && p.x < right() && p.y >= top && p.y < bottom(); }
  bool empty() const { return width <= 0 || height <= 0; }
  Rect united(const Rect& other) const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::united(const Rect& other) const {
  if (empty()) return other;
  if (other.empty()) return *this;
  const int l = left < other.left ? left : other.left;
  const int t = top < other.top ? top : other.top;
  const int r = right() > other.right() ? right() : other.right();
  const int b = bottom() > other.bottom() ? bottom() : other.bottom();
  return {l, t, r - l, b - t};
}

}  // namespace skin
