#include "platform/html/ReadingStart.h"

#include "platform/html/PageScript.h"

namespace skin {
ResourceTable readingStartResources();
}

namespace platform {

QWebEngineScript readingStartScript() {
  static const skin::ResourceTable resources = skin::readingStartResources();
  return pageScript(resources, "reading-start.js", QWebEngineScript::ApplicationWorld, false);
}

QWebEngineScript readingKeysScript() {
  static const skin::ResourceTable resources = skin::readingStartResources();
  return pageScript(resources, "reading-keys.js", QWebEngineScript::ApplicationWorld);
}

}  // namespace platform
