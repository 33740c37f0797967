#include <gtest/gtest.h>

#include "platform/window/ScreenFit.h"

namespace {

// The shell's window (543 x 550) and the viewer's (640 x 523) on common laptop screens.
TEST(ScreenFit, TheLargestQuarterStepThatFitsAndNeverBelowOne) {
  struct Case {
    skin::Size window;
    double desktopScale;
    skin::Size available;
    double expected;
  };
  const Case cases[] = {
      {{543, 550}, 1.0, {1366, 768}, 1.0},
      {{543, 550}, 1.5, {1920, 1080}, 1.5},   // fits at the desktop's scale
      {{543, 550}, 1.5, {1366, 768}, 1.25},   // 815 x 825 would not
      {{640, 523}, 1.5, {1366, 768}, 1.25},
      {{543, 550}, 1.5, {1024, 600}, 1.0},
      {{600, 460}, 1.5, {1024, 600}, 1.25},
      {{543, 550}, 1.75, {1366, 740}, 1.25},  // a panel takes 28 pixels
      {{543, 550}, 2.0, {1024, 500}, 1.0},    // nothing fits: the skin's own size
      {{543, 550}, 1.3, {1366, 700}, 1.25},   // a desktop scale between the steps
      {{543, 550}, 0.75, {640, 480}, 0.75},   // a smaller scale the student chose stays
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(platform::fittingScale(c.window, c.desktopScale, c.available), c.expected)
        << c.window.width << "x" << c.window.height << " at " << c.desktopScale << " in " << c.available.width << "x"
        << c.available.height;
}

}  // namespace
