// The survey foretells a clip's play: whether it opens, as the device would open it, whether a
// hidden play needs only its clock, and the length the device finds when it plays to the end.

#include <fstream>

#include "FixtureClips.h"
#include "PlayerHarness.h"
#include "platform/media/ClipSurvey.h"
#include "platform/media/DeviceError.h"

namespace media_test {
namespace {

using platform::ClipSurvey;
using platform::MediaPlayer;
using platform::PlaybackMode;

std::int64_t lengthFoundByPlaying(const std::string& path) {
  MediaPlayer player;
  player.setFileName(path);
  player.Open();
  player.Play();
  EXPECT_TRUE(waitUntil([&] { return player.mode() == PlaybackMode::Stopped; }));
  return player.lengthMs();
}

struct SurveyCase {
  const char* name;
  friend void PrintTo(const SurveyCase& value, std::ostream* stream) { *stream << value.name; }
  Clip clip;
  bool runsOnItsClock;
};

class Survey : public ::testing::TestWithParam<SurveyCase> {};

TEST_P(Survey, TellsWhetherAHiddenPlayNeedsOnlyItsClockAndHowLongThePlayLasts) {
  const std::string& path = clipPath(GetParam().clip);
  ClipSurvey survey(path);
  ASSERT_EQ(survey.runsOnItsClock(), GetParam().runsOnItsClock);
  if (!GetParam().runsOnItsClock) return;
  const auto surveyed = std::chrono::duration_cast<std::chrono::milliseconds>(survey.playLength()).count();
  EXPECT_EQ(surveyed, lengthFoundByPlaying(path));
}

INSTANTIATE_TEST_SUITE_P(Clips, Survey,
                         ::testing::Values(SurveyCase{"PictureAlone", Clip::RedThenGreen, true},
                                           SurveyCase{"ShortestPlay", Clip::TinyLoop, true},
                                           SurveyCase{"Emblem", Clip::Emblem, true},
                                           SurveyCase{"PictureAndSound", Clip::CinepakWithPcm, false},
                                           SurveyCase{"SoundAlone", Clip::SoundOnlyWav, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same text as the player's Open, which the survey stands in for.
TEST(Survey, AClipThatDoesNotOpenRaisesTheDevicesText) {
  const std::string damaged = scratchPath("survey-damaged.avi");
  std::ofstream(damaged, std::ios::binary) << "RIFF\0\0\0\0AVI LIST" << std::string(2000, '\x5a');
  for (const std::string& path : {scratchPath("survey-missing.avi"), damaged}) {
    std::string playerText;
    try {
      MediaPlayer player;
      player.setFileName(path);
      player.Open();
    } catch (const platform::MediaError& error) {
      playerText = error.what();
    }
    ASSERT_FALSE(playerText.empty()) << path;
    try {
      ClipSurvey survey(path);
      ADD_FAILURE() << path << " opened";
    } catch (const platform::DeviceError& error) {
      EXPECT_EQ(error.what(), playerText);
    }
  }
}

}  // namespace
}  // namespace media_test
