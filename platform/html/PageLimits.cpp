#include "platform/html/PageLimits.h"

#include "skin/ResourceTable.h"

namespace skin {
ResourceTable pageLimitsResources();
}

namespace platform {

QWebEngineScript pageLimitsScript() {
  static const skin::ResourceTable resources = skin::pageLimitsResources();
  const skin::ResourceTable::Bytes* source = resources.find("page-limits.js");
  QWebEngineScript script;
  script.setName(QStringLiteral("ulix-page-limits"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(QString::fromUtf8(reinterpret_cast<const char*>(source->data()), qsizetype(source->size())));
  return script;
}

}  // namespace platform
