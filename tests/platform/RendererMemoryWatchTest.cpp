#include <gtest/gtest.h>

#include "platform/html/RendererMemoryWatch.h"

namespace {

constexpr std::int64_t MiB = std::int64_t{1} << 20;

// A growing page is checked twice a second. A quiet capped one every ten seconds, as it
// cannot pass the cap meanwhile; a quiet uncapped one as late as a page allocating 1.2 GiB a
// second right after a check could still not pass the limit by more than half a gigabyte.
TEST(RendererMemoryWatch, ChecksAGrowingPageSoonAndAQuietOneAsLateAsIsSafe) {
  const std::int64_t limit = 1024 * MiB;
  const struct {
    std::int64_t used;
    std::int64_t grownBy;
    bool capped;
    int expectedMs;
  } cases[] = {
      {80 * MiB, 0, true, 10000},          // a quiet lesson page
      {80 * MiB, 100 * MiB, true, 500},   // one that grows
      {-1, 0, true, 500},                 // unknown: as soon as allowed
      {80 * MiB, 0, false, 1213},         // a quiet lesson page, uncapped
      {80 * MiB, 100 * MiB, false, 500},  // one that grows
      {900 * MiB, 0, false, 530},         // near the limit
      {2000 * MiB, 0, false, 500},        // over it already (the caller ends it first)
      {-1, 0, false, 500},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::nextMemoryCheckMs(c.used, limit, c.grownBy, c.capped), c.expectedMs)
        << c.used << " " << c.grownBy << " " << c.capped;
  EXPECT_EQ(platform::nextMemoryCheckMs(0, 64 * 1024 * MiB, 0, false), 10000) << "never later than ten seconds";
}

}  // namespace
