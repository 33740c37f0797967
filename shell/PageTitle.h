#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The number a lesson page's title begins with, by the shell's rule for its first (at most
// three) characters: leading spaces; then a sign and decimal digits, or a "$", "x", "X",
// "0x" or "0X" prefix and hexadecimal digits, or decimal digits alone. Anything else, a
// trailing space included, gives no number.
std::optional<int> pageNumberOf(std::string_view firstCharacters);

// What a completed page is to the shell: a page of the self-test (its title is exactly
// "test"), or a page that may carry a number in its first three characters.
struct PageTitle {
  bool isTest = false;
  std::optional<int> number;
};

PageTitle classifyTitle(const std::u16string& title);

}  // namespace shell
