// Damaged files and careless callers: never a crash or a hang, and playback that does
// not stand still on a damaged file's timestamps.

#include <cstdint>
#include <fstream>
#include <random>

#include "FixtureClips.h"
#include "PlayerHarness.h"

namespace media_test {
namespace {

using platform::MediaError;
using platform::MediaPlayer;
using platform::NotifyOutcome;
using platform::PlaybackMode;

std::string contentOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

enum class Damage { ScatteredBytes, OverwrittenStretch, CutShort };

struct DamageCase {
  const char* name;
  Clip clip;
  Damage damage;
  unsigned seed;
  friend void PrintTo(const DamageCase& value, std::ostream* stream) { *stream << value.name; }
};

std::string damaged(const DamageCase& damage) {
  std::string bytes = contentOf(clipPath(damage.clip));
  std::mt19937 random(damage.seed);
  const auto anywhere = [&] { return random() % bytes.size(); };
  switch (damage.damage) {
    case Damage::ScatteredBytes:
      for (int count = 0; count < 20; ++count) bytes[anywhere()] = static_cast<char>(random());
      break;
    case Damage::OverwrittenStretch:
      for (std::size_t at = anywhere(), end = std::min(bytes.size(), at + 300); at < end; ++at)
        bytes[at] = static_cast<char>(random());
      break;
    case Damage::CutShort:
      bytes.resize(anywhere());
      break;
  }
  const std::string path = scratchPath(std::string("damaged-") + damage.name + ".avi");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

class DamagedClip : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedClip, EitherFailsToOpenWithATextOrPlaysToAnEnd) {
  auto panel = makePanel({600, 400}, panelGrey);
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(damaged(GetParam()));
  player.setDisplayWindow(panel.get());
  try {
    player.Open();
  } catch (const MediaError& error) {
    EXPECT_GT(std::string(error.what()).size(), 0U);
    return;
  }
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  EXPECT_EQ(notices.outcomes(), std::vector{NotifyOutcome::Successful});
  player.Play();  // and once more from the start
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 2; }));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedClip,
    ::testing::Values(
        DamageCase{"CinepakScattered1", Clip::CinepakWithPcm, Damage::ScatteredBytes, 1},
        DamageCase{"CinepakScattered2", Clip::CinepakWithPcm, Damage::ScatteredBytes, 2},
        DamageCase{"CinepakStretch", Clip::CinepakWithPcm, Damage::OverwrittenStretch, 3},
        DamageCase{"CinepakCut", Clip::CinepakWithPcm, Damage::CutShort, 4},
        DamageCase{"MicrosoftVideo1Scattered", Clip::MicrosoftVideo1WithImaAdpcm, Damage::ScatteredBytes, 5},
        DamageCase{"MicrosoftVideo1Stretch", Clip::MicrosoftVideo1WithImaAdpcm, Damage::OverwrittenStretch, 6},
        DamageCase{"MjpegScattered", Clip::MjpegWithMsAdpcm, Damage::ScatteredBytes, 7},
        DamageCase{"MjpegCut", Clip::MjpegWithMsAdpcm, Damage::CutShort, 8},
        DamageCase{"Mpeg4Scattered", Clip::Mpeg4WithMp3, Damage::ScatteredBytes, 9},
        DamageCase{"Mpeg4Stretch", Clip::Mpeg4WithMp3, Damage::OverwrittenStretch, 10},
        DamageCase{"Mp4Scattered", Clip::Mpeg4WithAacInMp4, Damage::ScatteredBytes, 11},
        DamageCase{"PaletteStretch", Clip::ZmbvPalette, Damage::OverwrittenStretch, 12}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimestampCase {
  const char* name;
  Clip clip;
  friend void PrintTo(const TimestampCase& value, std::ostream* stream) { *stream << value.name; }
};

class FarTimestamps : public ::testing::TestWithParam<TimestampCase> {};

TEST_P(FarTimestamps, AreTakenOutSoThePlayLastsAsLongAsItsPictures) {
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(clipPath(GetParam().clip));
  player.Open();
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  EXPECT_NEAR(player.positionMs(), 1000, 150);
  EXPECT_GE(player.framesPresented(), 2U);
}

INSTANTIATE_TEST_SUITE_P(Clips, FarTimestamps,
                         ::testing::Values(TimestampCase{"JumpInTheMiddle", Clip::JumpingTimestamps},
                                           TimestampCase{"PictureStampedLate", Clip::LateStartingPicture}),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of a one-second clip of 15 pictures whose stream header claims 15 pictures in
// 2^30 seconds, as damaged clips do: each picture would last 71 million seconds.
std::string withAbsurdFrameRate(Clip clip) {
  std::string bytes = contentOf(clipPath(clip));
  const std::size_t header = bytes.find("strh");
  if (header == std::string::npos || bytes.compare(header + 8, 4, "vids") != 0) return {};
  const std::uint32_t scaleAndRate[] = {1U << 30, 15};  // little-endian, as the machines the tests run on
  bytes.replace(header + 28, sizeof scaleAndRate, reinterpret_cast<const char*>(scaleAndRate), sizeof scaleAndRate);
  const std::string path = scratchPath("absurd-frame-rate.avi");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

TEST(Robustness, AClaimedAbsurdFrameRateEndsWithinTheLengthOfThePictures) {
  const std::string path = withAbsurdFrameRate(Clip::RedThenGreen);
  ASSERT_FALSE(path.empty());
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(path);
  player.Open();
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  EXPECT_EQ(notices.outcomes(), std::vector{NotifyOutcome::Successful});
  EXPECT_LE(player.lengthMs(), 1000) << "15 pictures at no more than the usual pace";
  EXPECT_GE(player.framesPresented(), 2U);
}

// A caller hammering the control in any order, faster than anything plays.
TEST(Robustness, RapidCommandsInAnyOrderLeaveAWorkingControl) {
  auto panel = makePanel({600, 400}, panelGrey);
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(clipPath(Clip::CinepakWithPcm));
  player.setDisplayWindow(panel.get());
  player.Open();
  std::mt19937 random(99);
  for (int step = 0; step < 600; ++step) {
    switch (random() % 8) {
      case 0:
      case 1:
        player.Play();
        break;
      case 2:
        player.Pause();
        break;
      case 3:
        player.Stop();
        break;
      case 4:
        player.Notify(random() % 2 == 0);
        break;
      case 5:
        player.DisplayRect(0, 0, 75, 75);
        break;
      case 6:
        if (random() % 8 == 0) player.Open();
        break;
      default:
        break;
    }
    if (step % 4 == 0) runEventLoopFor(1ms);
  }
  player.Stop();
  deliverPostedEvents();
  const auto before = notices.count();
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() > before; }));
  EXPECT_EQ(notices.outcomes().back(), NotifyOutcome::Successful);
  EXPECT_EQ(player.mode(), PlaybackMode::Stopped);
}

}  // namespace
}  // namespace media_test
