// The video viewer: plays one clip of the course, named on the command line or belonging to
// the lesson page the shell shows.
#include <QApplication>
#include <string>

#include "platform/player/PlayerControl.h"
#include "platform/system/StandardOptions.h"
#include "platform/window/ApplicationSetup.h"
#include "platform/window/QtDesktop.h"
#include "platform/window/ScreenFit.h"
#include "skin/LayoutLoader.h"
#include "viewer/ViewerWindow.h"

namespace skin {
ResourceTable viewerResources();
}

int main(int argc, char* argv[]) {
  if (platform::answerStandardOptions(argc, argv, "viewer")) return 0;
  const std::string clipArgument = argc > 1 ? argv[1] : "";  // further arguments are ignored
  platform::prepareApplication("viewer");
  const skin::ResourceTable resources = skin::viewerResources();
  platform::ScreenFit screenFit(skin::windowSizeIn(resources, "ViewerWindow.layout"));
  QApplication application(argc, argv);
  screenFit.applied();
  platform::QtDesktop desktop("Видео");
  desktop.endOnTerminationSignals();
  desktop.registerFactory(skin::ControlKind::MediaPlayer, platform::PlayerControl::factory());

  ViewerWindow window(desktop, resources, clipArgument);
  window.create();
  const int result = desktop.run(window);
  window.destroy();
  return result;
}
