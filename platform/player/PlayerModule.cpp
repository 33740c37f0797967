#include "platform/player/PlayerModule.h"

#include <dlfcn.h>

#include <utility>

#include "platform/player/PlayerModuleEntry.h"

namespace platform {

const PlayerModuleEntries* PlayerModule::entries() {
  if (std::exchange(tried_, true)) return entries_;
  void* module = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return nullptr;
  using EntriesFunction = const PlayerModuleEntries* (*)();
  const auto entriesOf = reinterpret_cast<EntriesFunction>(dlsym(module, playerModuleEntryName));
  entries_ = entriesOf ? entriesOf() : nullptr;
  return entries_;
}

}  // namespace platform
