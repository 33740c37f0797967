#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeDesktop.h"
#include "skin/Error.h"
#include "skin/RoundButtons.h"

namespace {

// A window with a round button pair, a glyph, a panel with a button, an HTML view, and
// keys bound to handlers by name.
const std::string layout = R"(window keyWindow
  size 400 300
  key Alt+Left goBack
  key Ctrl+Plus zoomIn
  key Ctrl+Shift+S save
  key Escape fold
picture background
  size 400 300
picture backLit
  place 10 10
  size 50 50
  on Click goBack
picture back
  place 10 10
  size 50 50
  hint "Назад"
  spoken "Назад по курсу"
picture glyph
  place 300 10
  size 15 15
  hint "Свернуть"
  on Click minimise
panel drawer
  place 200 100
  size 50 50
  visible no
picture drawerButton
  parent drawer
  size 50 50
  on Click openDrawerItem
html page
  place 20 80
  size 100 100
label status
  place 0 280
)";

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    resources.add("test.layout", {reinterpret_cast<const unsigned char*>(layout.data()), layout.size()});
    skin::HandlerTable handlers;
    for (const char* name : {"goBack", "zoomIn", "save", "fold", "minimise", "openDrawerItem"})
      handlers.add(name, [this, name](const skin::Event&) { log.push_back(name); });
    buttons.addPair("backLit", "back");
    form.load(resources, "test.layout", handlers);
    buttons.attach(form, &form.control("status"));
  }
  std::vector<std::string> stopNames() {
    std::vector<std::string> names;
    for (const skin::Control* stop : form.focus().stops()) names.push_back(stop->name());
    return names;
  }
  bool press(skin::Key key, bool ctrl = false, bool alt = false, bool shift = false) {
    return form.keyPressed({key, ctrl, alt, shift});
  }

  FakeDesktop desktop;
  skin::ResourceTable resources;
  skin::Form form{desktop};
  skin::RoundButtons buttons;
  std::vector<std::string> log;
};

}  // namespace

TEST(KeyChords, NamedAsTheLayoutsWriteThem) {
  struct Case {
    const char* text;
    std::optional<skin::KeyChord> chord;
  };
  const Case cases[] = {
      {"Alt+Left", skin::KeyChord{skin::Key::Left, false, true, false}},
      {"Ctrl+Shift+S", skin::KeyChord{skin::Key::S, true, false, true}},
      {"Shift+F3", skin::KeyChord{skin::Key::F3, false, false, true}},
      {"Ctrl+0", skin::KeyChord{skin::Key::Zero, true, false, false}},
      {"Escape", skin::KeyChord{skin::Key::Escape, false, false, false}},
      {"Meta+Left", std::nullopt},
      {"Ctrl+", std::nullopt},
      {"PageDown", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(skin::keyChordNamed(c.text), c.chord) << c.text;
}

TEST_F(Keyboard, BoundKeysRunTheirHandlersAndOthersAreLeft) {
  EXPECT_TRUE(press(skin::Key::Left, false, true));
  EXPECT_TRUE(press(skin::Key::Plus, true));
  EXPECT_TRUE(press(skin::Key::S, true, false, true));
  EXPECT_FALSE(press(skin::Key::S, true));
  EXPECT_FALSE(press(skin::Key::Left));
  EXPECT_EQ(log, (std::vector<std::string>{"goBack", "zoomIn", "save"}));
}

TEST_F(Keyboard, TabStopsAtShowingClickableControlsThenThePage) {
  EXPECT_EQ(stopNames(), (std::vector<std::string>{"backLit", "glyph", "page"}));
  form.control("drawer").setVisible(true);
  EXPECT_EQ(stopNames(), (std::vector<std::string>{"backLit", "glyph", "drawerButton", "page"}));
}

TEST_F(Keyboard, TabRoundsBothWaysAndEnterOrSpaceClicks) {
  press(skin::Key::Tab);
  EXPECT_EQ(form.focus().current()->name(), "backLit");
  press(skin::Key::Tab, false, false, true);
  EXPECT_EQ(form.focus().current()->name(), "page");
  EXPECT_FALSE(press(skin::Key::Enter)) << "the page takes its own Enter";
  press(skin::Key::Tab);
  press(skin::Key::Tab);
  EXPECT_EQ(form.focus().current()->name(), "glyph");
  EXPECT_TRUE(press(skin::Key::Space));
  EXPECT_EQ(log, (std::vector<std::string>{"minimise"}));
}

TEST_F(Keyboard, AFocusedRoundButtonShowsItsLitFaceAndHint) {
  press(skin::Key::Tab);
  EXPECT_FALSE(form.control("back").visible());
  EXPECT_EQ(form.control("status").caption(), "Назад");
  EXPECT_EQ(form.control("backLit").hint(), "Назад") << "the lit face answers to the button's name";
  EXPECT_EQ(form.control("backLit").spokenName(), "Назад по курсу") << "and to its name for a screen reader";
  press(skin::Key::Enter);
  EXPECT_EQ(log, (std::vector<std::string>{"goBack"}));
  press(skin::Key::Tab);
  EXPECT_TRUE(form.control("back").visible());
  EXPECT_EQ(form.control("status").caption(), "Свернуть");
  press(skin::Key::Tab);
  EXPECT_EQ(form.focus().current()->name(), "page");
  EXPECT_EQ(form.control("status").caption(), "") << "the line names no button once the page has the focus";
}

TEST_F(Keyboard, ThePageIsToldWhetherShiftTabReachedIt) {
  std::vector<bool> backwards;
  form.focus().addListener([&](skin::Control*, skin::Control* current) {
    if (current && current->windowed()) backwards.push_back(form.focus().reachedBackwards());
  });
  press(skin::Key::Tab, false, false, true);
  press(skin::Key::Tab);
  press(skin::Key::Tab);
  press(skin::Key::Tab);
  EXPECT_EQ(backwards, (std::vector<bool>{true, false}));
  EXPECT_FALSE(form.focus().reachedBackwards()) << "only while the step is told";
}

TEST_F(Keyboard, AFocusedButtonThatWasHiddenIsNotPressed) {
  form.control("drawer").setVisible(true);
  press(skin::Key::Tab);
  press(skin::Key::Tab);
  press(skin::Key::Tab);
  EXPECT_EQ(form.focus().current()->name(), "drawerButton");
  form.control("drawer").setVisible(false);
  EXPECT_FALSE(press(skin::Key::Enter));
  EXPECT_TRUE(log.empty());
}

// The viewer binds Space to play and pause: that holds with the focus on a button, which
// Enter presses.
TEST(KeyLayouts, SpaceBoundByTheWindowKeepsItsMeaningWhereverTheFocusIs) {
  const std::string text = "window w\n  size 100 100\n  key Space togglePlayback\n"
                           "picture play\n  size 50 50\n  on Click play\n";
  FakeDesktop desktop;
  skin::ResourceTable resources;
  resources.add("viewer.layout", {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
  std::vector<std::string> log;
  skin::HandlerTable handlers;
  for (const char* name : {"togglePlayback", "play"})
    handlers.add(name, [&log, name](const skin::Event&) { log.push_back(name); });
  skin::Form form(desktop);
  form.load(resources, "viewer.layout", handlers);
  form.keyPressed({skin::Key::Tab, false, false, false});
  form.keyPressed({skin::Key::Space, false, false, false});
  form.keyPressed({skin::Key::Enter, false, false, false});
  EXPECT_EQ(log, (std::vector<std::string>{"togglePlayback", "play"}));
}

TEST(KeyLayouts, AnUnknownKeyOrHandlerNamesItsLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"window w\n  key Hyper+X goBack\n", "строка 2: неизвестная клавиша «Hyper+X»"},
      {"window w\n  size 1 1\n  key F1 nothing\n", "строка 3: неизвестный обработчик «nothing»"},
  };
  for (const auto& [text, message] : cases) {
    FakeDesktop desktop;
    skin::ResourceTable resources;
    resources.add("bad.layout", {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    skin::Form form(desktop);
    try {
      form.load(resources, "bad.layout", {});
      ADD_FAILURE() << "no error for " << text;
    } catch (const skin::Error& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

TEST(WheelNotches, WholeNotchesFromMouseAndTouchpadTurns) {
  const std::pair<std::vector<int>, std::vector<int>> cases[] = {
      {{120, 120, -120}, {1, 1, -1}},        // a mouse wheel: a step a notch
      {{240}, {2}},                          // two notches in one event
      {{30, 30, 30, 30, 30}, {0, 0, 0, 1, 0}},  // a touchpad's small turns add up
      {{90, -30, -90}, {0, 0, -1}},          // turning back drops what was left over
  };
  for (const auto& [turns, expected] : cases) {
    skin::WheelNotches wheel;
    std::vector<int> notches;
    for (int turn : turns) notches.push_back(wheel.turned(turn));
    EXPECT_EQ(notches, expected);
  }
}
