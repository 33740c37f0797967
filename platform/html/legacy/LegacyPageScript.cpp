#include "platform/html/legacy/LegacyPageScript.h"


#include "skin/ResourceTable.h"

namespace skin {
ResourceTable legacyPageResources();
}

namespace platform {

namespace {

QString textOf(const skin::ResourceTable& resources, const char* name) {
  const skin::ResourceTable::Bytes* bytes = resources.find(name);
  return QString::fromUtf8(reinterpret_cast<const char*>(bytes->data()), qsizetype(bytes->size()));
}

}  // namespace

const skin::ResourceTable& resources() {
  static const skin::ResourceTable table = skin::legacyPageResources();
  return table;
}

// The page script is small; the rest of the interfaces is asked for only when a page needs it,
// so that a page of today neither reads nor compiles it.
QWebEngineScript legacyPageScript() {
  const QString source = textOf(resources(), "legacy-pages.js");
  QWebEngineScript script;
  script.setName(QStringLiteral("ulix-legacy-pages"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(source);
  return script;
}

QString legacyPart(const QString& name) {
  if (name == QLatin1String("interfaces")) return textOf(resources(), "legacy-interfaces.js");
  if (name == QLatin1String("vbscript")) return textOf(resources(), "legacy-vbscript.js");
  return {};
}

}  // namespace platform
