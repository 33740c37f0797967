// The layout parser on any text: records or skin::Error, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "skin/Error.h"
#include "skin/LayoutParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const skin::LayoutDocument document =
        skin::parseLayout("fuzz.layout", std::string_view(reinterpret_cast<const char*>(data), size));
    for (const skin::LayoutRecord& record : document.records)
      for (const skin::LayoutProperty& property : record.properties)
        if (property.line <= record.line) __builtin_trap();
  } catch (const skin::Error&) {
  }
  return 0;
}
