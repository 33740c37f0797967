// The survey process with the real player module: its verdict on each kind of clip, the
// length that follows, and a child that ends without a word.

#include <gtest/gtest.h>

#include "EventLoop.h"
#include "FixtureClips.h"
#include "platform/player/SurveyProcess.h"

namespace player_test {
namespace {

using media_test::waitUntil;
using namespace std::chrono_literals;

using media_test::Clip;
using media_test::clipPath;
using platform::SurveyProcess;
using platform::SurveyVerdict;
using Kind = SurveyVerdict::Kind;

struct VerdictCase {
  const char* name;
  friend void PrintTo(const VerdictCase& value, std::ostream* stream) { *stream << value.name; }
  std::function<std::string()> clip;
  Kind kind;
};

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, IsTheSurveysOfTheClip) {
  const std::string path = GetParam().clip();
  SurveyProcess survey(PLAYER_TEST_MODULE, path);
  EXPECT_EQ(survey.clipPath(), path);
  const SurveyVerdict& verdict = survey.verdict();
  EXPECT_EQ(verdict.kind, GetParam().kind) << verdict.text;
  if (verdict.kind == Kind::Fails) {
    EXPECT_NE(verdict.text.find("survey-missing.avi"), std::string::npos) << verdict.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Clips, Verdict,
    ::testing::Values(VerdictCase{"PictureAlone", [] { return clipPath(Clip::RedThenGreen); }, Kind::RunsOnItsClock},
                      VerdictCase{"PictureAndSound", [] { return clipPath(Clip::CinepakWithPcm); }, Kind::NeedsPlayer},
                      VerdictCase{"Missing", [] { return media_test::scratchPath("survey-missing.avi"); }, Kind::Fails}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SurveyProcess, TheLengthFollowsTheVerdict) {
  SurveyProcess survey(PLAYER_TEST_MODULE, clipPath(Clip::RedThenGreen));
  ASSERT_EQ(survey.verdict().kind, Kind::RunsOnItsClock);
  std::optional<std::optional<std::chrono::microseconds>> length;
  survey.whenLengthKnown([&](std::optional<std::chrono::microseconds> known) { length = known; });
  EXPECT_FALSE(length) << "from the event loop only";
  ASSERT_TRUE(waitUntil([&] { return length.has_value(); }));
  ASSERT_TRUE(*length);
  EXPECT_NEAR(std::chrono::duration_cast<std::chrono::milliseconds>(**length).count(), 1000, 70);
  // Asked again, as by a clip opened again: the same length, with the child long gone.
  std::optional<std::optional<std::chrono::microseconds>> again;
  survey.whenLengthKnown([&](std::optional<std::chrono::microseconds> known) { again = known; });
  ASSERT_TRUE(waitUntil([&] { return again.has_value(); }));
  EXPECT_EQ(*again, *length);
}

// A child that ends without a verdict (here it cannot load the module) failed on the clip.
TEST(SurveyProcess, AChildThatEndsWithoutAVerdictFailed) {
  SurveyProcess survey("/nonexistent/ulix-player.so", clipPath(Clip::RedThenGreen));
  EXPECT_EQ(survey.verdict().kind, Kind::Fails);
  EXPECT_EQ(survey.verdict().text, "Unknown error code");
}

}  // namespace
}  // namespace player_test
