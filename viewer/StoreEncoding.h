#pragma once

#include <optional>
#include <string>

namespace viewer {

// The encodings a registry export is stored in: UTF-16 little-endian with its byte-order
// mark (as the system's editor writes version 5 exports), UTF-8 with or without one.
enum class StoreEncoding { Utf8, Utf8WithMark, Utf16 };

StoreEncoding encodingOf(const std::string& bytes);

// The whole file as UTF-8 text, without its mark; every code unit is kept, NULs and
// characters outside the basic plane included (a lone surrogate becomes U+FFFD).
std::string textOfStore(const std::string& bytes);

// UTF-8 text in the encoding of a store (without a mark); nullopt for text that is not UTF-8.
std::optional<std::string> encodedForStore(const std::string& text, StoreEncoding encoding);

// UTF-8 for UTF-16 code units, the pairs outside the basic plane joined.
std::string utf8FromUtf16(const std::u16string& units);

}  // namespace viewer
