#include "viewer/RegistryStore.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "skin/Error.h"
#include "viewer/StoreEncoding.h"
#include "viewer/StoreFile.h"

namespace viewer {

namespace {

const char* const variantKey = "SOFTWARE\\Tindrel\\Ulix";
const char* const machinePrefix = "HKEY_LOCAL_MACHINE\\";
const char* const storeHeader = "Windows Registry Editor Version 5.00";

struct ReadFailure {};

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Key names compare as the registry compares them: without regard to letter case, with or
// without the machine's root key in front.
bool sameKey(std::string section, const std::string& key) {
  section = lower(section);
  const std::string prefix = lower(machinePrefix);
  if (section.rfind(prefix, 0) == 0) section = section.substr(prefix.size());
  return section == lower(key);
}

// The file as UTF-8 text, whatever encoding it is stored in.
std::string readText(const std::string& path) {
  const auto bytes = readFileBytes(path);
  if (!bytes) throw ReadFailure{};
  return textOfStore(*bytes);
}

const char* const spaces = " \t";

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(spaces);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

// The file's lines, their line endings and surrounding blanks taken away, as Wine's and the
// system's editors read them.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(trimmed(line));
  }
  return lines;
}

bool validHeader(const std::string& line) {
  return line == "REGEDIT4" || line == storeHeader;
}

// A quoted name or string starting at text[at] (the opening quote); at moves past it.
std::string quoted(const std::string& text, std::size_t& at) {
  if (at >= text.size() || text[at] != '"') throw ReadFailure{};
  std::string result;
  for (++at; at < text.size(); ++at) {
    if (text[at] == '\\' && at + 1 < text.size()) result += text[++at];
    else if (text[at] == '"') {
      ++at;
      return result;
    } else result += text[at];
  }
  throw ReadFailure{};
}

std::vector<unsigned char> hexBytes(const std::string& data) {
  std::string compact;
  for (const char c : data)
    if (c != ' ' && c != '\t') compact += c;
  std::vector<unsigned char> bytes;
  if (compact.empty()) return bytes;
  std::istringstream in(compact);
  std::string digits;
  while (std::getline(in, digits, ',')) {
    if (digits.empty() || digits.size() > 2 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char d) { return std::isxdigit(d); }))
      throw ReadFailure{};
    bytes.push_back(static_cast<unsigned char>(std::stoul(digits, nullptr, 16)));
  }
  if (compact.back() == ',') throw ReadFailure{};
  return bytes;
}

// String data stored as bytes: UTF-16 little-endian in version 5 exports, single bytes in
// REGEDIT4 ones (taken as Latin-1: the settings read here are ASCII); cut at the first NUL.
std::string stringFromBytes(const std::vector<unsigned char>& bytes, bool wide) {
  std::u16string units;
  for (std::size_t i = 0; i + (wide ? 1 : 0) < bytes.size(); i += wide ? 2 : 1)
    units += static_cast<char16_t>(wide ? bytes[i] | (bytes[i + 1] << 8) : bytes[i]);
  return utf8FromUtf16(units.substr(0, units.find(u'\0')));
}

enum class Found { NoKey, NoValue, Value };

struct Lookup {
  Found found = Found::NoKey;
  std::string data;  // the text after "="
  bool wide = true;  // a version 5 export
};

// The key a section line names: "[key]", then at most blanks and a comment after ";".
std::string sectionKey(const std::string& line) {
  for (std::size_t end = line.rfind(']'); end != std::string::npos && end > 0; end = line.rfind(']', end - 1)) {
    const std::string rest = trimmed(line.substr(end + 1));
    if (rest.empty() || rest[0] == ';') return line.substr(1, end - 1);
  }
  throw ReadFailure{};
}

bool isComment(const std::string& line) { return !line.empty() && (line[0] == ';' || line[0] == '#'); }

// The data of a value line, from after its "=": hex data that ends in "\" goes on over the
// lines that follow (their blanks taken away, comment lines among them skipped) and ends at
// the end of the file, as Wine's regedit reads it; a string may be followed by a comment.
std::string valueData(const std::vector<std::string>& lines, std::size_t& index, std::string data) {
  data = trimmed(data);
  if (data.rfind("hex", 0) == 0) {
    while (!data.empty() && data.back() == '\\') {
      data.pop_back();
      while (index + 1 < lines.size() && isComment(lines[index + 1])) ++index;
      if (index + 1 >= lines.size()) break;
      data += lines[++index];
    }
    return data;
  }
  if (!data.empty() && data[0] == '"') {
    std::size_t at = 0;
    quoted(data, at);
    const std::string rest = trimmed(data.substr(at));
    if (!rest.empty() && rest[0] != ';') throw ReadFailure{};
    return data.substr(0, at);
  }
  const std::size_t comment = data.find(';');
  return trimmed(comment == std::string::npos ? data : data.substr(0, comment));
}

Lookup lookUpIn(const std::string& text, const std::string& key, const std::string& name) {
  const std::vector<std::string> lines = linesOf(text);
  if (lines.empty() || !validHeader(lines.front())) throw ReadFailure{};
  Lookup lookup;
  lookup.wide = lines.front() != "REGEDIT4";
  bool inKey = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || isComment(line)) continue;
    if (line[0] == '[') {
      inKey = sameKey(sectionKey(line), key);
      if (inKey) lookup.found = std::max(lookup.found, Found::NoValue);
      continue;
    }
    // A line that names no value is skipped, as the editors skip it; a broken line of the
    // value read is a fault.
    std::string valueName, data;
    std::size_t at = 0;
    try {
      if (line[0] == '@') at = 1;
      else valueName = quoted(line, at);
    } catch (const ReadFailure&) {
      continue;
    }
    const bool wanted = inKey && lower(valueName) == lower(name);
    try {
      at = line.find_first_not_of(spaces, at);
      if (at == std::string::npos || line[at] != '=') throw ReadFailure{};
      data = valueData(lines, i, line.substr(at + 1));
    } catch (const ReadFailure&) {
      if (wanted) throw;
      continue;
    }
    if (!wanted) continue;
    if (data == "-") {
      lookup.found = Found::NoValue;
      continue;
    }
    lookup.found = Found::Value;
    lookup.data = data;
  }
  return lookup;
}

Lookup lookUp(const std::string& path, const std::string& key, const std::string& name) {
  return lookUpIn(readText(path), key, name);
}

// The line ending the store uses, CR LF unless its first line ends in LF alone.
std::string lineEndingOf(const std::string& text) {
  const std::size_t end = text.find('\n');
  return end != std::string::npos && (end == 0 || text[end - 1] != '\r') ? "\n" : "\r\n";
}

// The section line of a key, under the machine's root key as the editors import it.
std::string sectionFor(const std::string& key) { return "[" + std::string(machinePrefix) + key + "]"; }

// A store of no bytes, or of only a byte-order mark, holds nothing: it is taken as missing.
bool holdsNothing(const std::string& bytes) { return bytes.empty() || bytes == "\xEF\xBB\xBF" || bytes == "\xFF\xFE"; }

// Whether the store ends inside hex data that its last line carries on with "\".
bool endsInOpenHexData(const std::string& text) {
  const std::vector<std::string> lines = linesOf(text);
  bool open = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || isComment(line)) continue;
    const std::size_t equals = line.find("=hex");
    const bool startsHex = line[0] != '[' && equals != std::string::npos && line.find('"', equals) == std::string::npos;
    if (!open && !startsHex) continue;
    open = line.back() == '\\';
  }
  return open;
}

// Where the store's last "\" lies in its bytes, whatever blanks and line ends follow it.
std::optional<std::size_t> lastBackslash(const std::string& bytes, StoreEncoding encoding) {
  const std::size_t unit = encoding == StoreEncoding::Utf16 ? 2 : 1;
  for (std::size_t end = bytes.size(); end >= unit; end -= unit) {
    const std::size_t at = end - unit;
    if (unit == 2 && bytes[at + 1] != '\0') return std::nullopt;
    const char c = bytes[at];
    if (c == '\\') return at;
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return std::nullopt;
  }
  return std::nullopt;
}

// Hex data carried on past the store's end ends there for Wine's regedit, which would carry
// it on into a section put after it and lose both. The "\" that carries it on is taken
// away, which leaves the data as Wine reads it, so that both read back.
std::string withOpenHexDataEnded(const std::string& bytes, StoreEncoding encoding) {
  if (!endsInOpenHexData(textOfStore(bytes))) return bytes;
  const auto at = lastBackslash(bytes, encoding);
  if (!at) return bytes;
  const std::size_t unit = encoding == StoreEncoding::Utf16 ? 2 : 1;
  return bytes.substr(0, *at) + bytes.substr(*at + unit);
}

// The store's bytes with an empty section for the key after them, in the store's own
// encoding and line ending; nullopt when that cannot be done without changing what the file
// held or without the key reading back.
std::optional<std::string> withKeyAdded(const std::string& stored, const std::string& key) {
  const StoreEncoding encoding = encodingOf(stored);
  if (encoding == StoreEncoding::Utf16 && stored.size() % 2 != 0) return std::nullopt;
  const std::string bytes = withOpenHexDataEnded(stored, encoding);
  const std::string text = textOfStore(bytes);
  const std::string newline = lineEndingOf(text);
  const std::string section = (text.empty() || text.back() == '\n' ? "" : newline) + newline + sectionFor(key) + newline;
  const auto encoded = encodedForStore(section, encoding);
  if (!encoded) return std::nullopt;
  std::string result = bytes + *encoded;
  try {
    if (lookUpIn(textOfStore(result), key, "").found == Found::NoKey) return std::nullopt;
  } catch (const ReadFailure&) {
    return std::nullopt;
  }
  return result;
}

bool writable(const std::string& path) {
  if (access(path.c_str(), F_OK) == 0) return access(path.c_str(), W_OK) == 0;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

}  // namespace

std::string RegistryStore::defaultPath() {
  const char* path = std::getenv("ULIX_MACHINE_REGISTRY");
  return path && *path ? path : "/etc/ulix/registry.reg";
}

bool RegistryStore::openForReading(const std::string& key) const {
  const auto bytes = readFileBytes(path_);
  if (!bytes || holdsNothing(*bytes)) return false;
  try {
    return lookUpIn(textOfStore(*bytes), key, "").found != Found::NoKey;
  } catch (const ReadFailure&) {
    return true;  // a malformed store is there, its values fail to read
  }
}

// A store written by another meanwhile (an administrator's editor, Wine's) is read again,
// a few times at most.
bool RegistryStore::openForWriting(const std::string& key) const {
  if (!writable(path_)) return false;
  for (int attempt = 0; attempt < 5; ++attempt) {
    const bool exists = access(path_.c_str(), F_OK) == 0;
    const auto bytes = exists ? readFileBytes(path_) : std::optional<std::string>("");
    if (!bytes) return false;
    std::optional<std::string> rewritten;
    if (holdsNothing(*bytes)) {
      // A store that holds nothing gets the header and the key, after its mark in its encoding.
      const auto written = encodedForStore(std::string(storeHeader) + "\r\n\r\n" + sectionFor(key) + "\r\n", encodingOf(*bytes));
      if (written) rewritten = *bytes + *written;
    } else {
      try {
        if (lookUpIn(textOfStore(*bytes), key, "").found != Found::NoKey) return true;
      } catch (const ReadFailure&) {
        return true;  // it exists; reading its values will fail
      }
      rewritten = withKeyAdded(*bytes, key);
    }
    if (!rewritten) return false;
    const Replaced replaced = replaceFileContent(path_, exists ? bytes : std::nullopt, *rewritten);
    if (replaced != Replaced::ChangedMeanwhile) return replaced == Replaced::Done;
  }
  return false;
}

std::optional<std::string> RegistryStore::readString(const std::string& key, const std::string& name) const {
  const std::string failed = "Failed to get data for '" + name + "'";
  Lookup lookup;
  try {
    lookup = lookUp(path_, key, name);
  } catch (const ReadFailure&) {
    throw skin::Error(failed);
  }
  if (lookup.found != Found::Value) return std::nullopt;
  const std::string& data = lookup.data;
  try {
    if (!data.empty() && data[0] == '"') {
      std::size_t at = 0;
      const std::string text = quoted(data, at);
      if (at != data.size()) throw ReadFailure{};
      return text.empty() ? std::nullopt : std::optional<std::string>(text);
    }
    if (data.rfind("hex(1):", 0) == 0 || data.rfind("hex(2):", 0) == 0) {
      const std::vector<unsigned char> bytes = hexBytes(data.substr(7));
      if (bytes.empty()) return std::nullopt;
      return stringFromBytes(bytes, lookup.wide);
    }
    if (data.rfind("dword:", 0) == 0 || data.rfind("hex:", 0) == 0 || data.rfind("hex(", 0) == 0)
      throw skin::Error("Invalid data type for '" + name + "'");
  } catch (const ReadFailure&) {
    throw skin::Error(failed);
  }
  throw skin::Error(failed);
}

std::string readInstallationVariant(const RegistryStore& store) {
  // Full access as the installation asks for; a user who may only read still gets the value.
  if (!store.openForWriting(variantKey) && !store.openForReading(variantKey)) return {};
  return store.readString(variantKey, "variant").value_or("");
}

}  // namespace viewer
