#include <gtest/gtest.h>

#include "platform/media/ReplayCache.h"

namespace {

using platform::ClipTime;
using platform::ReplayCache;

QImage picture(QColor colour, QSize size = QSize(75, 75)) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

ClipTime ms(int value) { return std::chrono::milliseconds(value); }

// A whole play kept: the picture shown at a position is the last one due by then.
TEST(ReplayCache, AWholePlayIsReplayedByPosition) {
  ReplayCache cache;
  cache.begin(QSize(75, 75));
  cache.add(ms(0), picture(Qt::red));
  cache.add(ms(40), picture(Qt::green));
  cache.add(ms(80), picture(Qt::blue));
  cache.finish(ms(120));
  ASSERT_TRUE(cache.completeAt(QSize(75, 75)));
  EXPECT_FALSE(cache.completeAt(QSize(150, 150))) << "pictures of another size are not replayed";
  const struct {
    int position;
    std::size_t index;
    std::optional<int> next;
  } cases[] = {{0, 0, 40}, {39, 0, 40}, {40, 1, 80}, {100, 2, std::nullopt}, {500, 2, std::nullopt}};
  for (const auto& c : cases) {
    EXPECT_EQ(cache.indexAt(ms(c.position)), c.index) << c.position;
    const auto next = cache.nextAfter(ms(c.position));
    EXPECT_EQ(next ? std::optional<int>(static_cast<int>(next->count() / 1000)) : std::nullopt, c.next) << c.position;
  }
  EXPECT_EQ(cache.picture(1).pixelColor(10, 10), QColor(Qt::green));
  EXPECT_EQ(cache.end(), ms(120));
}

// A play that missed a picture, went past the budget or changed size keeps nothing; a whole
// play kept before stays when a later one is abandoned.
TEST(ReplayCache, APlayNotShownWholeIsNotKept) {
  const std::size_t frameBytes = 75 * 75 * 4;
  const int overBudget = static_cast<int>(ReplayCache::budgetBytes / frameBytes) + 1;
  ReplayCache cache;
  cache.begin(QSize(75, 75));
  for (int i = 0; i < overBudget; ++i) cache.add(ms(i * 40), picture(Qt::red));
  cache.finish(ms(overBudget * 40));
  EXPECT_FALSE(cache.completeAt(QSize(75, 75))) << "past the budget";

  cache.begin(QSize(75, 75));
  cache.add(ms(0), picture(Qt::red, QSize(150, 150)));
  cache.finish(ms(40));
  EXPECT_FALSE(cache.completeAt(QSize(75, 75))) << "a picture of another size";

  cache.begin(QSize(75, 75));
  cache.add(ms(0), picture(Qt::red));
  cache.abandonRecording();
  cache.finish(ms(40));
  EXPECT_FALSE(cache.completeAt(QSize(75, 75))) << "a picture missed";

  cache.begin(QSize(75, 75));
  cache.add(ms(0), picture(Qt::red));
  cache.finish(ms(40));
  cache.abandonRecording();
  EXPECT_TRUE(cache.completeAt(QSize(75, 75))) << "a whole play stays";
}

}  // namespace
