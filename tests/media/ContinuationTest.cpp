// A play kept by its clock alone and taken over by the player: the player goes on from the
// clock's position, ends when the rest of the clip has played, and its notice comes then.

#include "FixtureClips.h"
#include "PlayerHarness.h"

namespace media_test {
namespace {

using platform::MediaPlayer;
using platform::NotifyOutcome;
using platform::PlaybackContinuation;
using platform::PlaybackMode;
using std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

struct ContinuationCase {
  const char* name;
  friend void PrintTo(const ContinuationCase& value, std::ostream* stream) { *stream << value.name; }
  std::int64_t positionMs;  // RedThenGreen: red for half a second, then green, one second long
  bool panelShown;
  QColor firstShown;  // the first picture the panel shows once it is seen
  std::optional<milliseconds> length = milliseconds{1000};  // nothing: the survey has not told yet
};

// The first picture that reaches the panel, or the panel's own grey.
bool firstPictureShows(QWidget& panel, QColor expected) {
  waitUntil([&] { return !showsColour(panel, {80, 60}, panelGrey); }, milliseconds{2000});
  return showsColour(panel, {80, 60}, expected);
}

class Continuation : public ::testing::TestWithParam<ContinuationCase> {};

TEST_P(Continuation, GoesOnFromTheClocksPositionAndEndsWithTheRestOfTheClip) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  if (!GetParam().panelShown) panel->hide();
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setDisplayWindow(panel.get());
  player.setFileName(clipPath(Clip::RedThenGreen));
  const auto began = SteadyClock::now();
  player.openContinuing(PlaybackContinuation{milliseconds{GetParam().positionMs}, GetParam().length,
                                             PlaybackMode::Playing, false, true});
  EXPECT_GE(player.positionMs(), GetParam().positionMs);
  if (GetParam().panelShown) {
    EXPECT_TRUE(firstPictureShows(*panel, GetParam().firstShown));
  }
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  const auto took = std::chrono::duration_cast<milliseconds>(SteadyClock::now() - began).count();
  EXPECT_NEAR(took, 1000 - GetParam().positionMs, 150) << "only the rest of the clip is played";
  EXPECT_EQ(notices.outcomes(), std::vector{NotifyOutcome::Successful});
  EXPECT_EQ(player.mode(), PlaybackMode::Stopped);
  if (!GetParam().panelShown) {
    EXPECT_EQ(player.framesPresented(), 0u) << "a hidden panel gets no picture";
    panel->show();
    EXPECT_TRUE(firstPictureShows(*panel, GetParam().firstShown));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Positions, Continuation,
    ::testing::Values(ContinuationCase{"EarlyWithThePanelSeen", 100, true, red},
                      ContinuationCase{"LateWithThePanelSeen", 700, true, green},
                      ContinuationCase{"WithThePanelHidden", 300, false, green},
                      ContinuationCase{"WithTheLengthNotYetKnown", 300, true, red, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Continuation, APausedPlayShowsThePictureOfItsPositionAndResumesFromThere) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setDisplayWindow(panel.get());
  player.setFileName(clipPath(Clip::RedThenGreen));
  player.openContinuing(PlaybackContinuation{milliseconds{700}, milliseconds{1000}, PlaybackMode::Paused, false, false});
  ASSERT_TRUE(waitUntil([&] { return showsColour(*panel, {80, 60}, green); }));
  EXPECT_EQ(player.mode(), PlaybackMode::Paused);
  EXPECT_NEAR(player.positionMs(), 700, 5);
  player.Pause();  // resumes
  const auto began = SteadyClock::now();
  ASSERT_TRUE(waitUntil([&] { return player.mode() == PlaybackMode::Stopped; }));
  EXPECT_NEAR(std::chrono::duration_cast<milliseconds>(SteadyClock::now() - began).count(), 300, 150);
  deliverPostedEvents();
  EXPECT_TRUE(notices.outcomes().empty()) << "the paused play was not sent with notification";
}

TEST(Continuation, AtTheEndPlayStartsAgainFromTheStart) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  player.setDisplayWindow(panel.get());
  player.setFileName(clipPath(Clip::RedThenGreen));
  player.openContinuing(PlaybackContinuation{milliseconds{1000}, milliseconds{1000}, PlaybackMode::Stopped, true, false});
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return player.mode() == PlaybackMode::Playing && player.positionMs() < 400; }));
  ASSERT_TRUE(waitUntil([&] { return showsColour(*panel, {80, 60}, red); }));
}

}  // namespace
}  // namespace media_test
