#include "platform/html/ScormInterface.h"

#include "platform/html/PageScript.h"

namespace skin {
ResourceTable scormInterfaceResources();
}

namespace platform {

QWebEngineScript scormInterfaceScript() {
  static const skin::ResourceTable resources = skin::scormInterfaceResources();
  return pageScript(resources, "scorm-interface.js", QWebEngineScript::MainWorld);
}

}  // namespace platform
