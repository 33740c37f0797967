#include "platform/html/legacy/LegacyPageScript.h"

#include "platform/html/PageScript.h"

namespace skin {
ResourceTable legacyPageResources();
}

namespace platform {

namespace {

const skin::ResourceTable& resources() {
  static const skin::ResourceTable table = skin::legacyPageResources();
  return table;
}

}  // namespace

// The page script is small; the rest of the interfaces is asked for only when a page needs it,
// so that a page of today neither reads nor compiles it.
QWebEngineScript legacyPageScript() { return pageScript(resources(), "legacy-pages.js", QWebEngineScript::MainWorld); }

QString legacyPart(const QString& name) {
  static const QStringList parts{"events", "elements", "styles", "ranges", "media",
                                 "dialogs", "storage", "xml", "behaviours"};
  if (name == QLatin1String("vbscript")) return scriptText(resources(), "legacy-vbscript.js");
  if (!parts.contains(name)) return {};
  static const QString common = scriptText(resources(), "legacy-common.js");
  const std::string file = "legacy-" + name.toStdString() + ".js";
  return common + QLatin1Char('\n') + scriptText(resources(), file.c_str());
}

}  // namespace platform
