// The video viewer: plays one clip of the course, named on the command line or belonging to
// the lesson page the shell shows.
#include <QApplication>
#include <memory>

#include "platform/player/PlayerControl.h"
#include "platform/system/StandardOptions.h"
#include "platform/window/ApplicationSetup.h"
#include "platform/window/QtDesktop.h"
#include "viewer/Unit1.h"

namespace skin {
ResourceTable viewerResources();
}

int main(int argc, char* argv[]) {
  if (platform::answerStandardOptions(argc, argv, "viewer")) return 0;
  if (argc > 1) viewer::commandLineArgument = argv[1];  // further arguments are ignored
  platform::prepareApplication("viewer");
  QApplication application(argc, argv);
  platform::QtDesktop desktop("Видео");
  desktop.endOnTerminationSignals();
  desktop.registerFactory(skin::ControlKind::MediaPlayer, platform::PlayerControl::factory());
  const skin::ResourceTable resources = skin::viewerResources();

  auto view = std::make_unique<TfrmView>(desktop, resources);
  frmView = view.get();
  frmView->create();
  const int result = desktop.run(*frmView);
  frmView->destroy();
  return result;
}
