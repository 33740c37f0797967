// Repairing the far jumps of damaged files' timestamps.

#include <gtest/gtest.h>

#include <vector>

#include "platform/media/TimestampContinuity.h"

namespace media_test {
namespace {

using platform::ClipTime;
using platform::TimestampContinuity;

constexpr ClipTime frame{40'000};

struct ContinuityCase {
  const char* name;
  std::vector<ClipTime> stamped;  // pictures of one frame each, in order
  std::vector<ClipTime> placed;
  friend void PrintTo(const ContinuityCase& value, std::ostream* stream) { *stream << value.name; }
};

class Continuity : public ::testing::TestWithParam<ContinuityCase> {};

TEST_P(Continuity, PlacesEachPicture) {
  TimestampContinuity continuity(ClipTime{0});
  std::vector<ClipTime> placed;
  for (const ClipTime stamped : GetParam().stamped) placed.push_back(continuity.place(stamped, frame));
  EXPECT_EQ(placed, GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, Continuity,
    ::testing::Values(
        ContinuityCase{"Continuous", {ClipTime{0}, frame, 2 * frame}, {ClipTime{0}, frame, 2 * frame}},
        ContinuityCase{"ShortGapsAreKept", {ClipTime{0}, ClipTime{5'000'000}}, {ClipTime{0}, ClipTime{5'000'000}}},
        ContinuityCase{"AFarJumpIsTakenOut",
                       {ClipTime{0}, frame, ClipTime{600'000'000} + 2 * frame, ClipTime{600'000'000} + 3 * frame},
                       {ClipTime{0}, frame, 2 * frame, 3 * frame}},
        ContinuityCase{"AStreamStartingFarAfterTheClipStartsWithIt",
                       {ClipTime{358'400'000}, ClipTime{358'400'000} + frame},
                       {ClipTime{0}, frame}},
        ContinuityCase{"AFarJumpBackIsTakenOutToo",
                       {ClipTime{0}, frame, ClipTime{-600'000'000}, ClipTime{-600'000'000} + frame},
                       {ClipTime{0}, frame, 2 * frame, 3 * frame}},
        ContinuityCase{"AGlitchForwardAndBack",
                       {ClipTime{0}, ClipTime{900'000'000}, 2 * frame, 3 * frame},
                       {ClipTime{0}, frame, 2 * frame, 3 * frame}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Continuity, RestartingForgetsWhatWasTakenOut) {
  TimestampContinuity continuity(ClipTime{0});
  continuity.place(ClipTime{0}, frame);
  continuity.place(ClipTime{100'000'000}, frame);
  continuity.restart();
  EXPECT_EQ(continuity.place(ClipTime{0}, frame), ClipTime{0});
  EXPECT_EQ(continuity.place(frame, frame), frame);
}

}  // namespace
}  // namespace media_test
