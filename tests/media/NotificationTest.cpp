// Completion notices: which outcome each way of ending a notified command posts, and that
// notices arrive later from the event loop, never from inside a command.

#include <filesystem>

#include "FixtureClips.h"
#include "PlayerHarness.h"

namespace media_test {
namespace {

using platform::MediaError;
using platform::MediaPlayer;
using platform::NotifyOutcome;
using platform::PlaybackMode;

constexpr auto successful = NotifyOutcome::Successful;
constexpr auto superseded = NotifyOutcome::Superseded;
constexpr auto aborted = NotifyOutcome::Aborted;

void playUntilUnderway(MediaPlayer& player) {
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return player.positionMs() >= 100; }));
}

struct NoticeScenario {
  const char* name;
  friend void PrintTo(const NoticeScenario& value, std::ostream* stream) { *stream << value.name; }
  std::function<void(MediaPlayer&)> commands;  // run on a freshly opened clip
  std::vector<NotifyOutcome> expected;         // once the device is no longer playing
};

class Notices : public ::testing::TestWithParam<NoticeScenario> {};

TEST_P(Notices, EachEndOfACommandPostsItsOutcome) {
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(clipPath(Clip::RedThenGreen));
  player.Open();
  GetParam().commands(player);
  ASSERT_TRUE(waitUntil([&] { return player.mode() != PlaybackMode::Playing; }));
  deliverPostedEvents();
  EXPECT_EQ(notices.outcomes(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, Notices,
    ::testing::Values(NoticeScenario{"PlayToTheEnd", [](MediaPlayer& p) { p.Play(); }, {successful}},
                      NoticeScenario{"StopAbortsThePlay",
                                     [](MediaPlayer& p) {
                                       playUntilUnderway(p);
                                       p.Stop();
                                     },
                                     {aborted}},
                      NoticeScenario{"NotifiedStopAbortsThePlayAndSucceeds",
                                     [](MediaPlayer& p) {
                                       playUntilUnderway(p);
                                       p.Notify(true);
                                       p.Stop();
                                     },
                                     {aborted, successful}},
                      NoticeScenario{"PauseAbortsThePlay",
                                     [](MediaPlayer& p) {
                                       playUntilUnderway(p);
                                       p.Pause();
                                     },
                                     {aborted}},
                      NoticeScenario{"NotifiedResumeSucceedsAtOnce",
                                     [](MediaPlayer& p) {
                                       playUntilUnderway(p);
                                       p.Pause();
                                       p.Notify(true);
                                       p.Pause();
                                     },
                                     {aborted, successful}},
                      NoticeScenario{"NewPlaySupersedesTheRunningOne",
                                     [](MediaPlayer& p) {
                                       playUntilUnderway(p);
                                       p.Play();
                                     },
                                     {superseded, successful}},
                      NoticeScenario{"PlayWithoutNoticeLeavesTheRunningNoticeToTheEnd",
                                     [](MediaPlayer& p) {
                                       playUntilUnderway(p);
                                       p.Notify(false);
                                       p.Play();
                                     },
                                     {successful}},
                      NoticeScenario{"NotifyFalseSuppressesThePlaysNotice",
                                     [](MediaPlayer& p) {
                                       p.Notify(false);
                                       p.Play();
                                     },
                                     {}},
                      NoticeScenario{"NotifyFalseSuppressesOneNoticeOnly",
                                     [](MediaPlayer& p) {
                                       p.Notify(false);
                                       p.Play();
                                       ASSERT_TRUE(waitUntil([&] { return p.mode() == PlaybackMode::Stopped; }));
                                       p.Play();
                                     },
                                     {successful}},
                      NoticeScenario{"NotifyIsForTheNextCommandWhicheverItIs",
                                     [](MediaPlayer& p) {
                                       p.Notify(false);
                                       p.DisplayRect(0, 0, 75, 75);
                                       p.Play();
                                     },
                                     {successful}},
                      NoticeScenario{"CloseAbortsThePlay",
                                     [](MediaPlayer& p) {
                                       playUntilUnderway(p);
                                       p.Close();
                                     },
                                     {aborted}},
                      NoticeScenario{"NotifiedOpenClosesTheRunningPlayFirst",
                                     [](MediaPlayer& p) {
                                       playUntilUnderway(p);
                                       p.Notify(true);
                                       p.Open();
                                     },
                                     {aborted, successful}},
                      NoticeScenario{"NotifiedStopWhileStoppedSucceeds",
                                     [](MediaPlayer& p) {
                                       p.Notify(true);
                                       p.Stop();
                                     },
                                     {successful}},
                      NoticeScenario{"NotifiedPauseWhileStoppedDoesNothing",
                                     [](MediaPlayer& p) {
                                       p.Notify(true);
                                       p.Pause();
                                     },
                                     {}},
                      NoticeScenario{"NotifiedCloseSucceeds",
                                     [](MediaPlayer& p) {
                                       p.Notify(true);
                                       p.Close();
                                     },
                                     {successful}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Notice, IsHandledFromTheEventLoopNotFromInsideTheCommand) {
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(clipPath(Clip::RedThenGreen));
  player.Open();
  player.Play();
  player.Notify(true);
  player.Stop();
  EXPECT_EQ(notices.count(), 0U);
  deliverPostedEvents();
  EXPECT_EQ(notices.outcomes(), (std::vector{aborted, successful}));
  EXPECT_EQ(player.lastOutcome(), successful);
}

TEST(Notice, LastOutcomeIsKeptBeforeOnNotifyIsRaised) {
  MediaPlayer player;
  std::vector<NotifyOutcome> keptWhenRaised;
  player.setOnNotify([&](NotifyOutcome) { keptWhenRaised.push_back(player.lastOutcome()); });
  player.setFileName(clipPath(Clip::RedThenGreen));
  player.Open();
  player.Play();
  player.Stop();
  deliverPostedEvents();
  EXPECT_EQ(keptWhenRaised, std::vector{aborted});
}

TEST(Notice, FailureWhenTheClipCannotBeStartedAgainAndThenPlayHasNoEffect) {
  const std::string clip = scratchPath("emptied-while-open.avi");
  std::filesystem::copy_file(clipPath(Clip::CinepakWithPcm), clip, std::filesystem::copy_options::overwrite_existing);
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(clip);
  player.Open();
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  // The same file, emptied behind the open device; it is larger than what FFmpeg keeps
  // of it in memory, so going back to the start must read it again.
  std::filesystem::resize_file(clip, 0);
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 2; }));
  EXPECT_EQ(notices.outcomes(), (std::vector{successful, NotifyOutcome::Failure}));
  EXPECT_EQ(player.mode(), PlaybackMode::Stopped);

  EXPECT_NO_THROW(player.Play());
  EXPECT_NO_THROW(player.Pause());
  runEventLoopFor(100ms);
  EXPECT_EQ(player.mode(), PlaybackMode::Stopped);
  EXPECT_EQ(notices.count(), 2U);
}

// The about window's emblem: Play again on every notice, many times over.
TEST(Notice, PlayingAgainOnEveryNoticeLoopsTheClip) {
  constexpr int loops = 40;
  auto panel = makePanel({200, 200}, panelGrey);
  MediaPlayer player;
  std::vector<NotifyOutcome> outcomes;
  player.setOnNotify([&](NotifyOutcome outcome) {
    outcomes.push_back(outcome);
    if (outcomes.size() < loops) player.Play();
  });
  player.setFileName(clipPath(Clip::TinyLoop));
  player.setDisplayWindow(panel.get());
  player.Open();
  player.DisplayRect(0, 0, 75, 75);
  player.Notify(true);
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return outcomes.size() == loops; }));
  EXPECT_EQ(outcomes, std::vector(loops, successful));
  EXPECT_EQ(player.mode(), PlaybackMode::Stopped);
  EXPECT_GE(player.framesPresented(), static_cast<std::uint64_t>(loops));
  EXPECT_EQ(player.positionMs(), player.lengthMs());
}

TEST(Notice, NoneArrivesOnceTheControlIsDestroyed) {
  std::vector<NotifyOutcome> outcomes;
  {
    MediaPlayer player;
    player.setOnNotify([&](NotifyOutcome outcome) { outcomes.push_back(outcome); });
    player.setFileName(clipPath(Clip::RedThenGreen));
    player.Open();
    playUntilUnderway(player);
  }
  runEventLoopFor(100ms);
  EXPECT_TRUE(outcomes.empty());
}

TEST(Notice, AnExceptionFromTheHandlerDoesNotCrossTheEventLoop) {
  MediaPlayer player;
  int raised = 0;
  player.setOnNotify([&](NotifyOutcome) {
    ++raised;
    player.Close();
    player.Play();  // no device open any more: throws
  });
  player.setFileName(clipPath(Clip::TinyLoop));
  player.Open();
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return raised == 1; }));
  deliverPostedEvents();
  EXPECT_EQ(player.mode(), PlaybackMode::NotOpen);
  EXPECT_THROW(player.Play(), MediaError);
}

}  // namespace
}  // namespace media_test
