// The playback clock, driven with explicit instants instead of waiting.

#include <gtest/gtest.h>

#include "platform/media/PlaybackClock.h"

namespace media_test {
namespace {

using platform::ClipTime;
using platform::HeardPosition;
using platform::PlaybackClock;
using namespace std::chrono_literals;

const PlaybackClock::Instant origin{std::chrono::seconds(1000)};

TEST(PlaybackClock, AdvancesOnlyWhileRunningAndGoesOnFromWhereItStopped) {
  PlaybackClock clock;
  clock.jumpTo(ClipTime{500'000}, origin);
  EXPECT_EQ(clock.position(origin + 1s), ClipTime{500'000});
  clock.start(origin + 1s);
  EXPECT_EQ(clock.position(origin + 1250ms), ClipTime{750'000});
  clock.stop(origin + 1250ms);
  EXPECT_EQ(clock.position(origin + 9s), ClipTime{750'000});
  clock.start(origin + 9s);
  EXPECT_EQ(clock.position(origin + 9100ms), ClipTime{850'000});
}

TEST(PlaybackClock, StartingTwiceKeepsTheFirstAnchor) {
  PlaybackClock clock;
  clock.start(origin);
  clock.start(origin + 200ms);
  EXPECT_EQ(clock.position(origin + 300ms), ClipTime{300'000});
}

TEST(PlaybackClock, AJumpWhileRunningKeepsRunningFromTheNewPosition) {
  PlaybackClock clock;
  clock.start(origin);
  clock.jumpTo(ClipTime{0}, origin + 5s);
  EXPECT_EQ(clock.position(origin + 5040ms), ClipTime{40'000});
}

TEST(PlaybackClock, HundredsOfRewindsLeaveNoError) {
  PlaybackClock clock;
  clock.start(origin);
  auto now = origin;
  for (int loop = 0; loop < 1000; ++loop) {
    now += 120ms + std::chrono::microseconds(333);  // an uneven loop length
    ASSERT_EQ(clock.position(now), ClipTime{120'333}) << "loop " << loop;
    clock.jumpTo(ClipTime{0}, now);
  }
}

struct FollowCase {
  const char* name;
  friend void PrintTo(const FollowCase& value, std::ostream* stream) { *stream << value.name; }
  ClipTime heard;     // what the audio device reports at origin + 1 s
  ClipTime expected;  // the clock's position then
};

class FollowingTheSound : public ::testing::TestWithParam<FollowCase> {};

TEST_P(FollowingTheSound, TakesTheDevicesPositionWhenFarAndAShareOfASmallDifference) {
  PlaybackClock clock;
  clock.start(origin);
  clock.follow(HeardPosition{GetParam().heard, origin + 1s});
  EXPECT_EQ(clock.position(origin + 1s), GetParam().expected);
  EXPECT_EQ(clock.position(origin + 2s), GetParam().expected + 1s) << "it keeps running at the steady pace";
}

TEST(PlaybackClock, ASteadySmallDifferenceFromTheSoundVanishes) {
  PlaybackClock clock;
  clock.start(origin);
  const ClipTime behind{10'000};
  for (int report = 1; report <= 50; ++report) {  // one second of reports every 20 ms
    const auto at = origin + report * 20ms;
    clock.follow(HeardPosition{ClipTime{report * 20'000} - behind, at});
  }
  EXPECT_NEAR(static_cast<double>(clock.position(origin + 1s).count()), 1'000'000.0 - behind.count(), 100.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowingTheSound,
    ::testing::Values(
        FollowCase{"Agrees", ClipTime{1'000'000}, ClipTime{1'000'000}},
        FollowCase{"JitterAhead", ClipTime{1'000'000} + PlaybackClock::followTolerance,
                   ClipTime{1'000'000} + PlaybackClock::followTolerance / PlaybackClock::followShare},
        FollowCase{"JitterBehind", ClipTime{1'000'000} - PlaybackClock::followTolerance,
                   ClipTime{1'000'000} - PlaybackClock::followTolerance / PlaybackClock::followShare},
        FollowCase{"SoundIsBehind", ClipTime{900'000}, ClipTime{900'000}},
        FollowCase{"SoundIsAhead", ClipTime{1'100'000}, ClipTime{1'100'000}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaybackClock, IgnoresTheSoundWhileStopped) {
  PlaybackClock clock;
  clock.jumpTo(ClipTime{300'000}, origin);
  clock.follow(HeardPosition{ClipTime{900'000}, origin + 1s});
  EXPECT_EQ(clock.position(origin + 2s), ClipTime{300'000});
}

}  // namespace
}  // namespace media_test
