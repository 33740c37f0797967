// The old browser's conditional compilation, as its script engine of version 5.6 ran it: the
// idioms of the disc era come out as the plain scripts that mean the same, each checked here
// by running it in the engine of today.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJSEngine>

#include "platform/html/legacy/ConditionalCompilation.h"

namespace platform {
namespace {

QByteArray page(const std::string& script) { return QByteArray::fromStdString("<html><body><script>" + script + "</script></body></html>"); }

// The engine of today, which needs an application around it.
void haveApplication() {
  static int argc = 1;
  static char name[] = "platform_legacy_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

// The script the page is served with, run: what `result` holds at its end.
QString outcome(const QByteArray& served) {
  haveApplication();
  const QString text = QString::fromLatin1(served);
  const qsizetype start = text.indexOf(QLatin1String("<script>")) + 8;
  const QString script = text.mid(start, text.indexOf(QLatin1String("</script>")) - start);
  QJSEngine engine;
  const QJSValue value = engine.evaluate(QStringLiteral("var result; ") + script + QStringLiteral("; String(result)"));
  return value.isError() ? QStringLiteral("error: ") + value.toString() : value.toString();
}

TEST(ConditionalCompilationTest, TheIdiomsOfTheTimeRunAsInTheOldBrowser) {
  const std::vector<std::pair<std::string, const char*>> idioms = {
      // Browser sniffing in one expression.
      {"result = /*@cc_on!@*/false;", "true"},
      {"/*@cc_on @if (@_jscript_version >= 5) result = 'five'; @else result = 'old'; @end @*/", "five"},
      {"/*@cc_on @if (@_jscript_version >= 5.7) result = 'seven'; @elif (@_jscript_version >= 5.5) result = 'six';"
       " @else result = 'old'; @end @*/",
       "six"},
      // Code for other browsers between two such comments.
      {"/*@cc_on\n @if (@_win32)\n result = 'windows';\n @else @*/\n result = 'other';\n /*@end\n@*/", "windows"},
      {"/*@cc_on @if (@_mac || @_win16) result = 'elsewhere'; @else result = 'here'; @end @*/", "here"},
      {"/*@cc_on result = @_jscript + ',' + @_jscript_version + ',' + isNaN(@_PowerPC); @*/", "true,5.6,true"},
      {"/*@cc_on @set @debug = 1 @*/ /*@if (@debug == 1) result = 'debugging'; @end @*/", "debugging"},
      // An ordinary comment, a string with an at sign and a comment before the switch stay.
      {"/*@ before @*/ result = 'a@b.ru'; /*@cc_on result += '!'; @*/ /* @if */", "a@b.ru!"},
  };
  for (const auto& [script, expected] : idioms) {
    const QByteArray served = withConditionalCompilation(page(script));
    EXPECT_EQ(outcome(served).toStdString(), expected) << served.toStdString();
  }
}

TEST(ConditionalCompilationTest, ItStaysOnForTheLaterScriptsOfThePage) {
  const QByteArray served = withConditionalCompilation(
      "<html><script>/*@cc_on @*/</script><p>@ sign in text</p><script>result = /*@!@*/false;</script></html>");
  EXPECT_TRUE(served.contains("<p>@ sign in text</p>"));
  EXPECT_TRUE(served.contains("<script>result = !false;</script>")) << served.toStdString();
}

TEST(ConditionalCompilationTest, PagesOfTodayVbScriptAndPagesWithoutItAreServedAsTheyAre) {
  const QByteArray today = "<!DOCTYPE html><script>result = /*@cc_on!@*/false;</script>";
  EXPECT_EQ(withConditionalCompilation(today), today);
  const QByteArray vb = "<script language=\"VBScript\">' @cc_on\nMsgBox \"/*@\"</script>";
  EXPECT_EQ(withConditionalCompilation(vb), vb);
  const QByteArray plain = "<script>var a = /*@ note @*/ 1;</script>";
  EXPECT_EQ(withConditionalCompilation(plain), plain);
  // Windows-1251 text passes byte for byte.
  EXPECT_EQ(withConditionalCompilation("\xC2\xE5<script>/*@cc_on x = '\xF0'; @*/</script>"),
            "\xC2\xE5<script> x = '\xF0'; </script>");
}

}  // namespace
}  // namespace platform
