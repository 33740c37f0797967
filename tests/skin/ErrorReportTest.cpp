#include <gtest/gtest.h>

#include <stdexcept>

#include "FakeDesktop.h"
#include "skin/ErrorReport.h"

TEST(ErrorReport, FullStopOnlyAfterCharactersThatSortAfterIt) {
  struct Case {
    const char* text;
    const char* shown;
  } const cases[] = {
      {"", ""},
      {"No MCI device open", "No MCI device open."},
      {"Файл не найден", "Файл не найден."},
      {"Ошибка 42", "Ошибка 42."},
      {"already.", "already."},
      {"Стоп!", "Стоп!"},
      {"(скобка)", "(скобка)"},
      {"путь/", "путь/."},
      {"запятая,", "запятая,"},
      {"дефис-", "дефис-"},
  };
  for (const Case& c : cases) EXPECT_EQ(skin::errorReportText(c.text), c.shown) << c.text;
}

TEST(ErrorReport, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
  FakeDesktop desktop;
  skin::Form form(desktop);
  form.runGuarded([](const skin::Event&) { throw std::runtime_error("No MCI device open"); }, {});
  ASSERT_EQ(desktop.messages.size(), 1u);
  EXPECT_EQ(desktop.messages[0].text, "No MCI device open.");
  EXPECT_EQ(desktop.messages[0].caption, "Вельмора");
  EXPECT_EQ(desktop.messages[0].icon, skin::MessageIcon::Error);
  EXPECT_EQ(desktop.messages[0].buttons, skin::MessageButtons::Ok);
}
