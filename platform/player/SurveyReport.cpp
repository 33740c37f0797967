#include "platform/player/SurveyReport.h"

#include <algorithm>
#include <charconv>

namespace platform::survey_report {

namespace {

constexpr std::string_view clockWord = "clock";
constexpr std::string_view playerWord = "player";
constexpr std::string_view errorWord = "error ";
constexpr std::string_view lengthWord = "length ";

bool startsWith(const std::string& line, std::string_view word) { return line.compare(0, word.size(), word) == 0; }

}  // namespace

// A line feed in the device's text would end the line early; it is read as a space.
std::string verdictLine(const SurveyVerdict& verdict) {
  switch (verdict.kind) {
    case SurveyVerdict::Kind::RunsOnItsClock:
      return std::string(clockWord) + "\n";
    case SurveyVerdict::Kind::NeedsPlayer:
      return std::string(playerWord) + "\n";
    case SurveyVerdict::Kind::Fails: {
      std::string text = verdict.text;
      std::replace(text.begin(), text.end(), '\n', ' ');
      return std::string(errorWord) + text + "\n";
    }
  }
  return std::string(playerWord) + "\n";
}

std::string lengthLine(std::chrono::microseconds length) {
  return std::string(lengthWord) + std::to_string(length.count()) + "\n";
}

std::optional<SurveyVerdict> parseVerdict(const std::string& line) {
  if (line == clockWord) return SurveyVerdict{SurveyVerdict::Kind::RunsOnItsClock, {}};
  if (line == playerWord) return SurveyVerdict{SurveyVerdict::Kind::NeedsPlayer, {}};
  // A failure always comes with the device's text; one without is a damaged line.
  if (startsWith(line, errorWord) && line.size() > errorWord.size())
    return SurveyVerdict{SurveyVerdict::Kind::Fails, line.substr(errorWord.size())};
  return std::nullopt;
}

std::optional<std::chrono::microseconds> parseLength(const std::string& line) {
  if (!startsWith(line, lengthWord)) return std::nullopt;
  const char* first = line.data() + lengthWord.size();
  const char* last = line.data() + line.size();
  long long count = 0;
  const auto [end, error] = std::from_chars(first, last, count);
  if (error != std::errc{} || end != last || first == last || count < 0) return std::nullopt;
  return std::chrono::microseconds{count};
}

}  // namespace platform::survey_report
