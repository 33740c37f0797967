// A page that opens one window after another: the student is asked, and a page the student
// forbids gets no window and is stopped if it keeps asking.

#include "platform/html/WindowFlood.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::WindowFlood;
using Verdict = WindowFlood::Verdict;
using std::chrono::seconds;

// A step: the student's answer to the question before it (if any), then the page's request
// some seconds after the one before, and the verdict it gets.
struct Step {
  enum class Answer { None, Allow, Forbid } answer = Answer::None;
  int secondsLater = 0;
  Verdict verdict = Verdict::Open;
};

struct FloodCase {
  const char* name;
  std::vector<Step> steps;
  friend void PrintTo(const FloodCase& value, std::ostream* stream) { *stream << value.name; }
};

class Flood : public ::testing::TestWithParam<FloodCase> {};

TEST_P(Flood, GivesEachRequestItsVerdict) {
  WindowFlood flood;
  auto now = WindowFlood::Clock::time_point{} + seconds(1000);
  int number = 0;
  for (const Step& step : GetParam().steps) {
    if (step.answer == Step::Answer::Allow) flood.allowed();
    if (step.answer == Step::Answer::Forbid) flood.forbidden();
    now += seconds(step.secondsLater);
    EXPECT_EQ(flood.asked(now), step.verdict) << "request " << ++number;
  }
}

using A = Step::Answer;

INSTANTIATE_TEST_SUITE_P(
    Requests, Flood,
    ::testing::Values(
        FloodCase{"AFewAreOpenedWithoutAQuestion", {{A::None, 0, Verdict::Open}, {A::None, 1, Verdict::Open},
                                                    {A::None, 1, Verdict::Open}}},
        FloodCase{"SpreadOutTheyAreNeverAskedAbout",
                  {{A::None, 0, Verdict::Open}, {A::None, 6, Verdict::Open}, {A::None, 6, Verdict::Open},
                   {A::None, 6, Verdict::Open}, {A::None, 6, Verdict::Open}}},
        FloodCase{"TheFourthInAShortTimeIsAskedAboutAndNothingOpensMeanwhile",
                  {{A::None, 0, Verdict::Open}, {A::None, 0, Verdict::Open}, {A::None, 0, Verdict::Open},
                   {A::None, 0, Verdict::Ask}, {A::None, 0, Verdict::Refuse}, {A::None, 30, Verdict::Refuse}}},
        FloodCase{"AllowedTheyAreCountedAfresh",
                  {{A::None, 0, Verdict::Open}, {A::None, 0, Verdict::Open}, {A::None, 0, Verdict::Open},
                   {A::None, 0, Verdict::Ask}, {A::Allow, 0, Verdict::Open}, {A::None, 0, Verdict::Open},
                   {A::None, 0, Verdict::Open}, {A::None, 0, Verdict::Ask}}},
        FloodCase{"ForbiddenNoneOpensAndAPageThatKeepsAskingIsStopped",
                  {{A::None, 0, Verdict::Open}, {A::None, 0, Verdict::Open}, {A::None, 0, Verdict::Open},
                   {A::None, 0, Verdict::Ask}, {A::Forbid, 0, Verdict::Refuse}, {A::None, 0, Verdict::Refuse},
                   {A::None, 0, Verdict::Stop}}},
        FloodCase{"ForbiddenAPageThatAsksRarelyIsOnlyRefused",
                  {{A::None, 0, Verdict::Open}, {A::None, 0, Verdict::Open}, {A::None, 0, Verdict::Open},
                   {A::None, 0, Verdict::Ask}, {A::Forbid, 0, Verdict::Refuse}, {A::None, 11, Verdict::Refuse},
                   {A::None, 11, Verdict::Refuse}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Flood, ALeftPageStartsWithNothingCounted) {
  WindowFlood flood;
  const auto now = WindowFlood::Clock::time_point{} + seconds(1000);
  for (int i = 0; i < WindowFlood::windowsInAShortTime; ++i) flood.asked(now);
  ASSERT_EQ(flood.asked(now), Verdict::Ask);
  flood.forbidden();
  ASSERT_TRUE(flood.forbids());
  flood.pageLeft();
  EXPECT_FALSE(flood.forbids());
  EXPECT_EQ(flood.asked(now), Verdict::Open);
}

}  // namespace
