// The emblem's play by its clock alone: each command ends as on the device, with the same
// notices, from the event loop, and the play's end comes when its length has passed.

#include <gtest/gtest.h>

#include <vector>

#include "EventLoop.h"
#include "platform/player/ClockPlayback.h"

namespace player_test {
namespace {

using media_test::runEventLoopFor;
using media_test::waitUntil;
using namespace std::chrono_literals;

using platform::ClockPlayback;
using platform::NotifyOutcome;
using platform::PlaybackMode;
using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

constexpr auto successful = NotifyOutcome::Successful;
constexpr auto superseded = NotifyOutcome::Superseded;
constexpr auto aborted = NotifyOutcome::Aborted;
constexpr milliseconds clipLength{300};

struct Recorded {
  std::vector<NotifyOutcome> outcomes;
  ClockPlayback clock{[this](NotifyOutcome outcome) { outcomes.push_back(outcome); }};
};

void playUntilUnderway(ClockPlayback& clock) {
  clock.play(true);
  runEventLoopFor(100ms);
}

struct Scenario {
  const char* name;
  friend void PrintTo(const Scenario& value, std::ostream* stream) { *stream << value.name; }
  std::function<void(ClockPlayback&)> commands;
  std::vector<NotifyOutcome> expected;  // once the play no longer runs
  PlaybackMode mode;
};

class Commands : public ::testing::TestWithParam<Scenario> {};

TEST_P(Commands, EndAsOnTheDevice) {
  Recorded recorded;
  recorded.clock.setLength(clipLength);
  GetParam().commands(recorded.clock);
  ASSERT_TRUE(waitUntil([&] { return recorded.clock.mode() != PlaybackMode::Playing; }));
  runEventLoopFor(50ms);
  EXPECT_EQ(recorded.outcomes, GetParam().expected);
  EXPECT_EQ(recorded.clock.mode(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, Commands,
    ::testing::Values(Scenario{"PlayToTheEnd", [](ClockPlayback& c) { c.play(true); }, {successful}, PlaybackMode::Stopped},
                      Scenario{"PlayWithoutNotice", [](ClockPlayback& c) { c.play(false); }, {}, PlaybackMode::Stopped},
                      Scenario{"PlayAgainSupersedes",
                               [](ClockPlayback& c) {
                                 playUntilUnderway(c);
                                 c.play(true);
                               },
                               {superseded, successful}, PlaybackMode::Stopped},
                      Scenario{"StopAborts",
                               [](ClockPlayback& c) {
                                 playUntilUnderway(c);
                                 c.stop(false);
                               },
                               {aborted}, PlaybackMode::Stopped},
                      Scenario{"NotifiedPauseAbortsAndSucceeds",
                               [](ClockPlayback& c) {
                                 playUntilUnderway(c);
                                 c.pause(true);
                               },
                               {aborted, successful}, PlaybackMode::Paused}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClockPlayback, NoticesComeFromTheEventLoopNeverInsideTheCommand) {
  Recorded recorded;
  recorded.clock.setLength(clipLength);
  recorded.clock.play(true);
  recorded.clock.play(true);
  recorded.clock.stop(true);
  EXPECT_TRUE(recorded.outcomes.empty());
  runEventLoopFor(20ms);
  EXPECT_EQ(recorded.outcomes, (std::vector{superseded, aborted, successful}));
}

// The about window plays again on every notice: each loop lasts the clip's length, and
// each starts from the start.
TEST(ClockPlayback, PlayingAgainOnEachNoticeLoopsAtTheClipsPace) {
  std::vector<SteadyClock::time_point> ends;
  ClockPlayback* self = nullptr;
  ClockPlayback clock([&](NotifyOutcome) {
    ends.push_back(SteadyClock::now());
    self->play(true);
  });
  self = &clock;
  clock.setLength(clipLength);
  const auto began = SteadyClock::now();
  clock.play(true);
  ASSERT_TRUE(waitUntil([&] { return ends.size() == 3; }));
  EXPECT_LT(clock.position(), 100ms);
  const auto perLoop = std::chrono::duration_cast<milliseconds>(ends.back() - began) / 3;
  EXPECT_NEAR(perLoop.count(), clipLength.count(), 30);
}

TEST(ClockPlayback, APlayPastItsLengthWhenTheLengthComesEndsAtOnce) {
  Recorded recorded;
  recorded.clock.play(true);
  runEventLoopFor(150ms);
  EXPECT_EQ(recorded.clock.mode(), PlaybackMode::Playing) << "no end before the length is known";
  recorded.clock.setLength(100ms);
  ASSERT_TRUE(waitUntil([&] { return !recorded.outcomes.empty(); }, 50ms));
  EXPECT_EQ(recorded.outcomes, std::vector{successful});
  EXPECT_EQ(recorded.clock.position(), 100ms);
}

TEST(ClockPlayback, PauseHoldsThePositionAndResumeGoesOnFromIt) {
  Recorded recorded;
  recorded.clock.setLength(clipLength);
  recorded.clock.play(false);
  runEventLoopFor(100ms);
  ASSERT_TRUE(recorded.clock.pause(false));
  const auto held = recorded.clock.position();
  runEventLoopFor(100ms);
  EXPECT_EQ(recorded.clock.position(), held);
  ASSERT_TRUE(recorded.clock.resume(false));
  const auto resumed = SteadyClock::now();
  ASSERT_TRUE(waitUntil([&] { return recorded.clock.mode() == PlaybackMode::Stopped; }));
  const auto rest = std::chrono::duration_cast<milliseconds>(SteadyClock::now() - resumed);
  EXPECT_NEAR(rest.count(), (clipLength - std::chrono::duration_cast<milliseconds>(held)).count(), 30);
  EXPECT_FALSE(recorded.clock.resume(false)) << "only a paused play resumes";
}

TEST(ClockPlayback, HandingOverTellsWhereThePlayStandsAndEndsTheNotices) {
  Recorded recorded;
  recorded.clock.setLength(clipLength);
  recorded.clock.play(true);
  runEventLoopFor(100ms);
  recorded.clock.play(true);  // its notice that the first play was superseded is on its way
  const auto continuation = recorded.clock.handOver();
  EXPECT_EQ(continuation.mode, PlaybackMode::Playing);
  EXPECT_TRUE(continuation.noticePending);
  EXPECT_FALSE(continuation.atEnd);
  EXPECT_EQ(continuation.length, clipLength);
  EXPECT_NEAR(std::chrono::duration_cast<milliseconds>(continuation.position).count(), 100, 30);
  runEventLoopFor(clipLength + 100ms);
  EXPECT_TRUE(recorded.outcomes.empty()) << "the player that took over sends the notices";
}

}  // namespace
}  // namespace player_test
