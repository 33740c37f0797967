#include "platform/html/ScormInterface.h"

#include "skin/ResourceTable.h"

namespace skin {
ResourceTable scormInterfaceResources();
}

namespace platform {

QWebEngineScript scormInterfaceScript() {
  static const skin::ResourceTable resources = skin::scormInterfaceResources();
  const skin::ResourceTable::Bytes* source = resources.find("scorm-interface.js");
  QWebEngineScript script;
  script.setName(QStringLiteral("ulix-scorm-interface"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(QString::fromUtf8(reinterpret_cast<const char*>(source->data()), qsizetype(source->size())));
  return script;
}

}  // namespace platform
