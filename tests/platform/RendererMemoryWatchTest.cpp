#include <gtest/gtest.h>

#include "platform/html/RendererMemoryWatch.h"

namespace {

constexpr std::int64_t MiB = std::int64_t{1} << 20;

// A quiet page is checked as late as a page allocating 1.2 GiB a second right after a check
// could still not pass the limit by more than half a gigabyte: about once a second for a
// lesson page, not twice; a growing one twice a second.
TEST(RendererMemoryWatch, ChecksAGrowingPageSoonAndAQuietOneAsLateAsIsSafe) {
  const std::int64_t limit = 1024 * MiB;
  const struct {
    std::int64_t used;
    std::int64_t grownBy;
    int expectedMs;
  } cases[] = {
      {80 * MiB, 0, 1213},          // a quiet lesson page
      {80 * MiB, 100 * MiB, 500},   // one that grows
      {900 * MiB, 0, 530},          // near the limit
      {2000 * MiB, 0, 500},         // over it already (the caller ends it first)
      {-1, 0, 500},                 // unknown: as soon as allowed
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::nextMemoryCheckMs(c.used, limit, c.grownBy), c.expectedMs) << c.used << " " << c.grownBy;
  EXPECT_EQ(platform::nextMemoryCheckMs(0, 64 * 1024 * MiB, 0), 10000) << "never later than ten seconds";
}

}  // namespace
