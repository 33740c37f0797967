#include "viewer/RegistryStore.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "skin/Error.h"

namespace viewer {

namespace {

const char* const variantKey = "SOFTWARE\\Tindrel\\Ulix";
const char* const machinePrefix = "HKEY_LOCAL_MACHINE\\";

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

// UTF-8 for UTF-16 code units, up to the first NUL. The store holds short settings, so
// characters outside the basic plane do not arise.
std::string utf8FromUtf16(const std::u16string& units) {
  std::string text;
  for (const char16_t unit : units) {
    if (unit == 0) break;
    if (unit < 0x80) text += static_cast<char>(unit);
    else if (unit < 0x800) text += {static_cast<char>(0xC0 | (unit >> 6)), static_cast<char>(0x80 | (unit & 0x3F))};
    else
      text += {static_cast<char>(0xE0 | (unit >> 12)), static_cast<char>(0x80 | ((unit >> 6) & 0x3F)),
               static_cast<char>(0x80 | (unit & 0x3F))};
  }
  return text;
}

std::u16string littleEndianUnits(const std::string& bytes, std::size_t from) {
  std::u16string units;
  for (std::size_t i = from; i + 1 < bytes.size(); i += 2)
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  return units;
}

// The file as UTF-8 text; an export written as UTF-16 with its byte-order mark is converted.
std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ReadFailure{};
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.rfind("\xFF\xFE", 0) == 0) return utf8FromUtf16(littleEndianUnits(bytes, 2));
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  return bytes;
}

// Logical lines: a line ending in "\" continues on the next, as long hex data does.
std::vector<std::string> logicalLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  std::string pending;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!pending.empty()) line.erase(0, line.find_first_not_of(" \t"));
    pending += line;
    if (!pending.empty() && pending.back() == '\\' && pending.find('=') != std::string::npos &&
        pending.find("=\"") == std::string::npos) {
      pending.pop_back();
      continue;
    }
    lines.push_back(pending);
    pending.clear();
  }
  if (!pending.empty()) lines.push_back(pending);
  return lines;
}

bool validHeader(const std::string& line) {
  return line == "REGEDIT4" || line == "Windows Registry Editor Version 5.00";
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
  const std::string raw(bytes.begin(), bytes.end());
  if (wide) return utf8FromUtf16(littleEndianUnits(raw, 0));
  return utf8FromUtf16(std::u16string(bytes.begin(), bytes.end()));
}

enum class Found { NoKey, NoValue, Value };

struct Lookup {
  Found found = Found::NoKey;
  std::string data;  // the text after "="
  bool wide = true;  // a version 5 export
};

Lookup lookUp(const std::string& path, const std::string& key, const std::string& name) {
  const std::vector<std::string> lines = logicalLines(readText(path));
  if (lines.empty() || !validHeader(lines.front())) throw ReadFailure{};
  Lookup lookup;
  lookup.wide = lines.front() != "REGEDIT4";
  bool inKey = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      if (line.back() != ']') throw ReadFailure{};
      inKey = sameKey(line.substr(1, line.size() - 2), key);
      if (inKey) lookup.found = std::max(lookup.found, Found::NoValue);
      continue;
    }
    if (!inKey) continue;
    std::size_t at = 0;
    std::string valueName;
    if (line[0] == '@') {
      at = 1;
    } else {
      valueName = quoted(line, at);
    }
    if (at >= line.size() || line[at] != '=') throw ReadFailure{};
    if (lower(valueName) != lower(name)) continue;
    const std::string data = line.substr(at + 1);
    if (data == "-") {
      lookup.found = Found::NoValue;
      continue;
    }
    lookup.found = Found::Value;
    lookup.data = data;
  }
  return lookup;
}

bool writable(const std::string& path) {
  if (access(path.c_str(), F_OK) == 0) return access(path.c_str(), W_OK) == 0;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return access(folder.empty() ? "." : folder.c_str(), W_OK) == 0;
}

// Writes the whole new content beside the file and renames it over the old one.
bool replaceFile(const std::string& path, const std::string& content) {
  const std::string temporary = path + ".new-" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << content;
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string RegistryStore::defaultPath() {
  const char* path = std::getenv("ULIX_MACHINE_REGISTRY");
  return path && *path ? path : "/etc/ulix/registry.reg";
}

bool RegistryStore::openForReading(const std::string& key) const {
  try {
    return lookUp(path_, key, "").found != Found::NoKey;
  } catch (const ReadFailure&) {
    return access(path_.c_str(), R_OK) == 0;  // a malformed store is there, its values fail to read
  }
}

bool RegistryStore::openForWriting(const std::string& key) const {
  if (!writable(path_)) return false;
  std::string content;
  if (access(path_.c_str(), F_OK) == 0) {
    try {
      if (lookUp(path_, key, "").found != Found::NoKey) return true;
      content = readText(path_);
    } catch (const ReadFailure&) {
      return true;  // it exists; reading its values will fail
    }
    if (!content.empty() && content.back() != '\n') content += "\r\n";
  } else {
    content = "Windows Registry Editor Version 5.00\r\n";
  }
  content += "\r\n[" + key + "]\r\n";
  return replaceFile(path_, content);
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
