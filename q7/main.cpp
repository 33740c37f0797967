// The promotion demonstration for sulfur ("s_") and chlorine ("cl").
#include <QApplication>
#include <string>
#include <vector>

#include "platform/diagram/OrbitalDiagramView.h"
#include "platform/system/StandardOptions.h"
#include "platform/window/ApplicationSetup.h"
#include "platform/window/QtDesktop.h"
#include "platform/window/ScreenFit.h"
#include "q7/PromotionWindow.h"
#include "skin/LayoutLoader.h"

namespace skin {
ResourceTable promotionResources();
}

int main(int argc, char* argv[]) {
  if (platform::answerStandardOptions(argc, argv, "q7")) return 0;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  platform::prepareApplication("q7");
  const skin::ResourceTable resources = skin::promotionResources();
  platform::ScreenFit screenFit(skin::windowSizeIn(resources, "PromotionWindow.layout"));
  QApplication application(argc, argv);
  screenFit.applied();
  platform::QtDesktop desktop("Промотирование");
  desktop.endOnTerminationSignals();
  platform::OrbitalDiagramView* diagram = nullptr;
  desktop.registerFactory(skin::ControlKind::Custom, [&diagram](skin::Control&, QWidget* parent) -> QWidget* {
    diagram = new platform::OrbitalDiagramView(parent);  // owned by its Qt parent
    return diagram;
  });

  PromotionWindow window(desktop, resources, q7::elementForArguments(arguments));
  if (diagram) window.attachDiagram(*diagram);
  window.create();
  return desktop.run(window);
}
