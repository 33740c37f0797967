#include <gtest/gtest.h>

#include "skin/Region.h"

using skin::Region;

namespace {

struct BoxCase {
  const char* window;
  Region region;
  skin::Rect box;
};

}  // namespace

TEST(Region, OutlinesHaveTheDocumentedBox) {
  const BoxCase cases[] = {
      {"main", Region::roundedRectangle(2, 1, 542, 550, 50, 50), {2, 1, 540, 549}},
      {"viewer", Region::roundedRectangle(1, 1, 640, 523, 50, 50), {1, 1, 639, 522}},
      {"help", Region::roundedRectangle(2, 2, 410, 390, 50, 50), {2, 2, 408, 388}},
      {"about at 359 x 248", Region::roundedRectangle(2, 2, 359 - 2, 248 - 2, 30, 30), {2, 2, 355, 244}},
      {"lesson view", Region::rectangle(2, 2, 480, 399), {2, 2, 478, 397}},
  };
  for (const BoxCase& c : cases) EXPECT_EQ(c.region.bounds(), c.box) << c.window;
}

TEST(Region, RightAndBottomAreExclusive) {
  const Region main = Region::roundedRectangle(2, 1, 542, 550, 50, 50);
  EXPECT_TRUE(main.contains({541, 275}));
  EXPECT_FALSE(main.contains({542, 275}));
  EXPECT_TRUE(main.contains({270, 549}));
  EXPECT_FALSE(main.contains({270, 550}));
  EXPECT_TRUE(main.contains({2, 275}));
  EXPECT_FALSE(main.contains({1, 275}));
  EXPECT_FALSE(main.contains({270, 0}));
}

TEST(Region, CornersAreCutAndSymmetric) {
  const Region main = Region::roundedRectangle(2, 1, 542, 550, 50, 50);
  // The box's corner pixels are cut away; the middle of each edge is not.
  for (const skin::Point corner : {skin::Point{2, 1}, {541, 1}, {2, 549}, {541, 549}, {8, 6}})
    EXPECT_FALSE(main.contains(corner)) << corner.x << "," << corner.y;
  EXPECT_TRUE(main.contains({272, 1}));
  EXPECT_TRUE(main.contains({2, 275}));
  // Every row is mirrored left to right, and the top corners mirror the bottom ones.
  const auto& rows = main.rows();
  ASSERT_EQ(rows.size(), 549u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].span.left - 2, 542 - rows[i].span.right) << "row " << rows[i].y;
    EXPECT_EQ(rows[i].span, rows[rows.size() - 1 - i].span) << "row " << rows[i].y;
  }
  // The corner shrinks monotonically towards the edge.
  for (std::size_t i = 1; i < 25; ++i) EXPECT_LE(rows[i].span.left, rows[i - 1].span.left);
  EXPECT_EQ(rows[25].span.left, 2);
}

TEST(Region, CornerFollowsTheQuarterEllipse) {
  // A pixel is inside when its centre lies inside the corner's ellipse.
  const Region r = Region::roundedRectangle(0, 0, 100, 100, 50, 50);
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      const double dx = (x + 0.5) - 25.0;
      const double dy = (y + 0.5) - 25.0;
      const bool inEllipse = dx * dx / 625.0 + dy * dy / 625.0 <= 1.0;
      EXPECT_EQ(r.contains({x, y}), inEllipse) << x << "," << y;
    }
  }
}

TEST(Region, FoldOutPanelIsACapsule) {
  const Region panel = Region::roundedRectangle(0, 0, 50, 200, 50, 50);
  EXPECT_EQ(panel.bounds(), (skin::Rect{0, 0, 50, 200}));
  // Round ends: the first and last rows are short, the middle ones full.
  EXPECT_GT(panel.rows().front().span.left, 15);
  EXPECT_EQ(panel.rows()[100].span, (Region::Span{0, 50}));
  EXPECT_FALSE(panel.contains({0, 0}));
  EXPECT_TRUE(panel.contains({25, 0}));
}

TEST(Region, EmptyAndTooLargeEllipses) {
  EXPECT_TRUE(Region::rectangle(5, 5, 5, 10).empty());
  EXPECT_TRUE(Region::roundedRectangle(10, 10, 0, 0, 50, 50).empty());
  // An ellipse larger than the box is clamped: a 20 x 20 box with 80 x 80 corners is a disc.
  const Region disc = Region::roundedRectangle(0, 0, 20, 20, 80, 80);
  EXPECT_TRUE(disc.contains({10, 10}));
  EXPECT_FALSE(disc.contains({0, 0}));
}
