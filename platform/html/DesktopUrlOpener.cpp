#include "platform/html/DesktopUrlOpener.h"

#include <QProcess>

#include "platform/system/ProgramLauncher.h"

namespace platform {

bool openWithDesktop(const QUrl& address) {
  const std::string opener = findInPath("xdg-open");
  if (opener.empty()) return false;
  return QProcess::startDetached(QString::fromStdString(opener), {QString::fromLatin1(address.toEncoded())});
}

}  // namespace platform
