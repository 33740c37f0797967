#include "platform/html/CourseAddress.h"

namespace platform {

namespace {

const QString courseScheme = QStringLiteral("ulix");

// The shell actions a page may ask for; no other address starts anything.
const QStringList shellActions{QStringLiteral("watch-video")};

}  // namespace

AddressKind kindOf(const QUrl& address) {
  if (!address.isValid()) return AddressKind::Refused;
  const QString scheme = address.scheme().toLower();
  if (scheme == courseScheme) {
    if (address.host() == QLatin1String("course") && address.port() < 0 && address.userInfo().isEmpty())
      return AddressKind::Course;
    return shellActionOf(address).isEmpty() ? AddressKind::Refused : AddressKind::ShellAction;
  }
  if (scheme == QLatin1String("data") || scheme == QLatin1String("blob")) return AddressKind::PageContent;
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
    return AddressKind::External;
  return AddressKind::Refused;
}

QString shellActionOf(const QUrl& address) {
  if (address.scheme().toLower() != courseScheme || address.host() != QLatin1String("shell")) return {};
  if (address.port() >= 0 || !address.userInfo().isEmpty() || address.hasQuery()) return {};
  const QString action = address.path().mid(1);
  return shellActions.contains(action) ? action : QString();
}

namespace {

const QString shellRequestFolder = QStringLiteral("/ulix-shell/");

}  // namespace

bool isShellRequest(const QUrl& address) {
  return kindOf(address) == AddressKind::Course && address.path().startsWith(shellRequestFolder);
}

QString shellRequestOf(const QUrl& address) {
  return isShellRequest(address) ? address.path().mid(shellRequestFolder.size()) : QString();
}

const QByteArray& shellRequestViewHeader() {
  static const QByteArray name("X-Ulix-View");
  return name;
}

}  // namespace platform
