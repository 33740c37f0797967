// Playing clips as the windows do: open, play, pause, resume, stop, and play again.

#include <filesystem>

#include "FixtureClips.h"
#include "PlayerHarness.h"

namespace media_test {
namespace {

using platform::MediaPlayer;
using platform::NotifyOutcome;
using platform::PlaybackMode;

struct CodecCase {
  const char* name;
  friend void PrintTo(const CodecCase& value, std::ostream* stream) { *stream << value.name; }
  Clip clip;
};

class EveryFormat : public ::testing::TestWithParam<CodecCase> {};

TEST_P(EveryFormat, ShowsTheFirstPictureOnOpenAndPlaysToTheEnd) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  NoticeRecorder notices(player);
  openAndWaitForFirstPicture(player, clipPath(GetParam().clip), panel.get());
  EXPECT_TRUE(showsColour(*panel, {40, 60}, red));
  EXPECT_TRUE(showsColour(*panel, {120, 60}, blue));
  EXPECT_EQ(player.mode(), PlaybackMode::Stopped);
  EXPECT_EQ(player.positionMs(), 0);

  player.Play();
  EXPECT_EQ(player.mode(), PlaybackMode::Playing);
  ASSERT_TRUE(waitUntil([&] { return notices.count() >= 1; }));
  EXPECT_EQ(notices.outcomes(), std::vector{NotifyOutcome::Successful});
  EXPECT_EQ(player.mode(), PlaybackMode::Stopped);
  EXPECT_NEAR(player.positionMs(), 1000, 100);
  EXPECT_EQ(player.positionMs(), player.lengthMs());
  EXPECT_GE(player.framesPresented(), 2U);
  EXPECT_TRUE(showsColour(*panel, {120, 60}, blue));
}

INSTANTIATE_TEST_SUITE_P(Clips, EveryFormat,
                         ::testing::Values(CodecCase{"CinepakWithPcm", Clip::CinepakWithPcm},
                                           CodecCase{"MicrosoftVideo1WithImaAdpcm", Clip::MicrosoftVideo1WithImaAdpcm},
                                           CodecCase{"MjpegWithMsAdpcm", Clip::MjpegWithMsAdpcm},
                                           CodecCase{"Mpeg4WithMp3", Clip::Mpeg4WithMp3},
                                           CodecCase{"ZmbvPalette", Clip::ZmbvPalette},
                                           CodecCase{"QuickTimeGraphicsInMov", Clip::QuickTimeGraphicsInMov},
                                           CodecCase{"Mpeg4WithAacInMp4", Clip::Mpeg4WithAacInMp4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Playback, SoundAloneLastsAsLongAsTheSound) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(clipPath(Clip::SoundOnlyWav));
  player.setDisplayWindow(panel.get());
  player.Open();
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() >= 1; }));
  EXPECT_EQ(notices.outcomes(), std::vector{NotifyOutcome::Successful});
  EXPECT_NEAR(player.positionMs(), 1000, 100);
  EXPECT_EQ(player.framesPresented(), 0U);
  EXPECT_TRUE(panel->children().isEmpty()) << "a clip without a picture puts nothing into the panel";
}

TEST(Playback, TheKindOfClipIsTakenFromItsContentNotItsName) {
  const std::string renamed = scratchPath("cinepak-named.txt");
  std::filesystem::copy_file(clipPath(Clip::CinepakWithPcm), renamed,
                             std::filesystem::copy_options::overwrite_existing);
  MediaPlayer player;
  player.setFileName(renamed);
  EXPECT_NO_THROW(player.Open());
  EXPECT_EQ(player.mode(), PlaybackMode::Stopped);
}

TEST(Playback, ANameWithCyrillicLettersAndSpacesOpens) {
  const std::string renamed = scratchPath("клип с пробелами.avi");
  std::filesystem::copy_file(clipPath(Clip::TinyLoop), renamed, std::filesystem::copy_options::overwrite_existing);
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(renamed);
  ASSERT_NO_THROW(player.Open());
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
}

TEST(Playback, ThePanelShowsThePictureOfTheMoment) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  NoticeRecorder notices(player);
  openAndWaitForFirstPicture(player, clipPath(Clip::RedThenGreen), panel.get());
  EXPECT_TRUE(showsColour(*panel, {80, 60}, red));
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() >= 1; }));
  deliverPostedEvents();
  EXPECT_TRUE(showsColour(*panel, {80, 60}, green));
}

// The transport tests run on a clip without sound (the picture keeps the system's time)
// and on one with sound (the picture follows the audio device).
class Transport : public ::testing::TestWithParam<CodecCase> {
 protected:
  void SetUp() override {
    player.setFileName(clipPath(GetParam().clip));
    player.Open();
  }
  void playUntil(std::int64_t positionMs) {
    player.Play();
    ASSERT_TRUE(waitUntil([&] { return player.positionMs() >= positionMs; }));
  }
  bool playsToTheEnd() {
    return waitUntil([&] { return player.mode() == PlaybackMode::Stopped; });
  }

  MediaPlayer player;
  NoticeRecorder notices{player};
};

TEST_P(Transport, StopHaltsWherePlaybackIsAndPlayGoesOnFromThere) {
  playUntil(300);
  player.Stop();
  EXPECT_EQ(player.mode(), PlaybackMode::Stopped);
  const auto stoppedAt = player.positionMs();
  deliverPostedEvents();
  const auto framesAtStop = player.framesPresented();
  runEventLoopFor(200ms);
  EXPECT_EQ(player.positionMs(), stoppedAt);
  EXPECT_EQ(player.framesPresented(), framesAtStop);

  player.Play();
  EXPECT_GE(player.positionMs(), stoppedAt);
  ASSERT_TRUE(playsToTheEnd());
  deliverPostedEvents();
  EXPECT_EQ(notices.outcomes(), (std::vector{NotifyOutcome::Aborted, NotifyOutcome::Successful}));
}

TEST_P(Transport, PauseTogglesAndResumingGoesOnFromThere) {
  playUntil(300);
  player.Pause();
  EXPECT_EQ(player.mode(), PlaybackMode::Paused);
  const auto pausedAt = player.positionMs();
  runEventLoopFor(200ms);
  EXPECT_EQ(player.positionMs(), pausedAt);

  player.Pause();
  EXPECT_EQ(player.mode(), PlaybackMode::Playing);
  EXPECT_GE(player.positionMs(), pausedAt);
  ASSERT_TRUE(playsToTheEnd());
  EXPECT_EQ(player.positionMs(), player.lengthMs());
  deliverPostedEvents();
  // The pause aborted the play's notice; the resume asked for none.
  EXPECT_EQ(notices.outcomes(), std::vector{NotifyOutcome::Aborted});
}

TEST_P(Transport, PauseDoesNothingUnlessPlayingOrPaused) {
  player.Notify(true);
  player.Pause();
  EXPECT_EQ(player.mode(), PlaybackMode::Stopped);
  playUntil(1);
  ASSERT_TRUE(playsToTheEnd());
  player.Pause();
  EXPECT_EQ(player.mode(), PlaybackMode::Stopped);
  deliverPostedEvents();
  EXPECT_EQ(notices.outcomes(), std::vector{NotifyOutcome::Successful});
}

TEST_P(Transport, PlayAfterTheEndStartsAgainFromTheStart) {
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  const auto end = player.positionMs();
  EXPECT_NEAR(end, 1000, 100);
  player.Play();
  EXPECT_EQ(player.mode(), PlaybackMode::Playing);
  EXPECT_LT(player.positionMs(), end / 2);
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 2; }));
  EXPECT_EQ(player.positionMs(), end);
  EXPECT_EQ(notices.outcomes(), (std::vector{NotifyOutcome::Successful, NotifyOutcome::Successful}));
}

TEST_P(Transport, StopAfterTheEndKeepsTheEndSoPlayStartsAgain) {
  player.Play();
  ASSERT_TRUE(playsToTheEnd());
  player.Stop();
  player.Play();
  EXPECT_LT(player.positionMs(), 500);
  ASSERT_TRUE(playsToTheEnd());
}

TEST_P(Transport, PlayWhilePlayingGoesOnWithoutJumping) {
  playUntil(300);
  player.Play();
  EXPECT_GE(player.positionMs(), 300);
  ASSERT_TRUE(playsToTheEnd());
}

INSTANTIATE_TEST_SUITE_P(Clips, Transport,
                         ::testing::Values(CodecCase{"PictureOnly", Clip::RedThenGreen},
                                           CodecCase{"PictureAndSound", Clip::CinepakWithPcm}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Playback, ATruncatedClipPlaysWhatIsThere) {
  const std::string full = clipPath(Clip::CinepakWithPcm);
  const std::string truncated = scratchPath("truncated-half.avi");
  std::filesystem::copy_file(full, truncated, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::resize_file(truncated, std::filesystem::file_size(full) / 2);
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(truncated);
  ASSERT_NO_THROW(player.Open());
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() >= 1; }));
  EXPECT_EQ(notices.outcomes(), std::vector{NotifyOutcome::Successful});
  EXPECT_GT(player.positionMs(), 0);
  EXPECT_LT(player.positionMs(), 1000);
}

}  // namespace
}  // namespace media_test
