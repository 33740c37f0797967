#include "platform/html/EngineStartup.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

// The engine's switches without those that turn its sandbox off.
std::string withoutSandboxSwitches(const std::string& switches) {
  std::istringstream words(switches);
  std::string kept;
  for (std::string word; words >> word;) {
    if (word == "--no-sandbox" || word == "--disable-seccomp-filter-sandbox" || word == "--disable-setuid-sandbox" ||
        word == "--single-process" || word == "--no-zygote")
      continue;
    kept += (kept.empty() ? "" : " ") + word;
  }
  return kept;
}

void keepSandbox() {
  if (geteuid() == 0) {
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    return;
  }
  unsetenv("QTWEBENGINE_DISABLE_SANDBOX");
  if (const char* switches = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"))
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", withoutSandboxSwitches(switches).c_str(), 1);
}

}  // namespace

void prepareEngineStartup() {
  keepSandbox();
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

}  // namespace platform
