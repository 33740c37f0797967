#include "platform/html/DesktopUrlOpener.h"

#include <QProcess>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool isExecutableFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string findUrlOpener() {
  const char* path = std::getenv("PATH");
  const std::string folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::size_t start = 0;
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = folders.substr(start, end - start);
    start = end + 1;
    // An empty or relative entry means the current directory, which is never searched.
    if (folder.empty() || folder[0] != '/') continue;
    const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + "xdg-open";
    if (isExecutableFile(candidate)) return candidate;
  }
  return {};
}

bool openWithDesktop(const QUrl& address) {
  const std::string opener = findUrlOpener();
  if (opener.empty()) return false;
  return QProcess::startDetached(QString::fromStdString(opener), {QString::fromLatin1(address.toEncoded())});
}

}  // namespace platform
