// The forms of the interface's values, as its editions define them.
#include <gtest/gtest.h>

#include "shell/journal/ScormValues.h"

namespace journal::values {
namespace {

TEST(ScormValuesTest, TimeIntervalsAreIsoDurations) {
  const std::vector<std::pair<const char*, std::optional<double>>> cases = {
      {"PT12.5S", 12.5}, {"PT1H2M3S", 3723}, {"P1DT1S", 86401}, {"PT0S", 0}, {"P2Y", 2 * 365 * 86400.0},
      {"PT", std::nullopt}, {"P", std::nullopt}, {"12S", std::nullopt}, {"PT1.234S", std::nullopt}, {"PT-1S", std::nullopt},
  };
  for (const auto& [text, seconds] : cases) EXPECT_EQ(intervalSeconds(text), seconds) << text;
}

TEST(ScormValuesTest, TimespansOfTheOlderEditionAreHoursMinutesSeconds) {
  const std::vector<std::pair<const char*, std::optional<double>>> cases = {
      {"0000:00:05.5", 5.5}, {"01:02:03", 3723}, {"9999:59:59.99", 9999 * 3600 + 3599.99},
      {"1:02:03", std::nullopt}, {"00:60:00", std::nullopt}, {"00:00:05.123", std::nullopt}, {"PT5S", std::nullopt},
  };
  for (const auto& [text, seconds] : cases) {
    ASSERT_EQ(timespanSeconds(text).has_value(), seconds.has_value()) << text;
    if (seconds) {
      EXPECT_NEAR(*timespanSeconds(text), *seconds, 1e-6) << text;
    }
  }
}

TEST(ScormValuesTest, DatesAndTimesAreIso8601) {
  for (const char* good : {"2027", "2027-01", "2027-01-03T10:11:12", "2027-01-03T10:11:12.5Z", "2027-01-03T10:11+03:00"}) {
    EXPECT_TRUE(isDateTime(good)) << good;
  }
  for (const char* bad : {"03.01.2027", "2027-13-01", "2027-01-03 10:11", "2027-01-03T25:00", "yesterday"}) EXPECT_FALSE(isDateTime(bad)) << bad;
}

TEST(ScormValuesTest, DecimalsAndTheirText) {
  EXPECT_EQ(decimal("-0.25"), -0.25);
  EXPECT_EQ(decimal("+3"), 3.0);
  EXPECT_EQ(decimal(".5"), 0.5);
  for (const char* bad : {"", "1e5", "1,5", "0x10", "inf", "nan", " 1"}) EXPECT_FALSE(decimal(bad)) << bad;
  EXPECT_EQ(decimalText(12.5), "12.5");
  EXPECT_EQ(decimalText(3), "3");
  EXPECT_EQ(decimalText(-0.0), "0");
}

TEST(ScormValuesTest, StringsAreCountedInCharactersNotBytes) {
  EXPECT_TRUE(isCharacterString("Ж", 1));
  EXPECT_FALSE(isCharacterString("Жж", 1));
  EXPECT_TRUE(isLocalizedString("{lang=ru}" + std::string(250, 'x'), 250));
  EXPECT_FALSE(isLocalizedString("{lang=ru" + std::string(5, 'x'), 250));
  EXPECT_FALSE(isLocalizedString("{lang=ru}" + std::string(251, 'x'), 250));
  EXPECT_TRUE(isIdentifier2004("urn:course:q1"));
  EXPECT_FALSE(isIdentifier2004(""));
  EXPECT_FALSE(isIdentifier2004("q 1"));
}

}  // namespace
}  // namespace journal::values
