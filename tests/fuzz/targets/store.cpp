// The machine-wide store on any file: the variant is read or skin::Error raised, and adding
// the missing key keeps every byte the file held, so the file afterwards begins with them.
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
  if (after.compare(0, before.size(), before) != 0) __builtin_trap();
  std::remove(path.c_str());
  return 0;
}
