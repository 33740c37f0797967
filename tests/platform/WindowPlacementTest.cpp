#include <gtest/gtest.h>

#include "platform/window/WindowPlacement.h"

namespace {

struct Case {
  const char* what;
  QPoint place;
  QSize size;
  QRect screen;
  QRect available;
  QPoint expected;
  double scale = 1.0;
};

// The viewer (640 x 523 at 238, 129) and the main window (543 x 550 at 393, 41) on a few screens.
const Case cases[] = {
    {"fits: its own place", {238, 129}, {640, 523}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, {238, 129}},
    {"too low on 1024x600: moved up only", {238, 129}, {640, 523}, {0, 0, 1024, 600}, {0, 0, 1024, 600}, {238, 77}},
    {"a panel at the bottom takes its share", {238, 129}, {640, 523}, {0, 0, 1024, 600}, {0, 0, 1024, 570}, {238, 47}},
    {"a panel at the top: moved down below it", {393, 10}, {543, 550}, {0, 0, 1024, 768}, {0, 30, 1024, 738}, {393, 30}},
    // 1024 x 600 device pixels scaled by 1.5 are 683 x 400 (rounded): the window's 815 device
    // pixels end at 1024 only from 139 on.
    {"scaled 1.5 on 1024x600", {393, 41}, {543, 550}, {0, 0, 683, 400}, {0, 0, 683, 400}, {139, 0}, 1.5},
    {"scaled 1.5, fits: its place", {10, 20}, {100, 100}, {0, 0, 683, 400}, {0, 0, 683, 400}, {10, 20}, 1.5},
    {"second screen to the right: its own origin", {238, 129}, {640, 523}, {1280, 0, 1024, 768}, {1280, 0, 1024, 768},
     {1518, 129}},
    {"larger than the screen: its top-left", {10, 10}, {800, 700}, {0, 0, 640, 480}, {0, 0, 640, 480}, {0, 0}},
};

TEST(WindowPlacement, TakesTheLeastMoveIntoTheAvailableArea) {
  for (const Case& c : cases)
    EXPECT_EQ(platform::placeOnScreen(c.place, c.size, c.screen, c.available, c.scale), c.expected) << c.what;
}

}  // namespace
