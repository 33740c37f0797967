#include "platform/html/ChosenLinks.h"

#include <QRandomGenerator>

#include "platform/html/PageScript.h"

namespace skin {
ResourceTable chosenLinkResources();
}

namespace platform {

namespace {

const QString marker = QStringLiteral("\x01ulix-chosen:");

}  // namespace

ChosenLinks::ChosenLinks() {
  for (int part = 0; part < 4; ++part) token_ += QString::number(QRandomGenerator::system()->generate(), 16);
}

QWebEngineScript ChosenLinks::script() const {
  static const skin::ResourceTable resources = skin::chosenLinkResources();
  QWebEngineScript script = pageScript(resources, "chosen-links.js", QWebEngineScript::ApplicationWorld);
  script.setSourceCode(script.sourceCode().replace(QStringLiteral("CHOSEN_LINK_TOKEN"), token_));
  return script;
}

std::optional<QUrl> ChosenLinks::chosen(const QString& consoleLine) const {
  const QString prefix = marker + token_ + QLatin1Char(':');
  if (!consoleLine.startsWith(prefix)) return std::nullopt;
  const QUrl address(consoleLine.mid(prefix.size()));
  return address.isValid() ? std::optional<QUrl>(address) : std::nullopt;
}

}  // namespace platform
