#include "platform/window/ApplicationSetup.h"

#include <QApplication>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/ProgramPath.h"
#include "platform/window/MessageBox.h"
#include "platform/window/StartingConditions.h"

namespace platform {

namespace {

QtMessageHandler qtHandler = nullptr;
std::terminate_handler standardTerminate = nullptr;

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
  // A worker thread that cannot start leaves whoever waits for its work waiting for ever (the
  // picture painter did, with the window frozen and deaf to signals): the program ends instead.
  if (message.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
    std::fprintf(stderr, "%s: не удалось запустить поток, программа завершается (a thread could not be started)\n",
                 program_invocation_short_name);
    std::fflush(stderr);
    _exit(1);
  }
  if (announcesMissingDisplay(context, message)) return;
  qtHandler(type, context, message);
}

// Memory that runs out where nothing catches it ends the program with a line that says so,
// not with an abort.
void endOnExhaustedMemory() {
  try {
    if (const std::exception_ptr error = std::current_exception()) std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: не хватает памяти (out of memory)\n", program_invocation_short_name);
    std::fflush(stderr);
    _exit(1);
  } catch (...) {
  }
  standardTerminate();
}

// The box is shown by a child process, so that whatever the shortage does to the window
// system there, this process still ends with its one line and status 1.
void showRefusal(const StartingNeeds& needs, const std::string& problem) {
  const pid_t program = getpid();
  const pid_t child = fork();
  if (child == 0) {
    // The box goes with the program: a signal that ends the waiting program ends it too.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != program) _exit(0);
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    int argc = 1;
    char* argv[] = {program_invocation_short_name, nullptr};
    QApplication application(argc, argv);
    const std::string text = "Программа не может начать работу: " + problem + ".";
    MessageBox({text, std::string(needs.title), skin::MessageButtons::Ok, skin::MessageIcon::Error}, nullptr).ask();
    _exit(0);
  }
  if (child > 0) waitpid(child, nullptr, 0);
}

void refuseToStartWhenShort(std::string_view program) {
  const StartingNeeds needs = needsOf(program, usableProcessors());
  const std::string problem = startingProblem(needs, addressSpaceLimitKiB(), sharedMemoryFreeKiB(), raiseOpenFileLimit());
  if (problem.empty()) return;
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, problem.c_str());
  std::fflush(stderr);
  showRefusal(needs, problem);
  std::exit(1);
}

}  // namespace

void prepareApplication(std::string_view program) {
  standardTerminate = std::set_terminate(endOnExhaustedMemory);
  if (!std::getenv("FONTCONFIG_FILE")) {
    std::error_code error;
    const std::string aliases = folderOf(programPath()) + "fonts/ulix-fonts.conf";
    if (std::filesystem::exists(aliases, error)) setenv("FONTCONFIG_FILE", aliases.c_str(), 1);
  }
  // The skinned windows rely on X shapes; under Wayland, run through XWayland.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "xcb", 1);
  // Without a session bus, the bus library would start one of its own for the display (its
  // "autolaunch"), which outlives the program; none is started, and the program goes on without.
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); !bus || !*bus)
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  qtHandler = qInstallMessageHandler(handleQtMessage);
  refuseToStartWhenShort(program);
}

}  // namespace platform
