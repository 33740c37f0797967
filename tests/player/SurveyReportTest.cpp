// The survey's report survives the pipe, and a line the shell cannot read is no verdict.

#include <gtest/gtest.h>

#include "platform/player/SurveyReport.h"

namespace player_test {
namespace {

using platform::SurveyVerdict;
namespace report = platform::survey_report;

std::string withoutLineFeed(std::string line) {
  EXPECT_EQ(line.back(), '\n');
  line.pop_back();
  return line;
}

TEST(SurveyReport, VerdictsAndLengthsReadBackAsWritten) {
  for (const SurveyVerdict& written : {SurveyVerdict{SurveyVerdict::Kind::RunsOnItsClock, {}},
                                       SurveyVerdict{SurveyVerdict::Kind::NeedsPlayer, {}},
                                       SurveyVerdict{SurveyVerdict::Kind::Fails, "Файл «эмблема.avi» не найден."}}) {
    const auto read = report::parseVerdict(withoutLineFeed(report::verdictLine(written)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->kind, written.kind);
    EXPECT_EQ(read->text, written.text);
  }
  EXPECT_EQ(report::parseLength(withoutLineFeed(report::lengthLine(std::chrono::microseconds{2'400'000}))),
            std::chrono::microseconds{2'400'000});
}

TEST(SurveyReport, ALineFeedInTheDevicesTextStaysInItsLine) {
  const std::string line = report::verdictLine({SurveyVerdict::Kind::Fails, "первая\nвторая"});
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  EXPECT_EQ(report::parseVerdict(withoutLineFeed(line))->text, "первая вторая");
}

TEST(SurveyReport, DamagedLinesAreNotRead) {
  for (const char* line : {"", "clock ", "Clock", "players", "error", "error ", "length 12", "length", "length ", "length -5",
                           "length 12x", "length 99999999999999999999999"}) {
    EXPECT_FALSE(report::parseVerdict(line)) << line;
  }
  for (const char* line : {"", "length", "length ", "length -5", "length 12x", "length 1 2", "clock",
                           "length 99999999999999999999999"}) {
    EXPECT_FALSE(report::parseLength(line)) << line;
  }
}

}  // namespace
}  // namespace player_test
