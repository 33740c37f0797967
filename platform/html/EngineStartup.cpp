#include "platform/html/EngineStartup.h"

#include <QLoggingCategory>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/html/ShaderCache.h"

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

// The engine makes the connections of real-time communication (to peers and relay servers)
// itself, past the request filter, so a page could send data through them, or in the names of
// the servers it asks to have looked up. UDP is kept from them, every TCP connection of the
// engine goes through a proxy that does not exist, the machine's own addresses included (which
// a proxy otherwise never serves), and the engine looks up no name at all. The course scheme
// needs no network. Appended last, so that these switches win over the same ones given before.
void keepEngineOffTheNetwork() {
  const char* switches = std::getenv("QTWEBENGINE_CHROMIUM_FLAGS");
  std::string all = switches ? switches : "";
  all += std::string(all.empty() ? "" : " ") +
         "--force-webrtc-ip-handling-policy=disable_non_proxied_udp --proxy-server=http://proxy.invalid:9 "
         "--proxy-bypass-list=<-loopback> --host-resolver-rules=\"MAP * ~NOTFOUND\"";
  setenv("QTWEBENGINE_CHROMIUM_FLAGS", all.c_str(), 1);
}

}  // namespace

void prepareEngineStartup() {
  keepSandbox();
  keepEngineOffTheNetwork();
  keepShaderCacheWhereItFits();
  // The engine's report of its graphics set-up is for its own developers; rules given in
  // QT_LOGGING_RULES still come first.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

}  // namespace platform
