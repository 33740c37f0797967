#include "platform/pageplayer/PagePlayerProtocol.h"

#include <map>
#include <sstream>

namespace platform::page_player {

namespace {

// How many numbers each message takes; "shape" takes up to 16 rectangles of four.
constexpr std::size_t shapeRectangles = 16;
// How many numbers each message takes.
const std::map<std::string, std::size_t>& arities() {
  static const std::map<std::string, std::size_t> table{
      {"window", 2}, {"place", 8}, {"shape", 0}, {"play", 0},  {"pause", 0},
      {"stop", 0},   {"loops", 1}, {"opened", 4}, {"ended", 0}, {"seek", 1}, {"position", 1}, {"volume", 1},
      {"fullscreen", 1}, {"windowed", 0}, {"autostart", 1},
  };
  return table;
}

// A whole number of at most 18 digits, with an optional minus.
std::optional<long long> numberOf(const std::string& word) {
  const std::size_t digits = word.size() - (word.rfind('-', 0) == 0 ? 1 : 0);
  if (digits == 0 || digits > 18 || word.find_first_not_of("0123456789", word.size() - digits) != std::string::npos)
    return std::nullopt;
  return std::stoll(word);
}

}  // namespace

std::string Message::line() const {
  std::string result = name;
  for (long long number : numbers) result += ' ' + std::to_string(number);
  if (!text.empty()) result += ' ' + text;
  return result + '\n';
}

std::optional<Message> parseMessage(const std::string& line) {
  if (line.size() > longestLine || line.find('\n') != std::string::npos) return std::nullopt;
  Message message;
  const std::size_t space = line.find(' ');
  message.name = line.substr(0, space);
  const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
  if (message.name == "failed") {
    message.text = rest;
    return message;
  }
  if (message.name == "state") {
    if (rest != "playing" && rest != "paused" && rest != "stopped") return std::nullopt;
    message.text = rest;
    return message;
  }
  const auto arity = arities().find(message.name);
  if (arity == arities().end()) return std::nullopt;
  std::istringstream words(rest);
  for (std::string word; words >> word;) {
    const std::optional<long long> number = numberOf(word);
    if (!number) return std::nullopt;
    message.numbers.push_back(*number);
  }
  const std::size_t count = message.numbers.size();
  const bool fits = message.name == "shape" ? count % 4 == 0 && count / 4 <= shapeRectangles : count == arity->second;
  if (!fits) return std::nullopt;
  return message;
}

}  // namespace platform::page_player
