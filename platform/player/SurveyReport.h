#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace platform {

// What the survey process tells the shell of a clip, a line at a time through a pipe: first
// its verdict, then, for a clip that runs on its clock, the length of a play.
struct SurveyVerdict {
  enum class Kind {
    RunsOnItsClock,  // opens, and while hidden needs only its clock; the length follows
    NeedsPlayer,     // sound to play, or no picture: only the player itself can play it
    Fails,           // does not open; `text` is the device's text
  };
  Kind kind = Kind::NeedsPlayer;
  std::string text;
};

namespace survey_report {

std::string verdictLine(const SurveyVerdict& verdict);
std::string lengthLine(std::chrono::microseconds length);

// Each takes one line without its line feed; nothing for a line of another kind or a damaged one.
std::optional<SurveyVerdict> parseVerdict(const std::string& line);
std::optional<std::chrono::microseconds> parseLength(const std::string& line);

}  // namespace survey_report
}  // namespace platform
