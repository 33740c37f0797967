// The tutorial shell: the lesson window, its help window and its about window.
#include <QApplication>
#include <string_view>

#include "platform/html/CourseBrowser.h"
#include "platform/html/EngineStartup.h"
#include "platform/player/DeferredPlayerControl.h"
#include "platform/player/PlayerModule.h"
#include "platform/player/SurveyProcess.h"
#include "platform/system/ProgramPath.h"
#include "platform/system/StandardOptions.h"
#include "platform/window/ApplicationSetup.h"
#include "platform/window/QtDesktop.h"
#include "platform/window/ScreenFit.h"
#include "shell/AboutWindow.h"
#include "shell/CourseJournal.h"
#include "shell/HelpWindow.h"
#include "shell/JournalCommand.h"
#include "shell/MainWindow.h"
#include "shell/ShellState.h"
#include "skin/LayoutLoader.h"

namespace skin {
ResourceTable shellResources();
}

namespace {

bool asksForTheJournal(int argc, char* argv[]) {
  for (int index = 1; index < argc; ++index) {
    if (std::string_view(argv[index]) == "--journal") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (platform::answerStandardOptions(argc, argv, "ulix", platform::engineVersionText())) return 0;
  if (asksForTheJournal(argc, argv)) return openJournalWindow(argc, argv, platform::folderOf(platform::programPath()));
  // Before any thread starts: the environment is set here, and a machine too short of memory
  // is refused before any thread could fail for want of it.
  platform::prepareApplication("ulix");
  // The emblem is surveyed by a process of its own, forked while the shell has no thread;
  // the player module loads into the shell only when the emblem is first seen.
  const std::string programFolder = platform::folderOf(platform::programPath());
  const std::string playerModulePath = programFolder + "modules/ulix-player.so";
  platform::PlayerModule player(playerModulePath);
  platform::SurveyProcess emblemSurvey(playerModulePath, programFolder + "emblema.avi");
  platform::CourseBrowser::prepare();
  const skin::ResourceTable resources = skin::shellResources();
  platform::ScreenFit screenFit(skin::windowSizeIn(resources, "MainWindow.layout"));
  QApplication application(argc, argv);
  screenFit.applied();
  platform::QtDesktop desktop("Вельмора");
  desktop.endOnTerminationSignals();
  // Starts the engine, which writes to the environment: before any window decodes pictures.
  platform::CourseBrowser browser(programFolder, desktop);
  desktop.registerFactory(skin::ControlKind::HtmlView, browser.viewFactory());
  desktop.registerFactory(skin::ControlKind::MediaPlayer, platform::DeferredPlayerControl::factory(player, &emblemSurvey));
  ShellState state;

  // What the course's pages report of their tests goes to the teacher's journal.
  CourseJournal journal(programFolder, browser, desktop);

  // The windows are created in this order, each running its creation handler at once.
  MainWindow mainWindow(desktop, resources, state);
  mainWindow.create();
  browser.onShellAction([&mainWindow](const std::string& action, const std::string& argument) {
    if (action == "watch-video") mainWindow.playPageClip();
    if (action == "play-clip") mainWindow.playCourseClip(argument);
  });
  HelpWindow helpWindow(desktop, resources, state);
  mainWindow.attachHelpWindow(helpWindow);
  helpWindow.create();
  AboutWindow aboutWindow(desktop, resources, helpWindow);
  helpWindow.attachAboutWindow(aboutWindow);
  aboutWindow.create();

  const int result = desktop.run(mainWindow);
  aboutWindow.destroy();
  helpWindow.destroy();
  mainWindow.destroy();
  return result;
}
