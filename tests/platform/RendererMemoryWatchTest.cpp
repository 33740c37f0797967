#include <gtest/gtest.h>

#include "platform/html/RendererMemoryWatch.h"

namespace {

constexpr std::int64_t MiB = std::int64_t{1} << 20;

// The watch wakes as late as a page allocating 400 MiB a second could still not pass the
// limit: a quiet lesson page costs a wake-up every two or three seconds, not two a second.
TEST(RendererMemoryWatch, ChecksAsLateAsTheFastestPageCouldStillNotPassTheLimit) {
  const std::int64_t limit = 1024 * MiB;
  const struct {
    std::int64_t used;
    int expectedMs;
  } cases[] = {
      {80 * MiB, 2360},   // a lesson page
      {824 * MiB, 500},   // 200 MiB to go: at the soonest
      {2000 * MiB, 500},  // over the limit already (the caller ends it first)
      {-1, 500},          // unknown: as soon as allowed
      {0, 2560},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::nextMemoryCheckMs(c.used, limit), c.expectedMs) << c.used;
  EXPECT_EQ(platform::nextMemoryCheckMs(0, 16 * 1024 * MiB), 10000) << "never later than ten seconds";
}

}  // namespace
