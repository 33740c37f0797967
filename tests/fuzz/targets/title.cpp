// The title rule on any title (the bytes as UTF-16 code units): a test page, or a number
// from at most three characters, which cannot lie outside -99 to 999.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/PageTitle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string title;
  for (std::size_t i = 0; i + 1 < size; i += 2) title += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  const shell::PageTitle page = shell::classifyTitle(title);
  if (page.isTest && (page.number || title != u"test")) __builtin_trap();
  if (page.number && (*page.number < -99 || *page.number > 999)) __builtin_trap();
  return 0;
}
