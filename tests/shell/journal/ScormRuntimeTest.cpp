// The run-time interface as its two editions define it: the order of
// calls, the elements' access and forms, the interactions, and the attempt's life from page
// to page. The expectations are the editions' own error codes, not this code's.
#include <gtest/gtest.h>

#include <vector>

#include "shell/journal/ScormRequest.h"
#include "shell/journal/ScormRuntime.h"

namespace journal {
namespace {

class Page {
 public:
  Page(ScormRuntime& runtime, bool edition2004, std::string instance, std::string part = "test")
      : runtime_(runtime), edition2004_(edition2004), instance_(std::move(instance)), part_(std::move(part)) {}

  ScormAnswer call(const std::string& function, const std::string& argument = "", const std::string& value = "") {
    return runtime_.call(ScormCall{instance_, edition2004_, part_, function, argument, value});
  }
  std::string get(const std::string& element) { return call("GetValue", element).value; }
  int set(const std::string& element, const std::string& value) { return call("SetValue", element, value).error; }
  int error() { return std::stoi(call("GetLastError").value); }

 private:
  ScormRuntime& runtime_;
  bool edition2004_;
  std::string instance_;
  std::string part_;
};

class ScormRuntimeTest : public ::testing::Test {
 protected:
  ScormRuntime runtime{"/course/", Learner{"ivanova", "Иванова Мария", ""}, [this](const Attempt& attempt) { kept.push_back(attempt); },
                       [] { return std::string("2027-01-03T10:00:00Z"); }};
  std::vector<Attempt> kept;
};

struct OrderCase {
  const char* name;
  bool edition2004;
  std::vector<const char*> before;  // calls made first
  const char* call;
  int expected;
};

TEST_F(ScormRuntimeTest, CallsOutOfOrderGetTheirEditionsCodes) {
  const std::vector<OrderCase> cases = {
      {"2004 read before start", true, {}, "GetValue", 122},
      {"2004 write before start", true, {}, "SetValue", 132},
      {"2004 commit before start", true, {}, "Commit", 142},
      {"2004 end before start", true, {}, "Terminate", 112},
      {"2004 second start", true, {"Initialize"}, "Initialize", 103},
      {"2004 start after end", true, {"Initialize", "Terminate"}, "Initialize", 104},
      {"2004 read after end", true, {"Initialize", "Terminate"}, "GetValue", 123},
      {"2004 write after end", true, {"Initialize", "Terminate"}, "SetValue", 133},
      {"2004 commit after end", true, {"Initialize", "Terminate"}, "Commit", 143},
      {"2004 end twice", true, {"Initialize", "Terminate"}, "Terminate", 113},
      {"1.2 read before start", false, {}, "GetValue", 301},
      {"1.2 write after end", false, {"Initialize", "Terminate"}, "SetValue", 301},
      {"1.2 second start", false, {"Initialize"}, "Initialize", 101},
  };
  char instance[] = "a0";
  for (const OrderCase& order : cases) {
    ++instance[1];
    Page tried(runtime, order.edition2004, instance);
    for (const char* call : order.before) ASSERT_EQ(tried.call(call, "").error, 0) << order.name;
    const bool withElement = std::string(order.call) == "GetValue" || std::string(order.call) == "SetValue";
    const char* element = order.edition2004 ? "cmi.location" : "cmi.core.lesson_location";
    tried.call(order.call, withElement ? element : "", "x");
    EXPECT_EQ(tried.error(), order.expected) << order.name;
  }
}

TEST_F(ScormRuntimeTest, AnArgumentWhereTheEditionWantsNoneIsRefused) {
  Page page2004(runtime, true, "b1");
  EXPECT_EQ(page2004.call("Initialize", "x").value, "false");
  EXPECT_EQ(page2004.error(), 201);
  Page page12(runtime, false, "b2");
  EXPECT_EQ(page12.call("Initialize", "x").error, 201);
}

struct ElementCase {
  const char* element;
  const char* value;  // nullptr: read it
  int expected;
  const char* read = nullptr;  // what a read gives, when it succeeds
};

void expectElements(ScormRuntime& runtime, bool edition2004, const std::vector<ElementCase>& cases) {
  Page page(runtime, edition2004, edition2004 ? "c2004" : "c12");
  ASSERT_EQ(page.call("Initialize").error, 0);
  for (const ElementCase& element : cases) {
    const ScormAnswer answer = element.value ? page.call("SetValue", element.element, element.value) : page.call("GetValue", element.element);
    EXPECT_EQ(answer.error, element.expected) << element.element << " = " << (element.value ? element.value : "(read)");
    EXPECT_EQ(page.error(), element.expected) << element.element;
    if (element.read) {
      EXPECT_EQ(answer.value, element.read) << element.element;
    }
    if (element.value) {
      EXPECT_EQ(answer.value, element.expected == 0 ? "true" : "false") << element.element;
    }
  }
}

TEST_F(ScormRuntimeTest, Edition2004ElementsKeepTheirAccessAndForm) {
  expectElements(runtime, true,
                 {
                     {"cmi._version", nullptr, 0, "1.0"},
                     {"cmi.learner_id", nullptr, 0, "ivanova"},
                     {"cmi.learner_name", nullptr, 0, "Иванова Мария"},
                     {"cmi.learner_id", "petrov", 404},
                     {"cmi.entry", nullptr, 0, "ab-initio"},
                     {"cmi.completion_status", nullptr, 0, "unknown"},
                     {"cmi.completion_status", "done", 406},
                     {"cmi.completion_status", "completed", 0},
                     {"cmi.completion_status", nullptr, 0, "completed"},
                     {"cmi.success_status", "passed", 0},
                     {"cmi.score._children", nullptr, 0, "scaled,raw,min,max"},
                     {"cmi.score._children", "x", 404},
                     {"cmi.score.raw", nullptr, 403},
                     {"cmi.score.raw", "12.5", 0},
                     {"cmi.score.raw", nullptr, 0, "12.5"},
                     {"cmi.score.raw", "много", 406},
                     {"cmi.score.scaled", "1.5", 407},
                     {"cmi.score.scaled", "-0.25", 0},
                     {"cmi.exit", nullptr, 405},
                     {"cmi.exit", "suspend", 0},
                     {"cmi.exit", "away", 406},
                     {"cmi.session_time", "PT1H2M3.5S", 0},
                     {"cmi.session_time", "1:02:03", 406},
                     {"cmi.session_time", nullptr, 405},
                     {"cmi.suspend_data", nullptr, 403},
                     {"cmi.suspend_data", std::string(64001, 'x').c_str(), 351},
                     {"cmi.location", "page-3", 0},
                     {"cmi.location", nullptr, 0, "page-3"},
                     {"cmi.launch_data", nullptr, 403},
                     {"cmi.objectives._count", nullptr, 0, "0"},
                     {"cmi.objectives.0.id", "o1", 402},
                     {"cmi.learner_name._children", nullptr, 301},
                     {"cmi.no_such_thing", nullptr, 401},
                     {"cmi.no_such_thing", "1", 401},
                     {"", nullptr, 301},
                     {"adl.nav.request", "continue", 0},
                 });
}

TEST_F(ScormRuntimeTest, Edition12ElementsKeepTheirAccessAndForm) {
  expectElements(runtime, false,
                 {
                     {"cmi.core.student_id", nullptr, 0, "ivanova"},
                     {"cmi.core.student_name", "x", 403},
                     {"cmi.core.lesson_status", nullptr, 0, "not attempted"},
                     {"cmi.core.lesson_status", "not attempted", 405},
                     {"cmi.core.lesson_status", "failed", 0},
                     {"cmi.core.score.raw", "101", 405},
                     {"cmi.core.score.raw", "", 0},
                     {"cmi.core.score.raw", nullptr, 0, ""},
                     {"cmi.core.score.raw", "55", 0},
                     {"cmi.core.score.raw", nullptr, 0, "55"},
                     {"cmi.core.exit", nullptr, 404},
                     {"cmi.core.session_time", "0000:10:05.5", 0},
                     {"cmi.core.session_time", "PT10M", 405},
                     {"cmi.core._children", "x", 402},
                     {"cmi.core.student_id._children", nullptr, 202},
                     {"cmi.core.student_id._count", nullptr, 203},
                     {"cmi.interactions._count", nullptr, 0, "0"},
                     {"cmi.interactions.1.id", "q1", 201},
                     {"cmi.interactions.0.id", "q1", 0},
                     {"cmi.interactions.0.id", nullptr, 404},
                     {"cmi.interactions.0.result", "wrong", 0},
                     {"cmi.interactions.0.result", "bad", 405},
                     {"cmi.interactions.0.time", "25:00:00", 405},
                     {"cmi.interactions._count", nullptr, 0, "1"},
                     {"cmi.suspend_data", std::string(4097, 'x').c_str(), 405},
                     {"cmi.nothing", nullptr, 201},
                 });
}

TEST_F(ScormRuntimeTest, Edition2004InteractionsDependOnTheirIdentifierAndType) {
  expectElements(runtime, true,
                 {
                     {"cmi.interactions.0.type", "choice", 408},
                     {"cmi.interactions.1.id", "q2", 351},
                     {"cmi.interactions.0.id", "has space", 406},
                     {"cmi.interactions.0.id", "q1", 0},
                     {"cmi.interactions.0.learner_response", "b", 408},
                     {"cmi.interactions.0.correct_responses.0.pattern", "a", 408},
                     {"cmi.interactions.0.type", "choice", 0},
                     {"cmi.interactions.0.learner_response", "b", 0},
                     {"cmi.interactions.0.correct_responses.1.pattern", "a", 351},
                     {"cmi.interactions.0.correct_responses.0.pattern", "a", 0},
                     {"cmi.interactions.0.correct_responses._count", nullptr, 0, "1"},
                     {"cmi.interactions.0.result", "incorrect", 0},
                     {"cmi.interactions.0.result", "wrong", 406},
                     {"cmi.interactions.0.latency", "PT12.3S", 0},
                     {"cmi.interactions.0.timestamp", "2027-01-03T10:11:12", 0},
                     {"cmi.interactions.0.timestamp", "yesterday", 406},
                     {"cmi.interactions.0.description", "{lang=ru}Сколько связей?", 0},
                     {"cmi.interactions.0.description", std::string(251, 'x').c_str(), 406},
                     {"cmi.interactions.0.weighting", nullptr, 403},
                     {"cmi.interactions.0.learner_response", nullptr, 0, "b"},
                     {"cmi.interactions.1.result", nullptr, 301},
                     {"cmi.interactions._count", nullptr, 0, "1"},
                     {"cmi.interactions._count", "5", 404},
                 });
}

TEST_F(ScormRuntimeTest, AFloodOfInteractionsIsBounded) {
  Page page(runtime, true, "d1");
  page.call("Initialize");
  int refused = 0;
  for (int index = 0; index < 300; ++index) refused += page.set("cmi.interactions." + std::to_string(index) + ".id", "q") != 0;
  EXPECT_EQ(page.get("cmi.interactions._count"), "250");
  EXPECT_EQ(refused, 50);
}

TEST_F(ScormRuntimeTest, TheAttemptGoesOnFromPageToPageUntilAPageEndsIt) {
  Page first(runtime, true, "e1");
  first.call("Initialize");
  EXPECT_TRUE(kept.empty()) << "a page that only looked is not recorded";
  first.set("cmi.interactions.0.id", "q1");
  first.set("cmi.suspend_data", "{\"1\":1}");
  ASSERT_FALSE(kept.empty());
  const std::string id = kept.back().id;
  // The page is left without ending the attempt (its unload cannot wait for the shell).
  Page second(runtime, true, "e2");
  second.call("Initialize");
  EXPECT_EQ(second.get("cmi.entry"), "resume");
  EXPECT_EQ(second.get("cmi.suspend_data"), "{\"1\":1}");
  second.set("cmi.exit", "suspend");
  second.call("Terminate");
  EXPECT_FALSE(kept.back().endedAt) << "a suspended attempt has not ended";
  Page third(runtime, false, "e3");  // a page of the other edition reports into the same attempt
  third.call("Initialize");
  EXPECT_EQ(third.get("cmi.core.entry"), "resume");
  third.set("cmi.core.lesson_status", "passed");
  third.call("Terminate");
  EXPECT_EQ(kept.back().id, id);
  EXPECT_EQ(kept.back().endedAt, "2027-01-03T10:00:00Z");
  EXPECT_EQ(kept.back().completion, "completed");
  EXPECT_EQ(kept.back().success, "passed");
  Page fourth(runtime, true, "e4");
  fourth.call("Initialize");
  EXPECT_EQ(fourth.get("cmi.entry"), "ab-initio");
  fourth.set("cmi.completion_status", "incomplete");
  EXPECT_NE(kept.back().id, id) << "a new attempt after the end";
}

TEST_F(ScormRuntimeTest, PartsOfTheCourseKeepAttemptsOfTheirOwn) {
  Page test(runtime, true, "f1", "test");
  Page quiz(runtime, true, "f2", "html/quiz");
  test.call("Initialize");
  quiz.call("Initialize");
  test.set("cmi.score.raw", "3");
  quiz.set("cmi.score.raw", "7");
  EXPECT_EQ(test.get("cmi.score.raw"), "3");
  EXPECT_EQ(quiz.get("cmi.score.raw"), "7");
}

TEST_F(ScormRuntimeTest, TheErrorTextsAreTheEditionsOwn) {
  Page page2004(runtime, true, "g1");
  EXPECT_EQ(page2004.call("GetErrorString", "406").value, "Data Model Element Type Mismatch");
  EXPECT_EQ(page2004.call("GetErrorString", "999").value, "");
  Page page12(runtime, false, "g2");
  EXPECT_EQ(page12.call("GetErrorString", "203").value, "Element not an array - cannot have count");
  page12.call("Initialize");
  page12.call("SetValue", "cmi.core.lesson_status", "sleeping");
  EXPECT_EQ(page12.call("GetDiagnostic", "").value, "cmi.core.lesson_status: Incorrect data type");
}

TEST(ScormRequestTest, RequestsOutOfFormGetTheGeneralError) {
  ScormRuntime runtime("/course/", Learner{"a", "b", ""}, nullptr);
  const std::vector<std::map<std::string, std::string>> malformed = {
      {{"api", "3"}, {"instance", "ab"}, {"call", "Initialize"}},
      {{"api", "2004"}, {"instance", "not a token"}, {"call", "Initialize"}},
      {{"api", "2004"}, {"instance", std::string(65, 'a')}, {"call", "Initialize"}},
  };
  for (const auto& fields : malformed) EXPECT_EQ(answerScormRequest(runtime, fields), "{\"value\":\"false\",\"error\":101}");
  EXPECT_EQ(answerScormRequest(runtime, {{"api", "2004"}, {"instance", "ab12"}, {"page", "/course/test/001.htm"}, {"call", "Initialize"}}),
            "{\"value\":\"true\",\"error\":0}");
  EXPECT_EQ(answerScormRequest(runtime, {{"api", "2004"}, {"instance", "ab12"}, {"call", "GetValue"}, {"argument", "cmi.learner_name"}}),
            "{\"value\":\"b\",\"error\":0}");
}

TEST(ScormRequestTest, APagesPartIsItsFolderInTheCourse) {
  EXPECT_EQ(partOfPage("/srv/course/test/001.htm", "/srv/course/"), "test");
  EXPECT_EQ(partOfPage("/srv/course/html/quiz/a.htm", "/srv/course"), "html/quiz");
  EXPECT_EQ(partOfPage("/srv/course/index.htm", "/srv/course/"), "");
}

}  // namespace
}  // namespace journal
