#include "platform/window/ApplicationSetup.h"

#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/system/ProgramPath.h"

namespace platform {

namespace {

QtMessageHandler qtHandler = nullptr;

// Qt's own lines before it gives up on the platform: replaced by the one line of ours.
bool announcesMissingDisplay(const QMessageLogContext& context, const QString& message) {
  const QLatin1String category(context.category ? context.category : "");
  return (category == QLatin1String("qt.qpa.xcb") && message.startsWith(QLatin1String("could not connect"))) ||
         (category == QLatin1String("qt.qpa.plugin") && message.startsWith(QLatin1String("Could not load the Qt platform")));
}

// Without a window system Qt ends the process with an abort and a hint at reinstalling;
// the student is told instead, in one line, what the program needs, and it ends with status 1.
void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
    std::fprintf(stderr,
                 "%s: программе нужен графический рабочий стол, а дисплей недоступен "
                 "(a graphical desktop is needed, but no display is available)\n",
                 program_invocation_short_name);
    std::fflush(stderr);
    _exit(1);
  }
  if (announcesMissingDisplay(context, message)) return;
  qtHandler(type, context, message);
}

}  // namespace

void prepareApplication() {
  if (!std::getenv("FONTCONFIG_FILE")) {
    std::error_code error;
    const std::string aliases = folderOf(programPath()) + "fonts/ulix-fonts.conf";
    if (std::filesystem::exists(aliases, error)) setenv("FONTCONFIG_FILE", aliases.c_str(), 1);
  }
  // The skinned windows rely on X shapes; under Wayland, run through XWayland.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);
  qtHandler = qInstallMessageHandler(handleQtMessage);
}

}  // namespace platform
