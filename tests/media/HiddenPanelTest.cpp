// A panel that cannot be seen, as the about window's emblem before the window opens: the
// loop goes on, nothing is offered to the panel, and the panel shows the picture of the
// clock's position when it appears.

#include "FixtureClips.h"
#include "PlayerHarness.h"

namespace media_test {
namespace {

using platform::MediaPlayer;

// Plays again on every notice, as the about window does.
class Loop {
 public:
  explicit Loop(MediaPlayer& player) : player_(player) {
    player.setOnNotify([this](platform::NotifyOutcome) {
      ++ends_;
      player_.Play();
    });
    player.Play();
  }
  int ends() const { return ends_; }

 private:
  MediaPlayer& player_;
  int ends_ = 0;
};

struct AppearingCase {
  const char* name;
  std::int64_t stopAtMs;  // the clip is red for half a second, then green
  QColor shown;
};

class PanelAppearing : public ::testing::TestWithParam<AppearingCase> {};

TEST_P(PanelAppearing, ShowsThePictureOfTheClocksPosition) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  openAndWaitForFirstPicture(player, clipPath(Clip::RedThenGreen), panel.get());
  panel->hide();
  Loop loop(player);
  ASSERT_TRUE(waitUntil([&] { return loop.ends() >= 3; }));
  const auto offered = player.framesPresented();
  ASSERT_TRUE(waitUntil([&] { return loop.ends() >= 4 && player.positionMs() >= GetParam().stopAtMs; }));
  player.Stop();
  EXPECT_EQ(player.framesPresented(), offered) << "no picture while the panel cannot be seen";
  EXPECT_NEAR(player.lengthMs(), 1000, 100) << "each loop lasts as long as the clip";
  panel->show();
  ASSERT_TRUE(waitUntil([&] { return player.framesPresented() > offered; }));
  EXPECT_TRUE(showsColour(*panel, {80, 60}, GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Positions, PanelAppearing,
                         ::testing::Values(AppearingCase{"EarlyInTheLoop", 100, red},
                                           AppearingCase{"LateInTheLoop", 700, green}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HiddenPanel, AClipWithSoundPlaysOnAndShowsItsLatestPictureWhenThePanelAppears) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  NoticeRecorder notices(player);
  openAndWaitForFirstPicture(player, clipPath(Clip::CinepakWithPcm), panel.get());
  panel->hide();
  const auto offered = player.framesPresented();
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return player.positionMs() >= 300; }));
  EXPECT_EQ(player.framesPresented(), offered);
  panel->show();
  ASSERT_TRUE(waitUntil([&] { return player.framesPresented() > offered; }));
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  EXPECT_EQ(notices.outcomes(), std::vector{platform::NotifyOutcome::Successful});
}

}  // namespace
}  // namespace media_test
