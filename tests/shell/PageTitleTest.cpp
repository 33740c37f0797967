#include <gtest/gtest.h>

#include "shell/PageTitle.h"
#include "shell/Windows1251.h"

TEST(PageNumber, TheShellsNumberRule) {
  struct Case {
    const char* text;
    std::optional<int> number;
  } const cases[] = {
      {"001", 1},   {"009", 9},   {"123", 123}, {"0", 0},         {" 12", 12},        {"+7", 7},
      {"-12", -12}, {"$1F", 31},  {"0x1", 1},   {"x1A", 26},      {"X1a", 26},        {"0X2", 2},
      {"7", 7},     {"42", 42},   {"12 ", {}},  {"1a2", {}},      {"0x", {}},         {"abc", {}},
      {"+", {}},    {"-", {}},    {"", {}},     {"   ", {}},      {"$", {}},          {"+x1", {}},
      {"-$1", {}},  {"\t12", {}}, {"1-2", {}},  {"Tes", {}},      {"C:\\", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::pageNumberOf(c.text), c.number) << "'" << c.text << "'";
}

TEST(PageTitle, ClassifiesTitlesAsTheShellSeesThem) {
  struct Case {
    std::u16string title;
    bool isTest;
    std::optional<int> number;
  } const cases[] = {
      {u"001 Строение атома", false, 1},
      {u"009 Валентные возможности", false, 9},
      {u"test", true, {}},
      {u"Test", false, {}},
      {u"TEST", false, {}},
      {u"test ", false, {}},
      {u"12 x", false, {}},
      {u"Cl и его валентности", false, {}},
      {u"", false, {}},
      {u"7", false, 7},
      {u"42", false, 42},
      {u"Валентность", false, {}},
      {u"٣٤٥", false, {}},  // digits of another script are not the rule's digits
  };
  for (const Case& c : cases) {
    const shell::PageTitle title = shell::classifyTitle(c.title);
    EXPECT_EQ(title.isTest, c.isTest);
    EXPECT_EQ(title.number, c.number);
  }
}

TEST(Windows1251, ConvertsCyrillicAndReplacesTheRest) {
  EXPECT_EQ(shell::toWindows1251(u"Вельмора"), "\xC2\xE5\xEB\xFC\xEC\xEE\xF0\xE0");
  EXPECT_EQ(shell::toWindows1251(u"Ёё№"), "\xA8\xB8\xB9");
  EXPECT_EQ(shell::toWindows1251(u"a\u4E2Db"), "a?b");
  EXPECT_EQ(shell::toWindows1251(u"\U0001F600x"), "?x") << "a surrogate pair is one character";
}
