#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Widget grabbing works without a screen; a real X server adds nothing here.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The tests play silently unless one chooses otherwise: SDL's dummy output takes the
  // sound at the real pace, so the picture still follows an audio clock.
  if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
