#include "platform/html/legacy/LegacyPageScript.h"

#include <QJsonArray>
#include <QJsonDocument>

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

// A text as a script's string literal.
QString scriptString(const QString& text) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

}  // namespace

// The page script carries the rest of the interfaces as a text, which it runs only when a page
// needs them: a text is read far faster than code is compiled.
QWebEngineScript legacyPageScript() {
  static const skin::ResourceTable resources = skin::legacyPageResources();
  QString source = textOf(resources, "legacy-pages.js");
  source.replace(QStringLiteral("LEGACY_INTERFACES"), scriptString(textOf(resources, "legacy-interfaces.js")));
  source.replace(QStringLiteral("LEGACY_VBSCRIPT"), scriptString(textOf(resources, "legacy-vbscript.js")));
  QWebEngineScript script;
  script.setName(QStringLiteral("ulix-legacy-pages"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(source);
  return script;
}

}  // namespace platform
