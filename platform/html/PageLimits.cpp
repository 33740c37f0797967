#include "platform/html/PageLimits.h"

#include "platform/html/PageScript.h"

namespace skin {
ResourceTable pageLimitsResources();
}

namespace platform {

QWebEngineScript pageLimitsScript() {
  static const skin::ResourceTable resources = skin::pageLimitsResources();
  return pageScript(resources, "page-limits.js", QWebEngineScript::MainWorld);
}

}  // namespace platform
