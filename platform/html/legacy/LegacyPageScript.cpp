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

namespace {

const QStringList& partNames() {
  static const QStringList names{"events", "elements", "styles", "ranges", "media", "dialogs",
                                 "storage", "xml", "behaviours", "vbscript"};
  return names;
}

QString ownText(const QString& name) {
  const std::string file = "legacy-" + name.toStdString() + ".js";
  return scriptText(resources(), file.c_str());
}

const QString& commonText() {
  static const QString common = scriptText(resources(), "legacy-common.js");
  return common;
}

QString partText(const QString& name) {
  if (name == QLatin1String("vbscript")) return ownText(name);
  return commonText() + QLatin1Char('\n') + ownText(name);
}

// Every part (VBScript's only for a page with VBScript blocks), each as a function of its
// exports, after what they share, once: a page of the old browser's time needs several, and one
// request costs less than one for each. The engine compiles a function only when it is first
// called.
QString everyPart(bool withVbscript) {
  QString text = QStringLiteral("(function (shared) {\n") + commonText() + QStringLiteral("\nreturn {\n");
  for (const QString& name : partNames()) {
    if (withVbscript || name != QLatin1String("vbscript"))
      text += QStringLiteral("%1: function (exports) {\n%2\n},\n").arg(name, ownText(name));
  }
  return text + QStringLiteral("};\n})");
}

}  // namespace

QString legacyPart(const QString& name) {
  if (name == QLatin1String("all")) {
    static const QString all = everyPart(false);
    return all;
  }
  if (name == QLatin1String("all-with-vbscript")) {
    static const QString all = everyPart(true);
    return all;
  }
  return partNames().contains(name) ? partText(name) : QString();
}

}  // namespace platform
