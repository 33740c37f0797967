#include "platform/html/PageScript.h"

namespace platform {

QString scriptText(const skin::ResourceTable& resources, const char* file) {
  const skin::ResourceTable::Bytes* source = resources.find(file);
  return QString::fromUtf8(reinterpret_cast<const char*>(source->data()), qsizetype(source->size()));
}

QWebEngineScript pageScript(const skin::ResourceTable& resources, const char* file, QWebEngineScript::ScriptWorldId world,
                            bool inEveryFrame) {
  QWebEngineScript script;
  script.setName(QStringLiteral("ulix-") + QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(world);
  script.setRunsOnSubFrames(inEveryFrame);
  script.setSourceCode(scriptText(resources, file));
  return script;
}

}  // namespace platform
