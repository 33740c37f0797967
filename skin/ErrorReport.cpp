#include "skin/ErrorReport.h"

namespace skin {

namespace {

// The last character of UTF-8 text as a code point.
char32_t lastCharacter(const std::string& text) {
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  const auto lead = static_cast<unsigned char>(text[start]);
  if (lead < 0x80) return lead;
  int continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t code = lead & (0x3F >> continuation);
  for (std::size_t i = start + 1; i < text.size() && continuation > 0; ++i, --continuation)
    code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  return code;
}

}  // namespace

std::string errorReportText(const std::string& errorText) {
  if (!errorText.empty() && lastCharacter(errorText) > U'.') return errorText + ".";
  return errorText;
}

}  // namespace skin
