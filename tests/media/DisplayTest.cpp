// Pictures in the display panel: where they sit, how they are scaled, and that the panel
// keeps its background, its children and its mouse input.

#include <QLabel>

#include "FixtureClips.h"
#include "PlayerHarness.h"

namespace media_test {
namespace {

using platform::MediaPlayer;
using platform::NotifyOutcome;
using platform::PlaybackMode;

// A picture that fits the panel stays at its natural size, centred; a larger or a wider
// one is reduced to fit with its aspect ratio kept, the rest of the panel in its colour.
class FittingPicture : public ::testing::TestWithParam<Clip> {};

// Square pixels, and pixels twice as wide that are shown widened to the same picture.
TEST_P(FittingPicture, IsCentredAtNaturalSize) {
  auto panel = makePanel({600, 400}, panelGrey);
  MediaPlayer player;
  openAndWaitForFirstPicture(player, clipPath(GetParam()), panel.get());
  EXPECT_TRUE(showsColour(*panel, {222, 142}, red)) << "the picture's top left at 220, 140";
  EXPECT_TRUE(showsColour(*panel, {377, 257}, blue));
  EXPECT_TRUE(showsColour(*panel, {383, 200}, panelGrey)) << "right of the picture";
  EXPECT_TRUE(showsColour(*panel, {260, 263}, panelGrey)) << "below the picture";
  EXPECT_TRUE(showsColour(*panel, {10, 10}, panelGrey));
}

INSTANTIATE_TEST_SUITE_P(Pixels, FittingPicture, ::testing::Values(Clip::CinepakWithPcm, Clip::WidePixels),
                         [](const auto& info) { return info.param == Clip::WidePixels ? "Wide" : "Square"; });

TEST(Display, ALargerPictureIsReducedToFitWithItsAspectKept) {
  auto panel = makePanel({80, 120}, panelGrey);  // 160 x 120 becomes 80 x 60, 30 from the top
  MediaPlayer player;
  openAndWaitForFirstPicture(player, clipPath(Clip::CinepakWithPcm), panel.get());
  EXPECT_TRUE(showsColour(*panel, {4, 34}, red));
  EXPECT_TRUE(showsColour(*panel, {76, 86}, blue));
  EXPECT_TRUE(showsColour(*panel, {40, 25}, panelGrey)) << "above the picture";
  EXPECT_TRUE(showsColour(*panel, {40, 95}, panelGrey)) << "below the picture";
}

// The about window sets the rectangle after Open; it works the same before.
class ScaledIntoRectangle : public ::testing::TestWithParam<bool> {};

TEST_P(ScaledIntoRectangle, TheEmblemFillsSeventyFiveSquarePixels) {
  const bool rectangleBeforeOpen = GetParam();
  auto panel = makePanel({200, 200}, panelGrey);
  MediaPlayer player;
  NoticeRecorder notices(player);
  if (rectangleBeforeOpen) player.DisplayRect(0, 0, 75, 75);
  openAndWaitForFirstPicture(player, clipPath(Clip::Emblem), panel.get());
  if (!rectangleBeforeOpen) player.DisplayRect(0, 0, 75, 75);
  const auto expectEmblemInSquare = [&] {
    EXPECT_TRUE(showsColour(*panel, {10, 37}, red));
    EXPECT_TRUE(showsColour(*panel, {65, 37}, blue));
    EXPECT_TRUE(showsColour(*panel, {65, 72}, blue));
    EXPECT_TRUE(showsColour(*panel, {80, 37}, panelGrey)) << "right of the square";
    EXPECT_TRUE(showsColour(*panel, {37, 80}, panelGrey)) << "below the square";
  };
  expectEmblemInSquare();
  player.Play();  // the later pictures are converted at the rectangle's size
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  deliverPostedEvents();
  expectEmblemInSquare();
}

INSTANTIATE_TEST_SUITE_P(Order, ScaledIntoRectangle, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "RectangleBeforeOpen" : "RectangleAfterOpen"; });

TEST(Display, ARectangleTheDeviceCannotUseHasNoEffect) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  openAndWaitForFirstPicture(player, clipPath(Clip::CinepakWithPcm), panel.get());
  EXPECT_NO_THROW(player.DisplayRect(0, 0, 0, 75));
  EXPECT_NO_THROW(player.DisplayRect(0, 0, 75, -1));
  EXPECT_TRUE(showsColour(*panel, {157, 117}, blue));
}

TEST(Display, MouseInputOverThePictureGoesToThePanel) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  openAndWaitForFirstPicture(player, clipPath(Clip::CinepakWithPcm), panel.get());
  EXPECT_EQ(panel->childAt(40, 60), nullptr);
}

TEST(Display, ThePanelsOwnChildrenStayInFrontOfThePicture) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  QLabel caption(panel.get());
  caption.setGeometry(0, 0, 50, 20);
  caption.setStyleSheet("background: yellow");
  caption.show();
  MediaPlayer player;
  openAndWaitForFirstPicture(player, clipPath(Clip::CinepakWithPcm), panel.get());
  EXPECT_TRUE(showsColour(*panel, {10, 10}, QColor(255, 255, 0)));
  EXPECT_TRUE(showsColour(*panel, {10, 60}, red));
  EXPECT_EQ(panel->childAt(10, 10), &caption);
}

TEST(Display, APanelGoneBeforeOpenIsForgottenAndTheClipStillPlays) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setDisplayWindow(panel.get());
  panel.reset();
  player.setFileName(clipPath(Clip::CinepakWithPcm));
  ASSERT_NO_THROW(player.Open());
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  EXPECT_EQ(notices.outcomes(), std::vector{NotifyOutcome::Successful});
}

TEST(Display, APanelDestroyedWhilePlayingLeavesTheControlWorking) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  NoticeRecorder notices(player);
  openAndWaitForFirstPicture(player, clipPath(Clip::CinepakWithPcm), panel.get());
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return player.positionMs() >= 200; }));
  panel.reset();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  player.Play();
  player.Close();
  EXPECT_EQ(player.mode(), PlaybackMode::NotOpen);
}

TEST(Display, APanelGivenAfterOpenReceivesThePictures) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  NoticeRecorder notices(player);
  player.setFileName(clipPath(Clip::RedThenGreen));
  player.Open();
  player.setDisplayWindow(panel.get());
  player.Play();
  ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
  deliverPostedEvents();
  EXPECT_TRUE(showsColour(*panel, {80, 60}, green));
}

TEST(Display, ClosingTakesThePictureOutOfThePanel) {
  auto panel = makePanel(fixturePictureSize, panelGrey);
  MediaPlayer player;
  openAndWaitForFirstPicture(player, clipPath(Clip::CinepakWithPcm), panel.get());
  player.Close();
  EXPECT_TRUE(showsColour(*panel, {40, 60}, panelGrey));
}

}  // namespace
}  // namespace media_test
