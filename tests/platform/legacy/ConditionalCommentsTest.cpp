// The old browser's conditional comments, as its version 6 read them: what holds is markup,
// what does not is left out; a page of today is served as it is.
#include <gtest/gtest.h>

#include "platform/html/legacy/ConditionalComments.h"

namespace platform {
namespace {

QByteArray served(const char* body) { return withConditionalComments(QByteArray("<html><body>") + body + "</body></html>"); }

TEST(ConditionalCommentsTest, ConditionsHoldAsForVersionSix) {
  const std::vector<std::pair<const char*, bool>> conditions = {
      {"IE", true},           {"!IE", false},         {"IE 6", true},         {"IE 5", false},       {"IE 5.5", false},
      {"IE 7", false},        {"lt IE 7", true},      {"lt IE 6", false},     {"lte IE 6", true},    {"lte IE 5.5", false},
      {"gt IE 5", true},      {"gt IE 5.5", true},    {"gt IE 6", false},     {"gte IE 5", true},    {"gte IE 7", false},
      {"(gte IE 5)&(lt IE 7)", true}, {"(IE 5)|(IE 7)", false}, {"!(IE 7)", true}, {"true", true}, {"false", false},
      {"IE 6 junk", false},
  };
  for (const auto& [condition, holds] : conditions) {
    const QByteArray page = served((std::string("<!--[if ") + condition + "]><b>yes</b><![endif]-->").c_str());
    EXPECT_EQ(page.contains("<b>yes</b>"), holds) << condition;
    EXPECT_FALSE(page.contains("[if")) << condition;
  }
}

TEST(ConditionalCommentsTest, TheRevealedFormsAndTheTextAroundThemStay) {
  EXPECT_EQ(served("a<!--[if !IE]><!-->other browsers<!--<![endif]-->b<![if IE]>ie<![endif]>c"),
            "<html><body>abiec</body></html>");
  // Windows-1251 text passes byte for byte.
  EXPECT_EQ(served("\xC2\xEE\xE4\xE0<!--[if IE]>\xF0<![endif]-->"), "<html><body>\xC2\xEE\xE4\xE0\xF0</body></html>");
}

TEST(ConditionalCommentsTest, APageOfTodayAndOneWithoutThemAreServedAsTheyAre) {
  const QByteArray today = "<!DOCTYPE html><html><body><!--[if IE]>old<![endif]--></body></html>";
  EXPECT_EQ(withConditionalComments(today), today);
  const QByteArray html4 = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><p><!--[if IE]>old<![endif]-->";
  EXPECT_EQ(withConditionalComments(html4), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><p>old");
  const QByteArray unclosed = "<p><!--[if IE]>never closed";
  EXPECT_EQ(withConditionalComments(unclosed), unclosed);
}

}  // namespace
}  // namespace platform
