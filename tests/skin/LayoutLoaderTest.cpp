#include <gtest/gtest.h>

#include "FakeDesktop.h"
#include "skin/Error.h"

namespace {

std::string loadError(const std::string& text, const skin::HandlerTable& handlers = {}) {
  FakeDesktop desktop;
  skin::Form form(desktop);
  skin::ResourceTable resources;
  resources.add("bad.layout", {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
  try {
    form.load(resources, "bad.layout", handlers);
  } catch (const skin::Error& error) {
    return error.what();
  }
  return "";
}

const std::string header = "window frmTest TfrmTest\n  size 10 10\n";

}  // namespace

TEST(LayoutLoader, ErrorsNameFileAndLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } const cases[] = {
      {"unknown kind", header + "pictur fon\n", "bad.layout, строка 3: неизвестный вид элемента «pictur»"},
      {"unknown property", header + "picture fon\n  colur 5\n", "bad.layout, строка 4: неизвестное свойство «colur»"},
      {"unknown picture", header + "picture fon\n  picture nope.jpg\n", "bad.layout, строка 4: нет рисунка «nope.jpg»"},
      {"unknown handler", header + "picture fon\n  on Click fonClick\n", "bad.layout, строка 4: неизвестный обработчик «fonClick»"},
      {"unknown event", header + "picture fon\n  on Clack x\n", "bad.layout, строка 4: неизвестное событие «Clack»"},
      {"unknown parent", header + "picture l1\n  parent pnlL\n", "bad.layout, строка 4: неизвестный родитель «pnlL»"},
      {"parent not a panel", header + "picture a\npicture b\n  parent a\n", "bad.layout, строка 5: «a» не панель"},
      {"duplicate", header + "picture a\npicture a\n", "bad.layout, строка 4: элемент «a» уже есть"},
      {"bad number", header + "picture a\n  place 1 x2\n", "bad.layout, строка 4: «x2» не является числом"},
      {"open quote", header + "label a\n  caption \"abc\n", "bad.layout, строка 4: кавычка не закрыта"},
      {"no window first", "picture a\n", "bad.layout, строка 1: первой должна идти запись window"},
      {"unknown style", header + "label a\n  style fancy\n", "bad.layout, строка 4: неизвестный стиль текста «fancy»"},
      {"unknown outline", header + "panel a\n  outline oval 0 0 5 5\n", "bad.layout, строка 4: контур бывает rounded или rectangle"},
      {"short outline", header + "panel a\n  outline rounded 0 0 5 5\n", "bad.layout, строка 4: свойству outline нужно значений: 7"},
      {"short display area", header + "media a\n  display p 0 0\n", "bad.layout, строка 4: свойству display нужно значений: 5"},
  };
  for (const Case& c : cases) EXPECT_EQ(loadError(c.text), c.message) << c.what;
}

TEST(LayoutLoader, MissingLayoutIsAnError) {
  FakeDesktop desktop;
  skin::Form form(desktop);
  EXPECT_THROW(form.load({}, "frmNone.layout", {}), skin::Error);
}

TEST(LayoutLoader, BuildsControlsWithTheirProperties) {
  const std::string text = header + R"(# comment line
panel pnlL
  place 19 192
  size 50 200
  colour 11295044
  visible no
label Header
  place 168 12
  style heading
  caption "Вельмора. \"кавычки\""
picture a
  parent pnlL
  place 0 50
  size 50 50
  enabled no
  hint "Валентные возможности"
  cursor hand
)";
  FakeDesktop desktop;
  skin::Form form(desktop);
  skin::ResourceTable resources;
  resources.add("ok.layout", {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
  form.load(resources, "ok.layout", {});
  const skin::Control& panel = form.control("pnlL");
  EXPECT_EQ(panel.rect(), (skin::Rect{19, 192, 50, 200}));
  EXPECT_FALSE(panel.visible());
  EXPECT_EQ(panel.colour(), skin::darkColour);
  const skin::Control& header = form.control("Header");
  EXPECT_EQ(header.caption(), "Вельмора. \"кавычки\"");
  EXPECT_TRUE(header.style().font.bold);
  EXPECT_EQ(header.style().font.pixelHeight, 13);
  EXPECT_EQ(header.style().background, skin::lightColour);
  const skin::Control& a = form.control("a");
  EXPECT_EQ(a.parent(), &panel);
  EXPECT_EQ(a.windowOrigin(), (skin::Point{19, 242}));
  EXPECT_FALSE(a.enabled());
  EXPECT_FALSE(a.showing()) << "its panel is hidden";
  EXPECT_EQ(a.hint(), "Валентные возможности");
  EXPECT_EQ(a.cursor(), skin::Cursor::Hand);
}

// The window and its controls take the outlines of the layout when the window is created,
// before its creation handler runs.
TEST(LayoutLoader, OutlinesShapeTheWindowAndItsControlsOnCreation) {
  const std::string text = R"(window frmTest
  size 100 80
  outline rounded 2 1 99 80 20 20
  on Create created
panel pnl
  size 50 40
  outline rectangle 2 2 48 38
media mp
  display pnl 0 0 25 20
)";
  FakeDesktop desktop;
  skin::Form form(desktop);
  skin::ResourceTable resources;
  resources.add("ok.layout", {reinterpret_cast<const unsigned char*>(text.data()), text.size()});
  bool shapedBeforeCreation = false;
  skin::HandlerTable handlers;
  handlers.add("created", [&](const skin::Event&) { shapedBeforeCreation = !form.control("pnl").outline().empty(); });
  form.load(resources, "ok.layout", handlers);
  EXPECT_TRUE(form.outline().empty());
  form.create();
  EXPECT_TRUE(shapedBeforeCreation);
  EXPECT_EQ(form.outline().rows(), skin::Region::roundedRectangle(2, 1, 99, 80, 20, 20).rows());
  EXPECT_EQ(form.control("pnl").outline().rows(), skin::Region::rectangle(2, 2, 48, 38).rows());
  EXPECT_EQ(form.control("mp").display(), "pnl");
  EXPECT_EQ(form.control("mp").displayArea(), (skin::Rect{0, 0, 25, 20}));
}
