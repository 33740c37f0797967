#include "platform/player/PlayerModule.h"

#include <dlfcn.h>

#include "platform/player/PlayerModuleEntry.h"

namespace platform {

namespace {

// The module stays loaded for the program's life: the widgets it made live until the end.
PlayerModule::MakeControl loadModule(const std::string& path) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) return nullptr;
  return reinterpret_cast<PlayerModule::MakeControl>(dlsym(module, playerModuleEntryName));
}

}  // namespace

PlayerModule::PlayerModule(std::string modulePath)
    : loading_(std::async(std::launch::async, [path = std::move(modulePath)] { return loadModule(path); }).share()) {}

// A shell that ends before the module is needed still waits for the loading thread.
PlayerModule::~PlayerModule() { loading_.wait(); }

WindowedControlFactory PlayerModule::factory() {
  return [this](skin::Control& control, QWidget* parent) -> QWidget* {
    const MakeControl make = loading_.get();
    return make ? make(control, parent) : nullptr;
  };
}

}  // namespace platform
