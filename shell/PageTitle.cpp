#include "shell/PageTitle.h"

#include "shell/Windows1251.h"

namespace shell {

namespace {

int digitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// At least one digit, and nothing but digits, of the base.
std::optional<int> digitsOf(std::string_view text, int base) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    const int digit = digitValue(c, base);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
  }
  return value;
}

}  // namespace

std::optional<int> pageNumberOf(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  if (text.front() == '-' || text.front() == '+') {
    const auto value = digitsOf(text.substr(1), 10);
    if (!value) return std::nullopt;
    return text.front() == '-' ? -*value : *value;
  }
  if (text.front() == '$' || text.front() == 'x' || text.front() == 'X') return digitsOf(text.substr(1), 16);
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return digitsOf(text.substr(2), 16);
  return digitsOf(text, 10);
}

PageTitle classifyTitle(const std::u16string& title) {
  if (title == u"test") return {true, std::nullopt};
  const std::string bytes = toWindows1251(title);
  return {false, pageNumberOf(std::string_view(bytes).substr(0, 3))};
}

}  // namespace shell
