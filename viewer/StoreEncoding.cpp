#include "viewer/StoreEncoding.h"

namespace viewer {

namespace {

void appendUtf8(std::string& text, char32_t c) {
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  } else if (c < 0x10000) {
    text += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))};
  } else {
    text += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
             static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
  }
}

bool high(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool low(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The code points of UTF-8 text; nullopt when it is not well formed.
std::optional<std::u32string> codePoints(const std::string& text) {
  std::u32string points;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if (next >> 6 != 2) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return std::nullopt;
    points += c;
    i += static_cast<std::size_t>(length);
  }
  return points;
}

}  // namespace

StoreEncoding encodingOf(const std::string& bytes) {
  if (bytes.rfind("\xFF\xFE", 0) == 0) return StoreEncoding::Utf16;
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) return StoreEncoding::Utf8WithMark;
  return StoreEncoding::Utf8;
}

std::string utf8FromUtf16(const std::u16string& units) {
  std::string text;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (high(unit) && i + 1 < units.size() && low(units[i + 1])) {
      appendUtf8(text, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      appendUtf8(text, high(unit) || low(unit) ? U'\uFFFD' : unit);
    }
  }
  return text;
}

std::string textOfStore(const std::string& bytes) {
  switch (encodingOf(bytes)) {
    case StoreEncoding::Utf16: {
      std::u16string units;
      for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
      return utf8FromUtf16(units);
    }
    case StoreEncoding::Utf8WithMark:
      return bytes.substr(3);
    case StoreEncoding::Utf8:
      break;
  }
  return bytes;
}

std::optional<std::string> encodedForStore(const std::string& text, StoreEncoding encoding) {
  if (encoding != StoreEncoding::Utf16) return text;
  const auto points = codePoints(text);
  if (!points) return std::nullopt;
  std::string bytes;
  const auto unit = [&bytes](char32_t u) { bytes += {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)}; };
  for (const char32_t c : *points) {
    if (c < 0x10000) {
      unit(c);
    } else {
      unit(0xD800 + ((c - 0x10000) >> 10));
      unit(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

}  // namespace viewer
