// The machine-wide store on any file: the variant is read or skin::Error raised, and adding
// the missing key keeps every byte the file held, so the file afterwards begins with them; only
// hex data carried on past the end may lose the "\\" that carries it on (one byte, or one
// UTF-16 unit), which leaves its data as the editors read it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "skin/Error.h"
#include "viewer/RegistryStore.h"

namespace {

std::string storePath() {
  const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(folder) + "/ulix-fuzz-store-" + std::to_string(getpid()) + ".reg";
}

// The bytes with their last backslash unit taken away, where only blanks and line ends follow it.
std::string withoutLastBackslash(const std::string& bytes, std::size_t unit) {
  for (std::size_t end = bytes.size(); end >= unit; end -= unit) {
    const std::size_t at = end - unit;
    if (unit == 2 && bytes[at + 1] != '\0') return bytes;
    const char c = bytes[at];
    if (c == '\\') return bytes.substr(0, at) + bytes.substr(at + unit);
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return bytes;
  }
  return bytes;
}

bool beginsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = storePath();
  const std::string before(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
  try {
    viewer::readInstallationVariant(viewer::RegistryStore(path));
  } catch (const skin::Error&) {
  }
  std::ifstream in(path, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(in)), {});
  if (!beginsWith(after, before) && !beginsWith(after, withoutLastBackslash(before, 1)) &&
      !beginsWith(after, withoutLastBackslash(before, 2)))
    __builtin_trap();
  std::remove(path.c_str());
  return 0;
}
