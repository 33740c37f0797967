// The VBScript of the disc-era pages, translated and run as the old browser ran it: each
// program here is run in a page of its own (a window, a document without elements, dialogs
// that answer OK and «Анна») and judged by what it leaves in `result` and what it showed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJSEngine>

namespace {

void haveApplication() {
  static int argc = 1;
  static char name[] = "platform_legacy_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication application(argc, argv);
}

const char* const page = R"(
var window = this, shown = [], told = [], blocks = [];
window.alert = function (text) { shown.push('alert:' + text); };
window.confirm = function (text) { shown.push('confirm:' + text); return true; };
window.prompt = function (text, given) { shown.push('prompt:' + text); return 'Анна'; };
var document = {readyState: 'interactive', getElementById: function () { return null; },
  getElementsByName: function () { return []; },
  querySelectorAll: function (selector) { return selector.indexOf('vbs') >= 0 ? blocks : []; }};
)";

struct Outcome {
  std::string result;
  std::string shown;
  std::string told;
};

// The program run as a page's one VBScript block, then `after` (the page's own JavaScript).
Outcome run(const std::string& program, const std::string& after = "") {
  haveApplication();
  QFile source(QStringLiteral(VBSCRIPT_SOURCE));
  if (!source.open(QIODevice::ReadOnly)) return {"no translator", "", ""};
  QJSEngine engine;
  engine.evaluate(QString::fromUtf8(page));
  // `result` is the page's variable, declared as a page of the time declared it.
  engine.globalObject().setProperty(QStringLiteral("program"), QString::fromStdString("Dim result\n" + program));
  engine.evaluate(QStringLiteral("blocks.push({text: program, htmlFor: '', event: ''});"));
  const QJSValue translator = engine.evaluate(QStringLiteral("(function (shared) {\n") + QString::fromUtf8(source.readAll()) +
                                              QStringLiteral("\n})"));
  const QJSValue shared = engine.evaluate(QStringLiteral("({tell: function (message) { told.push(message.notice); }})"));
  const QJSValue ran = translator.call({shared});
  if (ran.isError()) return {"error: " + ran.toString().toStdString(), "", ""};
  const QJSValue ended = engine.evaluate(QString::fromStdString(after) +
                                         QStringLiteral(";\nString(typeof __ulixVb === 'undefined' ? 'none' : __ulixVb.G.result)"));
  return {ended.isError() ? "error: " + ended.toString().toStdString() : ended.toString().toStdString(),
          engine.evaluate(QStringLiteral("shown.join('|')")).toString().toStdString(),
          engine.evaluate(QStringLiteral("told.join('|')")).toString().toStdString()};
}

TEST(VbScriptTest, ThePagesLanguageRunsAsWritten) {
  const std::vector<std::pair<std::string, std::string>> programs = {
      // loops of every kind, and Exit For
      {"Dim i, total\ntotal = 0\nFor i = 10 To 1 Step -3\n  total = total + i\nNext\n"
       "Do While total < 30\n  total = total * 2\nLoop\nDo\n  total = total - 1\nLoop Until total Mod 7 = 0\n"
       "While total > 20 : total = total \\ 2 : Wend\nFor Each i In Array(1, 2, 3)\n  If i = 2 Then Exit For\n  total = total + i\nNext\n"
       "result = total",
       "11"},
      // strings, with the language's own functions, concatenation and comparison in any case
      {"Dim s\ns = \"Водород и \"\"кислород\"\"\"\n"
       "result = Left(s, 3) & \"|\" & Right(s, 3) & \"|\" & Mid(s, 4, 4) & \"|\" & InStr(5, s, \"о\") & \"|\" & "
       "Replace(LCase(s), \"о\", \"0\") & \"|\" & Len(s) & \"|\" & UCASE(\"sp\") & (\"5\" = 5)",
       "Вод|од\"|ород|6|в0д0р0д и \"кисл0р0д\"|20|SPTrue"},
      // numbers: whole division, Mod, powers, rounding to even, and + adding numbers given as text
      {"result = (17 \\ 5) & \",\" & (17 Mod 5) & \",\" & 2 ^ 10 & \",\" & -2 ^ 2 & \",\" & Round(2.5) & \",\" & Round(3.5) & "
       "\",\" & CInt(\"7\") + 1 & \",\" & Int(-1.5) & \",\" & Fix(-1.5) & \",\" & Hex(255) & Sgn(-3) & StrComp(\"a\", \"A\", 1)",
       "3,2,1024,-4,2,4,8,-2,-1,FF-10"},
      // arrays, ReDim Preserve, a Function's own name as its result, Select Case with texts
      {"Dim marks()\nReDim marks(2)\nmarks(0) = 5 : marks(1) = 4 : marks(2) = 3\nReDim Preserve marks(3)\nmarks(3) = 5\n"
       "Function Average(values)\n  Dim i, sum\n  For i = 0 To UBound(values)\n    sum = sum + values(i)\n  Next\n"
       "  Average = sum / (UBound(values) + 1)\nEnd Function\n"
       "Select Case LCase(\"Отлично\")\n  Case \"хорошо\", \"отлично\"\n    result = Average(marks)\n  Case Else\n    result = 0\nEnd Select",
       "4.25"},
      // On Error Resume Next goes on past an error and Err tells it
      {"Sub Risky()\n  On Error Resume Next\n  Dim nothingThere\n  nothingThere.value = 1\n"
       "  result = \"went on \" & (Err.Number <> 0)\nEnd Sub\nRisky",
       "went on True"},
      // single-line If with Else, Not, And, Or, Is Nothing, and a Sub called without parentheses
      {"Dim o\nSet o = Nothing\nSub Mark(text, times)\n  result = result & String(times, text)\nEnd Sub\n"
       "If o Is Nothing And Not False Then Mark \"+\", 3 Else Mark \"-\", 1\nIf 1 > 2 Or \"б\" > \"а\" Then Call Mark(\"!\", 1)",
       "+++!"},
  };
  for (const auto& [program, expected] : programs) {
    const Outcome outcome = run(program);
    EXPECT_EQ(outcome.result, expected) << program;
    EXPECT_EQ(outcome.told, "") << program;
  }
}

TEST(VbScriptTest, MessageBoxesAndInputBoxesAnswerAsTheOldOnes) {
  const Outcome outcome = run("Dim name\nname = InputBox(\"Ваше имя?\", \"Урок\", \"\")\n"
                              "If MsgBox(\"Вы \" & name & \"?\", vbYesNo + vbQuestion, \"Урок\") = vbYes Then MsgBox \"Здравствуйте, \" & name\n"
                              "result = MsgBox(\"Дальше?\", vbOKCancel)");
  EXPECT_EQ(outcome.result, "1");
  EXPECT_EQ(outcome.shown, "prompt:Ваше имя?|confirm:Вы Анна?|alert:Здравствуйте, Анна|confirm:Дальше?");
}

TEST(VbScriptTest, ThePagesJavaScriptCallsItsProceduresByName) {
  const Outcome outcome = run("Function Twice(x)\n  Twice = x * 2\nEnd Function", "__ulixVb.G.result = Twice(4) + twice(1)");
  EXPECT_EQ(outcome.result, "10");
}

TEST(VbScriptTest, ABlockThatUsesMoreIsNotRunAndTheShellSaysSo) {
  for (const char* program : {"Class Lesson\n  Public Title\nEnd Class", "result = 1\nWith document\n.title = \"x\"\nEnd With",
                              "result = #1/1/2000#", "If x Then\nresult = 1", "result = Eval(\"1 + 1\")",
                              "result = 1\nDocument.Write \"<p>Урок</p>\""}) {
    const Outcome outcome = run(program);
    EXPECT_EQ(outcome.told, "vbscript") << program;
    EXPECT_EQ(outcome.result, "undefined") << "nothing of the block ran: " << program;
  }
}

}  // namespace
