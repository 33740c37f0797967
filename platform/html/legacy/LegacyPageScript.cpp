#include "platform/html/legacy/LegacyPageScript.h"

#include "skin/ResourceTable.h"

namespace skin {
ResourceTable legacyPageResources();
}

namespace platform {

QWebEngineScript legacyPageScript() {
  static const skin::ResourceTable resources = skin::legacyPageResources();
  const skin::ResourceTable::Bytes* source = resources.find("legacy-pages.js");
  QWebEngineScript script;
  script.setName(QStringLiteral("ulix-legacy-pages"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(QString::fromUtf8(reinterpret_cast<const char*>(source->data()), qsizetype(source->size())));
  return script;
}

}  // namespace platform
