#include "shell/journal/ScormValues.h"

#include <cmath>
#include <cstdio>
#include <regex>

namespace journal::values {

namespace {

std::size_t codePoints(std::string_view value) {
  std::size_t count = 0;
  for (const char byte : value) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

bool matches(std::string_view value, const std::regex& form) {
  return std::regex_match(value.begin(), value.end(), form);
}

bool hasBlank(std::string_view value) {
  for (const char c : value) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') return true;
  }
  return false;
}

double number(const std::csub_match& part) { return part.matched ? std::stod(part.str()) : 0.0; }

}  // namespace

bool oneOf(std::string_view value, std::initializer_list<std::string_view> words) {
  for (const std::string_view word : words) {
    if (value == word) return true;
  }
  return false;
}

bool isCharacterString(std::string_view value, std::size_t most) { return codePoints(value) <= most; }

std::optional<double> decimal(std::string_view value) {
  static const std::regex form(R"([-+]?(\d+(\.\d*)?|\.\d+))");
  if (value.size() > 40 || !matches(value, form)) return std::nullopt;
  return std::stod(std::string(value));
}

std::optional<double> timespanSeconds(std::string_view value) {
  static const std::regex form(R"((\d{2,4}):([0-5]\d):([0-5]\d(\.\d{1,2})?))");
  std::cmatch parts;
  if (!std::regex_match(value.begin(), value.end(), parts, form)) return std::nullopt;
  return number(parts[1]) * 3600 + number(parts[2]) * 60 + number(parts[3]);
}

bool isTimeOfDay(std::string_view value) {
  static const std::regex form(R"(([01]\d|2[0-3]):[0-5]\d:[0-5]\d(\.\d{1,2})?)");
  return matches(value, form);
}

std::optional<double> intervalSeconds(std::string_view value) {
  static const std::regex form(R"(P(?:(\d+)Y)?(?:(\d+)M)?(?:(\d+)D)?(?:T(?:(\d+)H)?(?:(\d+)M)?(?:(\d+(?:\.\d{1,2})?)S)?)?)");
  std::cmatch parts;
  if (value.size() < 2 || value.size() > 64 || value.back() == 'T' ||
      !std::regex_match(value.begin(), value.end(), parts, form)) {
    return std::nullopt;
  }
  // Years and months as the interface counts them for a total: 365 and 30 days.
  return number(parts[1]) * 365 * 86400 + number(parts[2]) * 30 * 86400 + number(parts[3]) * 86400 +
         number(parts[4]) * 3600 + number(parts[5]) * 60 + number(parts[6]);
}

bool isDateTime(std::string_view value) {
  static const std::regex form(
      R"(\d{4}(-(0[1-9]|1[0-2])(-(0[1-9]|[12]\d|3[01])(T([01]\d|2[0-3])(:[0-5]\d(:[0-5]\d(\.\d{1,2})?)?)?(Z|[-+]([01]\d|2[0-3])(:?[0-5]\d)?)?)?)?)?)");
  return matches(value, form);
}

bool isIdentifier12(std::string_view value) {
  return !value.empty() && value.size() <= 255 && !hasBlank(value);
}

bool isIdentifier2004(std::string_view value) {
  return !value.empty() && codePoints(value) <= 4000 && !hasBlank(value);
}

bool isLocalizedString(std::string_view value, std::size_t most) {
  static const std::regex language(R"(\{lang=([A-Za-z]{1,8}(-[A-Za-z0-9]{1,8})*)?\})");
  std::string_view text = value;
  if (text.substr(0, 6) == "{lang=") {
    const std::size_t end = text.find('}');
    if (end == std::string_view::npos || !matches(text.substr(0, end + 1), language)) return false;
    text.remove_prefix(end + 1);
  }
  return codePoints(text) <= most;
}

std::string decimalText(double number) {
  char text[64];
  std::snprintf(text, sizeof text, "%.7f", number);
  std::string result(text);
  while (result.back() == '0') result.pop_back();
  if (result.back() == '.') result.pop_back();
  return result == "-0" ? "0" : result;
}

}  // namespace journal::values
