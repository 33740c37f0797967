// The tutorial shell: the lesson window, its help window and its about window.
#include <QApplication>
#include <memory>

#include "platform/html/CourseBrowser.h"
#include "platform/player/PlayerControl.h"
#include "platform/system/ProgramPath.h"
#include "platform/system/StandardOptions.h"
#include "platform/window/ApplicationSetup.h"
#include "platform/window/QtDesktop.h"
#include "shell/About.h"
#include "shell/Unit1.h"
#include "shell/Unit2.h"

namespace skin {
ResourceTable shellResources();
}

int main(int argc, char* argv[]) {
  if (platform::answerStandardOptions(argc, argv, "ulix")) return 0;
  platform::prepareApplication("ulix");
  platform::CourseBrowser::prepare();
  QApplication application(argc, argv);
  platform::QtDesktop desktop("Вельмора");
  desktop.endOnTerminationSignals();
  platform::CourseBrowser browser(platform::folderOf(platform::programPath()));
  desktop.registerFactory(skin::ControlKind::HtmlView, browser.viewFactory());
  desktop.registerFactory(skin::ControlKind::MediaPlayer, platform::PlayerControl::factory());
  const skin::ResourceTable resources = skin::shellResources();

  // The windows are created in this order, each running its creation handler at once.
  auto main = std::make_unique<TfrmMain>(desktop, resources);
  frmMain = main.get();
  frmMain->create();
  auto help = std::make_unique<TfrmHelp>(desktop, resources);
  frmHelp = help.get();
  frmHelp->create();
  auto about = std::make_unique<TfrmAbout>(desktop, resources);
  frmAbout = about.get();
  frmAbout->create();

  const int result = desktop.run(*frmMain);
  frmAbout->destroy();
  frmHelp->destroy();
  frmMain->destroy();
  return result;
}
