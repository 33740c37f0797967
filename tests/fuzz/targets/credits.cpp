// The credits reader on any text: keys and values trimmed, no empty value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/Credits.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const shell::Credits credits = shell::parseCredits(std::string(reinterpret_cast<const char*>(data), size));
  for (const auto& [key, value] : credits) {
    if (value.empty() || value.front() == ' ' || value.back() == ' ') __builtin_trap();
    if (!key.empty() && (key.front() == ' ' || key.back() == ' ')) __builtin_trap();
  }
  return 0;
}
