#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeDesktop.h"
#include "skin/RoundButtons.h"

namespace {

// A window with a background, one round button pair, a disabled picture over another,
// and a capsule panel holding a picture.
const std::string layout = R"(window frmTest TfrmTest
  place 300 200
  size 400 300
picture fon
  place 0 0
  size 400 300
  on MouseDown fonMouseDown
  on MouseMove fonMouseMove
picture i1
  place 10 10
  size 50 50
  on MouseMove dimButton
  on Click i1Click
picture ii1
  place 10 10
  size 50 50
  on MouseMove lightButton
picture under
  place 100 10
  size 50 50
  on MouseMove underMouseMove
  on Click underClick
picture blocked
  place 100 10
  size 50 50
  enabled no
  on MouseMove blockedMouseMove
panel pnl
  place 200 100
  size 50 150
picture inPanel
  parent pnl
  place 0 0
  size 50 50
  on MouseMove inPanelMouseMove
)";

class Dispatch : public ::testing::Test {
 protected:
  void SetUp() override {
    resources.add("test.layout", {reinterpret_cast<const unsigned char*>(layout.data()), layout.size()});
    skin::HandlerTable handlers;
    for (const char* name : {"i1Click", "underMouseMove", "underClick", "blockedMouseMove", "inPanelMouseMove"})
      handlers.add(name, [this, name](const skin::Event& e) { record(name, e); });
    handlers.add("fonMouseDown", [this](const skin::Event& e) {
      record("fonMouseDown", e);
      form.pressBackground(e);
    });
    handlers.add("fonMouseMove", [this](const skin::Event& e) {
      record("fonMouseMove", e);
      buttons.reset();
      form.dragBackground(e);
    });
    buttons.addPair("i1", "ii1");
    buttons.registerHandlers(handlers);
    form.load(resources, "test.layout", handlers);
    buttons.attach(form, nullptr);
    form.shape(skin::Region::roundedRectangle(0, 0, 400, 300, 50, 50));
    form.shapeControl(form.control("pnl"), skin::Region::roundedRectangle(0, 0, 50, 150, 50, 50));
  }
  void record(const std::string& name, const skin::Event& e) {
    log.push_back(name + " " + std::to_string(e.x) + "," + std::to_string(e.y));
  }
  skin::PointerDispatcher& pointer() { return form.pointer(); }
  bool lit() { return !form.control("ii1").visible(); }

  FakeDesktop desktop;
  skin::ResourceTable resources;
  skin::Form form{desktop};
  skin::RoundButtons buttons;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(Dispatch, MovesGoToTheTopmostPictureInItsCoordinates) {
  pointer().moved({35, 35}, false);
  EXPECT_TRUE(lit());
  // Now the unlit picture is hidden, so the lit one beneath gets the moves.
  pointer().moved({12, 12}, false);
  EXPECT_FALSE(lit());
}

TEST_F(Dispatch, DisabledPictureLetsInputThrough) {
  pointer().moved({110, 20}, false);
  pointer().pressed({110, 20}, skin::MouseButton::Left, true);
  pointer().released({110, 20}, skin::MouseButton::Left, false);
  EXPECT_EQ(log, (std::vector<std::string>{"underMouseMove 10,10", "underClick 10,10"}));
}

TEST_F(Dispatch, PointerShapeIsThatOfTheControlUnderIt) {
  form.control("under").setCursor(skin::Cursor::Hand);
  pointer().moved({110, 20}, false);
  EXPECT_EQ(pointer().cursor(), skin::Cursor::Hand);
  pointer().moved({300, 250}, false);
  EXPECT_EQ(pointer().cursor(), skin::Cursor::Arrow);
}

TEST_F(Dispatch, PressOnTheUnlitFaceDoesNothing) {
  pointer().pressed({11, 11}, skin::MouseButton::Left, true);
  pointer().released({11, 11}, skin::MouseButton::Left, false);
  EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, LeftPressCapturesUntilRelease) {
  pointer().moved({35, 35}, false);
  pointer().pressed({35, 35}, skin::MouseButton::Left, true);
  // Far outside the tile, even outside the window: the lit picture still gets the moves
  // and, outside its circle, shows its unlit face again.
  pointer().moved({-50, 500}, true);
  EXPECT_FALSE(lit());
  EXPECT_TRUE(log.empty()) << "the background saw no move while captured";
  // The release inside the tile completes the click although the button is unlit now.
  pointer().released({12, 58}, skin::MouseButton::Left, false);
  EXPECT_EQ(log, (std::vector<std::string>{"i1Click 2,48"}));
}

TEST_F(Dispatch, ReleaseOutsideThePressedPictureIsNoClick) {
  pointer().moved({35, 35}, false);
  pointer().pressed({35, 35}, skin::MouseButton::Left, true);
  pointer().released({60, 35}, skin::MouseButton::Left, false);
  EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, RightPressCapturesNothing) {
  pointer().moved({110, 20}, false);
  pointer().pressed({110, 20}, skin::MouseButton::Right, false);
  pointer().moved({300, 250}, false);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "fonMouseMove 300,250");
}

TEST_F(Dispatch, CaptureNeverOutlivesTheLeftButton) {
  pointer().moved({35, 35}, false);
  pointer().pressed({35, 35}, skin::MouseButton::Left, true);
  // The release was lost (it happened over another program): the next move without the
  // left button held goes where the pointer is.
  pointer().moved({300, 250}, false);
  EXPECT_EQ(pointer().captured(), nullptr);
  EXPECT_EQ(log.back(), "fonMouseMove 300,250");
}

TEST_F(Dispatch, PanelTakesInputOnlyInsideItsOutline) {
  pointer().moved({225, 110}, false);
  EXPECT_EQ(log.back(), "inPanelMouseMove 25,10");
  // The panel's cut-away corner: the window's background beneath gets it.
  pointer().moved({201, 101}, false);
  EXPECT_EQ(log.back(), "fonMouseMove 201,101");
  form.control("pnl").setVisible(false);
  pointer().moved({225, 110}, false);
  EXPECT_EQ(log.back(), "fonMouseMove 225,110");
}

TEST_F(Dispatch, NothingOutsideTheWindowOutline) {
  pointer().moved({1, 1}, false);
  EXPECT_TRUE(log.empty());
}

TEST_F(Dispatch, LeftDragMovesLeftThenTop) {
  pointer().pressed({100, 5 + 100}, skin::MouseButton::Left, true);
  pointer().moved({110, 3 + 100}, true);
  const auto& moves = desktop.lastHost->moves;
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0], (skin::Point{310, 200})) << "left first";
  EXPECT_EQ(moves[1], (skin::Point{310, 198})) << "then top";
}

TEST_F(Dispatch, RightDragRecordsThePressPointButDoesNotMove) {
  pointer().pressed({100, 105}, skin::MouseButton::Right, false);
  pointer().moved({150, 150}, false);
  EXPECT_TRUE(desktop.lastHost->moves.empty());
  // The right press set the press point: a left drag from elsewhere moves by its own offset.
  pointer().pressed({50, 150}, skin::MouseButton::Left, true);
  pointer().moved({52, 150}, true);
  EXPECT_EQ(form.position(), (skin::Point{302, 200}));
}

// A press where no control takes input (an empty part of a panel, as the viewer's video)
// followed by a drag onto the background must not drag from the earlier grab point.
TEST_F(Dispatch, PressOnNothingDoesNotDragFromAnEarlierGrab) {
  pointer().pressed({20, 150}, skin::MouseButton::Left, true);
  pointer().moved({30, 150}, true);
  pointer().released({30, 150}, skin::MouseButton::Left, false);
  const skin::Point dropped = form.position();
  pointer().pressed({225, 200}, skin::MouseButton::Left, true);
  pointer().moved({225, 160}, true);
  pointer().moved({150, 80}, true);
  EXPECT_EQ(form.position(), dropped);
  pointer().released({150, 80}, skin::MouseButton::Left, false);
  pointer().moved({150, 80}, false);
  EXPECT_EQ(log.back(), "fonMouseMove 150,80") << "after the release the background takes moves again";
}

TEST_F(Dispatch, PressOnAButtonDoesNotDrag) {
  pointer().moved({35, 35}, false);
  pointer().pressed({35, 35}, skin::MouseButton::Left, true);
  pointer().moved({80, 80}, true);
  EXPECT_TRUE(desktop.lastHost->moves.empty());
}
