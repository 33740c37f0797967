#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "skin/RoundButtons.h"

TEST(HotZone, IntegerSumAgainst441) {
  struct Case {
    int x, y;
    bool inside, outside;
  } const cases[] = {
      {25, 25, true, false}, {5, 25, true, false},  {4, 25, false, false}, {3, 25, false, true},
      {46, 25, false, false}, {25, 4, false, false}, {25, 46, false, false}, {45, 25, true, false},
      {10, 10, false, true}, {11, 11, true, false}, {0, 0, false, true},    {49, 49, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(skin::insideHotZone(c.x, c.y), c.inside) << c.x << "," << c.y;
    EXPECT_EQ(skin::outsideHotZone(c.x, c.y), c.outside) << c.x << "," << c.y;
  }
}

TEST(HotZone, MiddleRowLightsFromFiveToFortyFive) {
  for (int x = 0; x < 50; ++x) EXPECT_EQ(skin::insideHotZone(x, 25), x >= 5 && x <= 45) << x;
}

namespace {

const std::string buttonsLayout = R"(window frmTest TfrmTest
  place 100 100
  size 200 100
picture fon
  place 0 0
  size 200 100
picture i1
  place 10 10
  size 50 50
picture ii1
  place 10 10
  size 50 50
  hint "Предыдущая страница"
picture i2
  place 70 10
  size 50 50
picture ii2
  place 70 10
  size 50 50
  hint "Последующая страница"
label lblStatus
  place 10 70
  style status
)";

// A window with two pairs and a status line.
class ButtonsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resources.add("test.layout", {reinterpret_cast<const unsigned char*>(buttonsLayout.data()), buttonsLayout.size()});
    form.load(resources, "test.layout", {});
    unlit = &form.control("ii1");
    unlit2 = &form.control("ii2");
    status = &form.control("lblStatus");
    buttons.addPair("i1", "ii1");
    buttons.addPair("i2", "ii2");
    buttons.attach(form, status);
  }
  skin::Event at(int x, int y) {
    skin::Event e;
    e.kind = skin::EventKind::MouseMove;
    e.x = x;
    e.y = y;
    return e;
  }

  FakeDesktop desktop;
  skin::ResourceTable resources;
  skin::Form form{desktop};
  skin::RoundButtons buttons;
  skin::Control *unlit, *unlit2, *status;
};

}  // namespace

TEST_F(ButtonsFixture, EntryLightsAndWritesTheHint) {
  buttons.enter(*unlit, at(25, 25));
  EXPECT_FALSE(unlit->visible());
  EXPECT_EQ(status->caption(), "Предыдущая страница");
}

TEST_F(ButtonsFixture, OnTheCircleNothingChangesEitherWay) {
  status->setCaption("прежний текст");
  buttons.enter(*unlit, at(4, 25));
  EXPECT_TRUE(unlit->visible());
  EXPECT_EQ(status->caption(), "прежний текст");
  unlit->setVisible(false);
  buttons.leave(*unlit, at(4, 25));
  EXPECT_FALSE(unlit->visible());
  buttons.leave(*unlit, at(3, 25));
  EXPECT_TRUE(unlit->visible());
  EXPECT_EQ(status->caption(), "прежний текст") << "unlighting leaves the status line alone";
}

TEST_F(ButtonsFixture, ResetShowsEveryUnlitPictureAndEmptiesTheStatusLine) {
  buttons.enter(*unlit, at(25, 25));
  unlit2->setVisible(false);
  buttons.reset();
  EXPECT_TRUE(unlit->visible());
  EXPECT_TRUE(unlit2->visible());
  EXPECT_EQ(status->caption(), "");
}

TEST_F(ButtonsFixture, HintOnlyHotspotWritesItsHintAndNothingElse) {
  skin::Control& dots = form.control("fon");
  dots.setHint("Гибридизация и валентные возможности");
  unlit->setVisible(false);
  buttons.writeHint(dots);
  EXPECT_EQ(status->caption(), "Гибридизация и валентные возможности");
  EXPECT_FALSE(unlit->visible());
  EXPECT_TRUE(unlit2->visible());
}

TEST_F(ButtonsFixture, ResetOfUnlitButtonsRepaintsNothing) {
  buttons.enter(*unlit, at(25, 25));
  buttons.reset();
  const int before = desktop.lastHost->repaints;
  for (int i = 0; i < 10; ++i) buttons.reset();
  EXPECT_EQ(desktop.lastHost->repaints, before);
}

TEST_F(ButtonsFixture, LabelSizesItselfToItsText) {
  status->setCaption("abcd");
  EXPECT_EQ(status->rect().width, 4 * 13 / 2);
  EXPECT_EQ(status->rect().left, 10);
}
